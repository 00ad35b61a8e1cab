#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <system_error>
#include <vector>

#include "platform/byte_buffer.h"

namespace korvane {

// A file that could not be written (or read), with the system's reason.
struct FileError {
  std::filesystem::path file;
  std::error_code reason;
  bool reading = false;

  // "cannot write FILE: REASON" ("cannot read" for a read).
  std::string Message() const;
};
using FileErrors = std::vector<FileError>;

// What became of a write: done (true), or the file and the reason it was not written. It reads
// as a bool where only success matters, as writes did before they carried their reason.
class [[nodiscard]] WriteResult {
 public:
  WriteResult() = default;
  WriteResult(FileError error) : error_(std::move(error)) {}  // NOLINT(google-explicit-constructor)
  operator bool() const { return !error_; }                   // NOLINT(google-explicit-constructor)
  // Only for a failed write.
  const FileError& Error() const { return *error_; }

 private:
  std::optional<FileError> error_;
};

// Reads a whole file. Returns nothing when it cannot be opened or read, or when it is larger
// than maxBytes (files of this program are small; a huge file is not one of ours).
std::optional<std::vector<std::uint8_t>> ReadFileBytes(const std::filesystem::path& path,
                                                       std::uintmax_t maxBytes = 64u << 20);
// ReadFileBytes that says why it read nothing: no such file, no access, over the limit
// (file_too_large).
std::optional<std::vector<std::uint8_t>> ReadFileBytes(const std::filesystem::path& path,
                                                       std::uintmax_t maxBytes, std::error_code& reason);
// The same into a buffer that is not zero-filled before the read: for large files such as
// pictures, whose bytes are read once and then copied.
std::optional<ByteBuffer> ReadFileBuffer(const std::filesystem::path& path, std::uintmax_t maxBytes);
std::optional<std::string> ReadFileText(const std::filesystem::path& path,
                                        std::uintmax_t maxBytes = 64u << 20);
// ReadFileText that says why it read nothing: no such file, no access, over the limit.
std::optional<std::string> ReadFileText(const std::filesystem::path& path, std::uintmax_t maxBytes,
                                        std::error_code& reason);

// Every file the program writes goes through here: the bytes go to a temporary file in the
// same folder, which is flushed and renamed over the target, so a crash or a full disk leaves
// either the old file or the new one, never a truncated mix. On failure the target is untouched.
// A symbolic link is written through: its target is replaced and the link stays. A target that
// is Not a regular file (a folder, a named pipe, a device) is refused.
WriteResult WriteFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);
WriteResult WriteFileAtomically(const std::filesystem::path& path, std::string_view text);
// WriteFileAtomically unless the file already holds exactly these bytes: then nothing is written
// (nor flushed to the disk) and the result is a success.
WriteResult WriteFileIfChanged(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

// Removes the temporary files that writes of these files left beside them, or beside the files
// their symbolic links lead to, when the process was killed during a write. Only call it when no other
// process of this program can be writing them. Returns how many were removed.
std::size_t RemoveStaleTemporaries(std::span<const std::filesystem::path> files);

// Creates the folder (one level) unless it exists.
WriteResult MakeFolder(const std::filesystem::path& folder);

// The reason given for a file that is there but is Not a regular file.
std::error_code NotARegularFile();

}  // namespace korvane
