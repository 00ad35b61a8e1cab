#pragma once

#include <filesystem>
#include <memory>
#include <optional>

namespace korvane {

// The marker of the running instance: an exclusive lock on a file, held for the life of the
// process. The kernel drops it when the process ends, however it ends, so a crashed instance
// never blocks the next start.
class InstanceLock {
 public:
  // Nothing when another process holds the lock (or the file cannot be opened).
  static std::unique_ptr<InstanceLock> TryAcquire(const std::filesystem::path& file);
  ~InstanceLock();
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;

 private:
  explicit InstanceLock(int fd) : fd_(fd) {}
  int fd_;
};

// The folder for the lock and the socket of this user: $XDG_RUNTIME_DIR when it is set and
// exists, else a folder of the temporary folder that only this user may enter (created when
// missing; nothing when it exists but belongs to someone else or is open to others).
std::optional<std::filesystem::path> UserRuntimeDir();

}  // namespace korvane
