#include "platform/peer_process.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <string>

#include "platform/file_io.h"

namespace korvane {
namespace {

// Through syscall(): the C library's declarations of these are not usable from C++ everywhere.
int PidfdOpen(pid_t pid) {
  return static_cast<int>(syscall(SYS_pidfd_open, pid, 0U));
}

int PidfdSendSignal(int fd, int signal) {
  return static_cast<int>(syscall(SYS_pidfd_send_signal, fd, signal, nullptr, 0U));
}

}  // namespace

std::optional<PeerCredentials> PeerCredentialsOf(int socketFd) {
  ucred credentials{};
  socklen_t length = sizeof credentials;
  if (getsockopt(socketFd, SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0 ||
      length != sizeof credentials)
    return std::nullopt;
  return PeerCredentials{credentials.pid, credentials.uid};
}

bool ProcessStopped(pid_t pid) {
  if (pid <= 0) return false;
  // /proc/PID/stat: "PID (COMMAND) STATE ..."; the command may hold blanks and parentheses, so
  // the state is the word after the last ')'.
  const auto text = ReadFileText(std::filesystem::path("/proc") / std::to_string(pid) / "stat", 4096);
  if (!text) return false;
  const auto close = text->rfind(')');
  if (close == std::string::npos || close + 2 >= text->size()) return false;
  const char state = (*text)[close + 2];
  return state == 'T' || state == 't';
}

std::optional<ProcessHandle> ProcessHandle::Open(pid_t pid) {
  if (pid <= 0) return std::nullopt;
  const int fd = PidfdOpen(pid);
  if (fd < 0) return std::nullopt;
  return ProcessHandle(fd);
}

ProcessHandle::~ProcessHandle() {
  if (fd_ >= 0) close(fd_);
}

ProcessHandle::ProcessHandle(ProcessHandle&& other) noexcept : fd_(other.fd_) {
  other.fd_ = -1;
}

ProcessHandle::WaitResult ProcessHandle::WaitForEnd(std::chrono::milliseconds timeout) const {
  // A pidfd becomes readable when its process has ended.
  pollfd p{fd_, POLLIN, 0};
  const int ready = poll(&p, 1, static_cast<int>(timeout.count()));
  if (ready < 0) return WaitResult::Failed;
  return ready == 0 ? WaitResult::TimedOut : WaitResult::Ended;
}

bool ProcessHandle::Kill() const {
  return PidfdSendSignal(fd_, SIGKILL) == 0;
}

}  // namespace korvane
