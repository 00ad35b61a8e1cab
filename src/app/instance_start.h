#pragma once

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "app/command_line.h"
#include "platform/instance_lock.h"
#include "platform/local_instance.h"

namespace korvane {

// The instance lock cannot be had for a reason other than another instance holding it (a file
// planted in its place): this start cannot know whether it is the only one, and ends.
class InstanceSetupError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The lock and the socket of the instance in the user's runtime folder.
std::filesystem::path InstanceLockPath(const std::filesystem::path& runtimeDir);
std::filesystem::path InstanceSocketPath(const std::filesystem::path& runtimeDir);

// What the instance coordination made of a start.
struct InstanceStart {
  // Set: this start is the instance and holds the lock for its life.
  std::shared_ptr<InstanceLock> lock;
  // Without a lock this start ends here with this status.
  int exitStatus = 0;
  // One line for the terminal (without "korvane: "); empty when there is nothing to say.
  std::string message;
};

// The first thing a start does, before it reads its settings or opens a display: the first start
// of a user becomes the instance; a later one asks the running instance to show its window (or,
// for "Destroy", to end, killing it after the wait) and ends, saying which process answered and
// which of its own options it could not pass on. "Destroy" without a running instance ends too.
// Throws InstanceSetupError.
InstanceStart StartInstance(const std::filesystem::path& runtimeDir, const CommandLine& commandLine,
                            const InstanceRequestWaits& waits);

}  // namespace korvane
