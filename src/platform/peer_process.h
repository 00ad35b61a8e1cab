#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>

namespace korvane {

// The process and user at the other end of a connected local socket, as the kernel recorded them
// when the connection was made (SO_PEERCRED).
struct PeerCredentials {
  pid_t pid = 0;
  uid_t uid = 0;
};
std::optional<PeerCredentials> PeerCredentialsOf(int socketFd);

// True when the process is stopped (SIGSTOP, SIGTSTP, or held by a debugger): it takes nothing
// from a socket until it is continued. False when it runs, or cannot be looked at.
bool ProcessStopped(pid_t pid);

// A handle on another process that stays bound to it even if its id is reused later (a pidfd).
class ProcessHandle {
 public:
  // Nothing when the process does not exist (or the kernel has no pidfds).
  static std::optional<ProcessHandle> Open(pid_t pid);
  ~ProcessHandle();
  ProcessHandle(ProcessHandle&& other) noexcept;
  ProcessHandle& operator=(ProcessHandle&&) = delete;
  ProcessHandle(const ProcessHandle&) = delete;
  ProcessHandle& operator=(const ProcessHandle&) = delete;

  enum class WaitResult { Ended, TimedOut, Failed };
  // Sleeps until the process has ended or the timeout is over.
  WaitResult WaitForEnd(std::chrono::milliseconds timeout) const;
  // Kills the process at once (it cannot refuse); false when that failed.
  bool Kill() const;

 private:
  explicit ProcessHandle(int fd) : fd_(fd) {}
  int fd_ = -1;
};

}  // namespace korvane
