#pragma once

#include <filesystem>
#include <functional>

#include "platform/event_loop.h"

namespace korvane {

// Calls onChange when a file is written, replaced (an atomic write renames a new file over it)
// or removed, by this or another process. The folder is watched, not the file, so a rename over
// the file does not end the watch; the descriptor is watched by the event loop (no polling).
// Without inotify, or when the folder cannot be watched, Watching() is false.
class FileChangeWatch {
 public:
  FileChangeWatch(EventLoop& loop, const std::filesystem::path& file, std::function<void()> onChange);
  ~FileChangeWatch();
  FileChangeWatch(const FileChangeWatch&) = delete;
  FileChangeWatch& operator=(const FileChangeWatch&) = delete;

  bool Watching() const { return watch_ != 0; }

 private:
  void Dispatch();

  EventLoop& loop_;
  std::string name_;
  std::function<void()> onChange_;
  int fd_ = -1;
  EventLoop::WatchId watch_ = 0;
};

}  // namespace korvane
