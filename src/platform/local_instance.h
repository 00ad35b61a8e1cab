#pragma once

#include <sys/types.h>

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <system_error>
#include <vector>

#include "platform/event_loop.h"
#include "platform/instance_message.h"
#include "platform/instance_request.h"

namespace korvane {

// The running instance's end of the instance coordination: a local socket in the user's private
// runtime folder. A message is acted on only when it comes from a process of the same user
// (checked with the kernel's peer credentials) and carries the fixed pair; anything else is
// dropped. No client can make the instance unreachable: a connection that sends nothing is
// closed after a short time, only a few are kept open at once (a new one pushes out the oldest),
// and running out of descriptors never closes the listening socket.
class InstanceServer {
 public:
  struct Limits {
    std::size_t maxConnections = 8;
    std::chrono::milliseconds silentTimeout{2000};
  };

  InstanceServer(EventLoop& loop, std::function<void(InstanceMessage)> onMessage, Limits limits);

  // Takes the requests of korvane-cli (instance_request.h). The handler gets the request and a
  // function to answer it with, which it calls once, now or later (after an upload, say); the
  // connection waits for that answer without a time limit. Without a handler every request is
  // answered NotUnderstood.
  using Answer = std::function<void(const InstanceReply&)>;
  void SetRequestHandler(std::function<void(const InstanceRequest&, Answer)> onRequest) {
    onRequest_ = std::move(onRequest);
  }
  // Closes every connection and the socket, and removes the socket's file.
  ~InstanceServer();
  InstanceServer(const InstanceServer&) = delete;
  InstanceServer& operator=(const InstanceServer&) = delete;

  // Listens on socketPath, replacing a socket file left there (the caller holds the instance
  // lock, so no other instance listens on it). The system's reason when it cannot.
  std::error_code Listen(const std::filesystem::path& socketPath);

  // Connections accepted and not yet closed.
  std::size_t OpenConnections() const { return connections_.size(); }

 private:
  struct Connection {
    int fd = -1;
    EventLoop::WatchId watch = 0;
    EventLoop::TimerId timer = 0;
    std::vector<std::uint8_t> bytes;
    std::size_t wanted = kInstanceMessageSize;  // what the message read so far says is coming
  };

  void AcceptPending();
  void Admit(int fd);
  void Receive(std::uint64_t id);
  // A whole message or request has come: acts on it; false when the connection is done with.
  bool Received(std::uint64_t id, Connection& connection);
  void TakeRequest(std::uint64_t id, Connection& connection);
  void SendAnswer(std::uint64_t id, const InstanceReply& reply);
  void Close(std::uint64_t id);

  EventLoop& loop_;
  std::function<void(InstanceMessage)> onMessage_;
  std::function<void(const InstanceRequest&, Answer)> onRequest_;
  Limits limits_;
  std::filesystem::path socketPath_;
  int listenFd_ = -1;
  // Held open so that, when the process has no descriptor left, one can be freed to accept and
  // drop a connection; otherwise the pending connection would wake the loop for ever.
  int spareFd_ = -1;
  EventLoop::WatchId listenWatch_ = 0;
  std::uint64_t nextId_ = 1;
  std::map<std::uint64_t, Connection> connections_;  // oldest first
};

// What became of a request to the running instance.
enum class InstanceRequestResult {
  NotReached,  // no instance answered on the socket (or it belongs to another user)
  Delivered,   // Show delivered
  Ended,       // Exit delivered and the instance ended within the wait
  Killed,      // Exit delivered, the instance was still running after the wait and was killed
  KillFailed,
};

// A second start's side: delivers message to the instance listening on socketPath, trying for
// at most `deliver` until the instance has confirmed it (a socket not there yet, or a connection
// the instance had to drop, is tried again; a message sent but not confirmed by then counts as
// delivered, for an instance that is still starting up). For Exit it then waits up to `exit`
// for that process to end and kills it when it has not.
struct InstanceRequestWaits {
  std::chrono::milliseconds deliver{2000};
  std::chrono::milliseconds exit{2000};
};
// Who answered: the process on the socket's other end, and whether it confirmed the message
// (false: the message waits in the connection, unread when the wait was over).
struct InstanceAnswer {
  pid_t pid = 0;  // 0: no instance was reached
  bool confirmed = false;
  // Unconfirmed because the process was stopped (SIGSTOP) when the message was sent.
  bool stopped = false;
};
InstanceRequestResult SendInstanceRequest(const std::filesystem::path& socketPath, InstanceMessage message,
                                          const InstanceRequestWaits& waits,
                                          InstanceAnswer* answer = nullptr);

}  // namespace korvane
