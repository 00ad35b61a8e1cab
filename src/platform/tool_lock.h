#pragma once

#include <filesystem>
#include <memory>

namespace korvane {

// The mark of the korvane-cli processes that run. Each holds this lock shared while it runs;
// removing the temporaries that killed writes left needs it exclusively, so a removal never
// meets a write of a korvane-cli in progress (the instance lock covers the configurator).
class ToolLock {
 public:
  // The lock held exclusively: nobody else holds it. Nothing when another process holds it or
  // the file cannot serve as the lock (only a regular file of this user, never through a link).
  static std::unique_ptr<ToolLock> TryExclusive(const std::filesystem::path& file);
  // The lock held shared, waiting at most a moment for an exclusive holder; nothing when it
  // could not be had.
  static std::unique_ptr<ToolLock> Shared(const std::filesystem::path& file);
  ~ToolLock();
  ToolLock(const ToolLock&) = delete;
  ToolLock& operator=(const ToolLock&) = delete;

  // From exclusive to shared, so that other korvane-cli processes may start.
  void Share();

 private:
  explicit ToolLock(int fd) : fd_(fd) {}
  static std::unique_ptr<ToolLock> Take(const std::filesystem::path& file, int operation, int attempts);
  int fd_;
};

}  // namespace korvane
