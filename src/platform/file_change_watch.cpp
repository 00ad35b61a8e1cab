#include "platform/file_change_watch.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <cstring>

namespace korvane {

FileChangeWatch::FileChangeWatch(EventLoop& loop, const std::filesystem::path& file,
                                 std::function<void()> onChange)
    : loop_(loop), name_(file.filename().string()), onChange_(std::move(onChange)) {
  fd_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  if (fd_ < 0) return;
  const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
  // The temporary files of an atomic write come and go in the folder too; they are told apart by
  // their names below.
  if (inotify_add_watch(fd_, folder.c_str(), IN_CLOSE_WRITE | IN_MOVED_TO | IN_DELETE | IN_MOVED_FROM) < 0) {
    close(fd_);
    fd_ = -1;
    return;
  }
  watch_ = loop_.WatchReadable(fd_, [this] { Dispatch(); });
}

FileChangeWatch::~FileChangeWatch() {
  if (watch_ != 0) loop_.Unwatch(watch_);
  if (fd_ >= 0) close(fd_);
}

void FileChangeWatch::Dispatch() {
  alignas(inotify_event) char buffer[4096];
  bool changed = false;
  for (;;) {
    const ssize_t length = read(fd_, buffer, sizeof buffer);
    if (length <= 0) break;
    for (ssize_t at = 0; at < length;) {
      inotify_event event;
      std::memcpy(&event, buffer + at, sizeof event);
      const char* name = buffer + at + sizeof(inotify_event);
      if (event.len > 0 && name_ == name) changed = true;
      at += static_cast<ssize_t>(sizeof(inotify_event) + event.len);
    }
  }
  if (changed) onChange_();
}

}  // namespace korvane
