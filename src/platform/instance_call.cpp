#include "platform/instance_call.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/peer_process.h"

namespace korvane {
namespace {

using Clock = std::chrono::steady_clock;

class Connection {
 public:
  Connection() : fd_(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0)) {}
  ~Connection() {
    if (fd_ >= 0) ::close(fd_);
  }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;
  int Get() const { return fd_; }

 private:
  int fd_;
};

// Waits until fd can be read or the deadline has passed.
bool Readable(int fd, Clock::time_point deadline) {
  for (;;) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
    pollfd p{fd, POLLIN, 0};
    const int ready = ::poll(&p, 1, left <= 0 ? 0 : static_cast<int>(left));
    if (ready > 0) return true;
    if (ready == 0 || errno != EINTR) return false;
  }
}

enum class Read { Done, Closed, TimedOut };

Read ReadExactly(int fd, std::uint8_t* into, std::size_t size, Clock::time_point deadline) {
  std::size_t got = 0;
  while (got < size) {
    if (!Readable(fd, deadline)) return Read::TimedOut;
    const ssize_t n = ::recv(fd, into + got, size - got, 0);
    if (n > 0) {
      got += static_cast<std::size_t>(n);
    } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
      return Read::Closed;
    }
  }
  return Read::Done;
}

}  // namespace

InstanceCall CallInstance(const std::filesystem::path& socketPath, const InstanceRequest& request,
                          std::chrono::milliseconds wait) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string text = socketPath.string();
  if (text.empty() || text.size() >= sizeof address.sun_path) return {};
  std::memcpy(address.sun_path, text.c_str(), text.size() + 1);

  const Connection connection;
  const int fd = connection.Get();
  if (fd < 0) return {};
  while (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    if (errno != EINTR) return {};
  }
  const auto peer = PeerCredentialsOf(fd);
  if (!peer || peer->uid != ::geteuid()) return {};

  const std::vector<std::uint8_t> bytes = EncodeInstanceRequest(request);
  for (std::size_t sent = 0; sent < bytes.size();) {
    const ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (n > 0) {
      sent += static_cast<std::size_t>(n);
    } else if (errno != EINTR) {
      return {InstanceCall::Result::NoAnswer, {}};
    }
  }

  const auto deadline = Clock::now() + wait;
  std::uint8_t length[4];
  const Read got = ReadExactly(fd, length, sizeof length, deadline);
  if (got == Read::TimedOut) return {InstanceCall::Result::TimedOut, {}};
  if (got == Read::Closed) return {InstanceCall::Result::NoAnswer, {}};
  std::uint32_t size = 0;
  for (std::size_t i = 0; i < 4; ++i) size |= static_cast<std::uint32_t>(length[i]) << (8 * i);
  if (size > kMaxInstanceRequestBody) return {InstanceCall::Result::NoAnswer, {}};
  std::vector<std::uint8_t> body(size);
  const Read rest = ReadExactly(fd, body.data(), body.size(), deadline);
  if (rest == Read::TimedOut) return {InstanceCall::Result::TimedOut, {}};
  auto reply = rest == Read::Done ? DecodeInstanceReply(body) : std::nullopt;
  if (!reply) return {InstanceCall::Result::NoAnswer, {}};
  return {InstanceCall::Result::Answered, std::move(*reply)};
}

}  // namespace korvane
