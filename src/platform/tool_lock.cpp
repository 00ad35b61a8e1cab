#include "platform/tool_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <thread>

namespace korvane {
namespace {

// A regular file of this user, opened without following a link; -1 otherwise.
int OpenLockFile(const std::filesystem::path& file) {
  const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
  if (fd < 0) return -1;
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != ::geteuid()) {
    ::close(fd);
    return -1;
  }
  return fd;
}

}  // namespace

std::unique_ptr<ToolLock> ToolLock::Take(const std::filesystem::path& file, int operation, int attempts) {
  const int fd = OpenLockFile(file);
  if (fd < 0) return nullptr;
  // Never blocking: an exclusive holder only removes temporaries, a matter of milliseconds,
  // unless it was stopped, and a stopped process must not stop this one.
  for (int attempt = 0; attempt < attempts; ++attempt) {
    if (::flock(fd, operation | LOCK_NB) == 0) return std::unique_ptr<ToolLock>(new ToolLock(fd));
    if (attempt + 1 < attempts) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ::close(fd);
  return nullptr;
}

std::unique_ptr<ToolLock> ToolLock::TryExclusive(const std::filesystem::path& file) {
  return Take(file, LOCK_EX, 1);
}

std::unique_ptr<ToolLock> ToolLock::Shared(const std::filesystem::path& file) {
  return Take(file, LOCK_SH, 20);
}

ToolLock::~ToolLock() {
  ::close(fd_);
}

void ToolLock::Share() {
  // Going from exclusive to shared never waits: no one else can hold it.
  ::flock(fd_, LOCK_SH | LOCK_NB);
}

}  // namespace korvane
