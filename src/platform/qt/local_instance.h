#pragma once

#include <QLocalServer>
#include <chrono>
#include <filesystem>
#include <functional>

#include "platform/instance_message.h"

namespace korvane {

// The running instance's end of the instance coordination: a local socket only this user can
// reach. A message is acted on only when it comes from a process of the same user (checked with
// the kernel's peer credentials) and carries the fixed pair; anything else is dropped.
class InstanceServer final : public QObject {
 public:
  explicit InstanceServer(std::function<void(InstanceMessage)> onMessage);

  // Listens on socketPath, replacing a socket file left there (the caller holds the instance
  // lock, so no other instance listens on it).
  bool Listen(const std::filesystem::path& socketPath);

 private:
  void Accept();

  std::function<void(InstanceMessage)> onMessage_;
  QLocalServer server_;
};

// What became of a request to the running instance.
enum class InstanceRequestResult {
  NotReached,  // no instance answered on the socket (or it belongs to another user)
  Delivered,   // Show delivered
  Ended,       // Exit delivered and the instance ended within the wait
  Killed,      // Exit delivered, the instance was still running after the wait and was killed
  KillFailed,
};

// A second start's side: delivers message to the instance listening on socketPath. For Exit it
// then waits up to exitWait for that process to end and kills it when it has not; for Show it
// gives the instance up to showWait to take the message.
InstanceRequestResult SendInstanceRequest(const std::filesystem::path& socketPath, InstanceMessage message,
                                          std::chrono::milliseconds exitWait,
                                          std::chrono::milliseconds showWait);

}  // namespace korvane
