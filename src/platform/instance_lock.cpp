#include "platform/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace korvane {
namespace {

std::error_code LastError() {
  return {errno, std::generic_category()};
}

// Empty when dir is a folder of uid, entered by no one else; otherwise what is wrong with it.
// The folder is opened without following a link, and what was opened is what is checked.
std::string PrivateFolderProblem(const std::filesystem::path& dir, uid_t uid) {
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return dir.string() + ": " + LastError().message();
  struct stat info {};
  const bool statted = ::fstat(fd, &info) == 0;
  ::close(fd);
  if (!statted) return dir.string() + ": " + LastError().message();
  char mode[8];
  std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(info.st_mode & 07777));
  if (info.st_uid != uid)
    return dir.string() + " belongs to user " + std::to_string(info.st_uid) + ", not to this user (" +
           std::to_string(uid) + ")";
  if ((info.st_mode & 077) != 0) return dir.string() + " is open to other users (mode " + mode + ")";
  return {};
}

}  // namespace

InstanceLock::Attempt InstanceLock::Acquire(const std::filesystem::path& file) {
  Attempt attempt;
  const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
  if (fd < 0) {
    // ELOOP is a symbolic link in the file's place.
    attempt.reason = LastError();
    return attempt;
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != ::geteuid()) {
    attempt.reason = std::make_error_code(std::errc::permission_denied);
    ::close(fd);
    return attempt;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int error = errno;
    ::close(fd);
    if (error == EWOULDBLOCK) {
      attempt.outcome = Outcome::HeldByAnother;
    } else {
      attempt.reason = {error, std::generic_category()};
    }
    return attempt;
  }
  attempt.lock.reset(new InstanceLock(fd));
  attempt.outcome = Outcome::Acquired;
  return attempt;
}

InstanceLock::~InstanceLock() {
  ::close(fd_);
}

RuntimeDirInputs CurrentRuntimeDirInputs() {
  RuntimeDirInputs inputs;
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR")) inputs.xdgRuntimeDir = runtime;
  std::error_code ec;
  inputs.tempDir = std::filesystem::temp_directory_path(ec);
  if (ec) inputs.tempDir = "/tmp";
  inputs.uid = ::geteuid();
  return inputs;
}

RuntimeDirChoice ChooseRuntimeDir(const RuntimeDirInputs& inputs) {
  if (inputs.xdgRuntimeDir && !inputs.xdgRuntimeDir->empty()) {
    const std::filesystem::path runtime(*inputs.xdgRuntimeDir);
    if (runtime.is_absolute() && PrivateFolderProblem(runtime, inputs.uid).empty()) return {runtime, {}};
  }
  const std::filesystem::path dir = inputs.tempDir / ("korvane-" + std::to_string(inputs.uid));
  // Made private from the start; an existing one (ours from an earlier run, or planted) is
  // judged by what it is.
  if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST)
    return {std::nullopt, "cannot create " + dir.string() + ": " + LastError().message()};
  std::string problem = PrivateFolderProblem(dir, inputs.uid);
  if (!problem.empty()) return {std::nullopt, std::move(problem)};
  return {dir, {}};
}

}  // namespace korvane
