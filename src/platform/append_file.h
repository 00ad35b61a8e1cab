#pragma once

#include <filesystem>
#include <string_view>
#include <system_error>

namespace korvane {

// A log that only grows, such as the command trace: opened for appending (created when missing)
// without blocking, and only when it is a regular file. A named pipe or a device in its place
// would hold the program up or swallow the log, so it is refused with the reason.
class AppendFile {
 public:
  explicit AppendFile(const std::filesystem::path& path);
  ~AppendFile();
  AppendFile(const AppendFile&) = delete;
  AppendFile& operator=(const AppendFile&) = delete;

  // True while the file is open and every append so far was written whole.
  bool Good() const { return fd_ >= 0 && !reason_; }
  // Why the file could not be opened, or why the last append failed.
  std::error_code Reason() const { return reason_; }

  // Appends the text whole; false (and Reason) when it could not be written.
  bool Append(std::string_view text);

 private:
  int fd_ = -1;
  std::error_code reason_;
};

}  // namespace korvane
