#pragma once

#include <sys/types.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <system_error>

namespace korvane {

// The files of the instance coordination in the runtime folder (ChooseRuntimeDir): the
// configurator's lock and socket, and the lock of the running korvane-cli processes (ToolLock).
inline constexpr const char* kInstanceLockFileName = "korvane.lock";
inline constexpr const char* kInstanceSocketFileName = "korvane.socket";
inline constexpr const char* kToolLockFileName = "korvane-cli.lock";

// The marker of the running instance: an exclusive lock on a file, held for the life of the
// process. The kernel drops it when the process ends, however it ends, so a crashed instance
// never blocks the next start.
class InstanceLock {
 public:
  enum class Outcome {
    Acquired,       // this process is the instance
    HeldByAnother,  // another process of this user holds it
    Unusable,       // the file cannot serve as the lock (see reason)
  };
  struct Attempt {
    std::unique_ptr<InstanceLock> lock;  // only when Acquired
    Outcome outcome = Outcome::Unusable;
    std::error_code reason;  // only when Unusable
  };

  // Opens or creates the file, never through a symbolic link, and takes the lock. Only a regular
  // file of this user serves: anything else planted there is refused, not followed.
  static Attempt Acquire(const std::filesystem::path& file);
  ~InstanceLock();
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;

 private:
  explicit InstanceLock(int fd) : fd_(fd) {}
  int fd_;
};

// Where the lock and the socket of this user may live.
struct RuntimeDirInputs {
  std::optional<std::string> xdgRuntimeDir;  // XDG_RUNTIME_DIR
  std::filesystem::path tempDir;             // the system's temporary folder
  uid_t uid = 0;
};
RuntimeDirInputs CurrentRuntimeDirInputs();

struct RuntimeDirChoice {
  std::optional<std::filesystem::path> dir;
  std::string problem;  // why there is none, for the user
};

// $XDG_RUNTIME_DIR when it is a folder (not a link) of this user that nobody else may enter;
// otherwise TEMP/korvane-UID, created when missing and used only when it is such a folder too.
// A folder that belongs to someone else, or is open to others, is never used: nothing then, and
// the problem says which folder and why.
RuntimeDirChoice ChooseRuntimeDir(const RuntimeDirInputs& inputs);

}  // namespace korvane
