#include "platform/local_instance.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <span>
#include <thread>

#include "platform/peer_process.h"

namespace korvane {
namespace {

using Clock = std::chrono::steady_clock;

// Connections taken per wake of the listening socket, so that a flood cannot keep the loop in
// here; the rest wait for the next turn.
constexpr int kAcceptsPerWake = 32;
constexpr std::chrono::milliseconds kBusyRetry{5};

std::error_code LastError() {
  return {errno, std::generic_category()};
}

std::optional<sockaddr_un> SocketAddress(const std::filesystem::path& path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string text = path.string();
  if (text.empty() || text.size() >= sizeof address.sun_path) return std::nullopt;
  std::memcpy(address.sun_path, text.c_str(), text.size() + 1);
  return address;
}

bool SameUser(int fd) {
  const auto peer = PeerCredentialsOf(fd);
  return peer && peer->uid == ::geteuid();
}

int MillisecondsLeft(Clock::time_point deadline) {
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
  return left <= 0 ? 0 : static_cast<int>(left);
}

// Waits for events on fd until the deadline; false when they did not come.
bool WaitFor(int fd, short events, Clock::time_point deadline) {
  for (;;) {
    pollfd p{fd, events, 0};
    const int ready = ::poll(&p, 1, MillisecondsLeft(deadline));
    if (ready > 0) return true;
    if (ready == 0 || errno != EINTR) return false;
  }
}

class Socket {
 public:
  Socket() : fd_(::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0)) {}
  ~Socket() {
    if (fd_ >= 0) ::close(fd_);
  }
  Socket(const Socket&) = delete;
  Socket& operator=(const Socket&) = delete;
  int Get() const { return fd_; }

 private:
  int fd_;
};

}  // namespace

InstanceServer::InstanceServer(EventLoop& loop, std::function<void(InstanceMessage)> onMessage, Limits limits)
    : loop_(loop), onMessage_(std::move(onMessage)), limits_(limits) {}

InstanceServer::~InstanceServer() {
  while (!connections_.empty()) Close(connections_.begin()->first);
  if (listenFd_ >= 0) {
    loop_.Unwatch(listenWatch_);
    ::close(listenFd_);
    ::unlink(socketPath_.c_str());
  }
  if (spareFd_ >= 0) ::close(spareFd_);
}

std::error_code InstanceServer::Listen(const std::filesystem::path& socketPath) {
  const auto address = SocketAddress(socketPath);
  if (!address) return std::make_error_code(std::errc::filename_too_long);
  struct stat existing {};
  if (::lstat(socketPath.c_str(), &existing) == 0) {
    if (S_ISDIR(existing.st_mode)) return std::make_error_code(std::errc::is_a_directory);
    ::unlink(socketPath.c_str());
  }
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) return LastError();
  if (::bind(fd, reinterpret_cast<const sockaddr*>(&*address), sizeof *address) != 0 ||
      ::chmod(socketPath.c_str(), 0600) != 0 || ::listen(fd, SOMAXCONN) != 0) {
    const std::error_code reason = LastError();
    ::close(fd);
    return reason;
  }
  listenFd_ = fd;
  socketPath_ = socketPath;
  spareFd_ = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
  listenWatch_ = loop_.WatchReadable(listenFd_, [this] { AcceptPending(); });
  return {};
}

void InstanceServer::AcceptPending() {
  for (int taken = 0; taken < kAcceptsPerWake; ++taken) {
    const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (fd >= 0) {
      Admit(fd);
      continue;
    }
    if (errno == EINTR || errno == ECONNABORTED) continue;
    if ((errno == EMFILE || errno == ENFILE) && spareFd_ >= 0) {
      // Out of descriptors: the spare one makes room to take the connection and drop it, so it
      // does not stay pending; the listening socket stays as it is.
      ::close(spareFd_);
      const int dropped = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
      if (dropped >= 0) ::close(dropped);
      spareFd_ = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
      if (dropped >= 0) continue;
    }
    return;  // nothing pending (or an error that the next wake meets again)
  }
}

void InstanceServer::Admit(int fd) {
  if (!SameUser(fd)) {
    ::close(fd);
    return;
  }
  if (connections_.size() >= limits_.maxConnections) Close(connections_.begin()->first);
  const std::uint64_t id = nextId_++;
  Connection& connection = connections_[id];
  connection.fd = fd;
  connection.watch = loop_.WatchReadable(fd, [this, id] { Receive(id); });
  connection.timer = loop_.StartTimer(limits_.silentTimeout, false, [this, id] { Close(id); });
  // A sender writes at once: its message is usually there already, and is taken before a flood
  // of newer connections could push this one out.
  Receive(id);
}

void InstanceServer::Receive(std::uint64_t id) {
  for (;;) {
    const auto it = connections_.find(id);
    if (it == connections_.end()) return;
    Connection& connection = it->second;
    std::array<std::uint8_t, 4096> chunk{};
    const std::size_t room = std::min(chunk.size(), connection.wanted - connection.bytes.size());
    const ssize_t n = ::read(connection.fd, chunk.data(), room);
    if (n < 0 && (errno == EAGAIN || errno == EINTR)) return;
    if (n <= 0) {
      Close(id);
      return;
    }
    connection.bytes.insert(connection.bytes.end(), chunk.begin(), chunk.begin() + n);
    if (connection.bytes.size() == connection.wanted && !Received(id, connection)) return;
  }
}

bool InstanceServer::Received(std::uint64_t id, Connection& connection) {
  const std::span<const std::uint8_t> bytes = connection.bytes;
  if (bytes.size() == kInstanceMessageSize) {
    const auto message = DecodeInstanceMessage(bytes);
    // One byte into an empty socket: it always fits. Answered and closed before the message is
    // acted on, as acting may run a nested loop or end the program.
    if (message) [[maybe_unused]]
      const auto sent = ::send(connection.fd, &kInstanceMessageTaken, 1, MSG_NOSIGNAL);
    // The start of a request carries the same pair: the rest of its header follows.
    std::array<std::uint8_t, kInstanceRequestHeaderSize> start{};
    std::copy(bytes.begin(), bytes.end(), start.begin());
    if (!message && DecodeInstanceRequestHeader(start)) {
      connection.wanted = kInstanceRequestHeaderSize;
      return true;
    }
    Close(id);
    if (message) onMessage_(*message);
    return false;
  }
  if (bytes.size() == kInstanceRequestHeaderSize) {
    const auto header = DecodeInstanceRequestHeader(bytes);
    if (!header) {
      Close(id);
      return false;
    }
    connection.wanted = kInstanceRequestHeaderSize + header->bodySize;
    if (header->bodySize > 0) return true;
  }
  TakeRequest(id, connection);
  return false;
}

void InstanceServer::TakeRequest(std::uint64_t id, Connection& connection) {
  // The request is whole: the connection now waits for the answer, however long the work takes.
  loop_.Unwatch(connection.watch);
  connection.watch = 0;
  loop_.StopTimer(connection.timer);
  connection.timer = 0;
  const auto header = DecodeInstanceRequestHeader(
      std::span<const std::uint8_t>(connection.bytes).first(kInstanceRequestHeaderSize));
  auto words = DecodeInstanceRequestBody(
      std::span<const std::uint8_t>(connection.bytes).subspan(kInstanceRequestHeaderSize));
  if (!header || !words || header->version != kInstanceRequestVersion || !onRequest_) {
    SendAnswer(id, InstanceReply{kInstanceRequestVersion, InstanceOutcome::NotUnderstood, 0, {}, {}});
    return;
  }
  onRequest_(InstanceRequest{header->version, std::move(*words)},
             [this, id](const InstanceReply& reply) { SendAnswer(id, reply); });
}

void InstanceServer::SendAnswer(std::uint64_t id, const InstanceReply& reply) {
  const auto it = connections_.find(id);
  if (it == connections_.end()) return;  // pushed out meanwhile, or the sender gave up
  const std::vector<std::uint8_t> bytes = EncodeInstanceReply(reply);
  const auto deadline = Clock::now() + limits_.silentTimeout;
  std::size_t sent = 0;
  while (sent < bytes.size()) {
    const ssize_t n = ::send(it->second.fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (n > 0) {
      sent += static_cast<std::size_t>(n);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (!(n < 0 && errno == EAGAIN && WaitFor(it->second.fd, POLLOUT, deadline))) {
      break;  // a sender that reads nothing does not hold the instance up
    }
  }
  Close(id);
}

void InstanceServer::Close(std::uint64_t id) {
  const auto it = connections_.find(id);
  if (it == connections_.end()) return;
  if (it->second.watch != 0) loop_.Unwatch(it->second.watch);
  if (it->second.timer != 0) loop_.StopTimer(it->second.timer);
  ::close(it->second.fd);
  connections_.erase(it);
}

namespace {

enum class Delivery {
  Taken,    // the instance answered that it took the message
  Sent,     // the message is in the connection, unanswered when the wait was over (the instance
            // is still starting up, or hangs)
  Dropped,  // not there or not taking it yet (no socket yet, busy, dropped): worth trying again
  Failed,   // not an instance of this user
};

// One connection: sends the message and waits for the instance's answer.
// process is bound to the instance before anything is sent, so that a kill can never hit a
// process that took over its id after the instance ended.
Delivery DeliverOnce(const sockaddr_un& address, const std::array<std::uint8_t, kInstanceMessageSize>& bytes,
                     Clock::time_point deadline, std::optional<ProcessHandle>& process, pid_t& pid) {
  const Socket socket;
  if (socket.Get() < 0) return Delivery::Failed;
  // A full queue of pending connections refuses at once (EAGAIN), and an instance that has just
  // taken the lock may not listen yet: tried again until the wait is over.
  while (::connect(socket.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    if (errno == EINTR) continue;
    if (errno == EAGAIN || errno == ENOENT || errno == ECONNREFUSED) return Delivery::Dropped;
    return Delivery::Failed;
  }
  const auto peer = PeerCredentialsOf(socket.Get());
  if (!peer || peer->uid != ::geteuid()) return Delivery::Failed;
  pid = peer->pid;
  process.reset();
  if (auto handle = ProcessHandle::Open(peer->pid)) process.emplace(std::move(*handle));

  std::size_t sent = 0;
  while (sent < bytes.size()) {
    const ssize_t n = ::send(socket.Get(), bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (n > 0) {
      sent += static_cast<std::size_t>(n);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n < 0 && errno == EAGAIN && WaitFor(socket.Get(), POLLOUT, deadline)) {
      continue;
    } else {
      return errno == EPIPE || errno == ECONNRESET ? Delivery::Dropped : Delivery::Failed;
    }
  }
  while (WaitFor(socket.Get(), POLLIN, deadline)) {
    std::uint8_t answer = 0;
    const ssize_t n = ::recv(socket.Get(), &answer, 1, 0);
    if (n == 1 && answer == kInstanceMessageTaken) return Delivery::Taken;
    if (n == 0 || (n < 0 && errno != EINTR && errno != EAGAIN)) return Delivery::Dropped;
  }
  // Still connected: the instance reads the message once its loop runs.
  return Delivery::Sent;
}

}  // namespace

InstanceRequestResult SendInstanceRequest(const std::filesystem::path& socketPath, InstanceMessage message,
                                          const InstanceRequestWaits& waits, InstanceAnswer* answer) {
  const auto address = SocketAddress(socketPath);
  if (!address) return InstanceRequestResult::NotReached;
  const auto bytes = EncodeInstanceMessage(message);
  const auto deadline = Clock::now() + waits.deliver;
  std::optional<ProcessHandle> process;
  Delivery delivery = Delivery::Dropped;
  pid_t pid = 0;
  while (delivery == Delivery::Dropped && Clock::now() < deadline) {
    delivery = DeliverOnce(*address, bytes, deadline, process, pid);
    if (delivery == Delivery::Dropped) std::this_thread::sleep_for(kBusyRetry);
  }
  if (delivery != Delivery::Taken && delivery != Delivery::Sent) return InstanceRequestResult::NotReached;
  if (answer != nullptr)
    *answer = {pid, delivery == Delivery::Taken, delivery == Delivery::Sent && ProcessStopped(pid)};
  if (message == InstanceMessage::Show) return InstanceRequestResult::Delivered;
  if (!process) return InstanceRequestResult::Ended;
  const auto outcome = process->WaitForEnd(waits.exit);
  if (outcome == ProcessHandle::WaitResult::Ended) return InstanceRequestResult::Ended;
  return process->Kill() ? InstanceRequestResult::Killed : InstanceRequestResult::KillFailed;
}

}  // namespace korvane
