#pragma once

#include <grp.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

namespace korvane::test {

// The account tests use for "another user" when they run as root: nobody.
constexpr uid_t kOtherUid = 65534;
constexpr gid_t kOtherGid = 65534;

// Whether this process may act as another user (root can, in a child that drops to nobody).
inline bool CanBecomeOtherUser() {
  return ::geteuid() == 0;
}

// Gives the other user the folder and everything in it.
inline void HandToOtherUser(const std::filesystem::path& folder) {
  if (::lchown(folder.c_str(), kOtherUid, kOtherGid) != 0) return;
  std::error_code ec;
  for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    if (::lchown(it->path().c_str(), kOtherUid, kOtherGid) != 0) return;
  }
}

// Runs body in a child process as the other user and returns its exit status (body's result),
// or -1 when the child did not exit normally. Only when CanBecomeOtherUser().
inline int RunAsOtherUser(const std::function<int()>& body) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    if (::setgroups(0, nullptr) != 0 || ::setgid(kOtherGid) != 0 || ::setuid(kOtherUid) != 0) ::_exit(125);
    ::_exit(body());
  }
  int status = 0;
  if (pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

// Runs body in a child process, as the other user when asOther, else as this user; its exit
// status, or -1 when the child did not exit normally.
inline int RunAsOtherUserOrHere(bool asOther, const std::function<int()>& body) {
  if (asOther) return RunAsOtherUser(body);
  const pid_t pid = ::fork();
  if (pid == 0) ::_exit(body());
  int status = 0;
  if (pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

}  // namespace korvane::test
