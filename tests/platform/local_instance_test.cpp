// The instance socket between two starts: what reaches the running instance, and that no client
// (silent, flooding, of another user, or many more than the descriptors allow) makes it
// unreachable.
#include "platform/local_instance.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <future>
#include <thread>
#include <vector>

#include "platform/poll_event_loop.h"
#include "support/other_user.h"
#include "support/temp_dir.h"

namespace korvane {
namespace {

using std::chrono::milliseconds;

// A connected client socket (non-blocking), or -1.
int Connect(const std::filesystem::path& path) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
  if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

// Whether the other end closed the connection (a read meets the end, or a reset).
bool ClosedByPeer(int fd) {
  std::uint8_t byte = 0;
  const ssize_t n = ::recv(fd, &byte, 1, MSG_DONTWAIT);
  return n == 0 || (n < 0 && errno != EAGAIN);
}

class LocalInstanceTest : public testing::Test {
 protected:
  LocalInstanceTest() { ::chmod(dir_.Path().c_str(), 0700); }

  std::filesystem::path Socket() const { return dir_ / "korvane.socket"; }

  void Listen(InstanceServer::Limits limits = {4, milliseconds(100)}) {
    server_ = std::make_unique<InstanceServer>(
        loop_, [this](InstanceMessage message) { received_.push_back(message); }, limits);
    ASSERT_FALSE(server_->Listen(Socket()));
  }

  // Sends from another thread while this one runs the server's loop; the request's result.
  InstanceRequestResult Send(InstanceMessage message) {
    std::atomic<bool> done = false;
    auto result = std::async(std::launch::async, [&] {
      const auto r = SendInstanceRequest(Socket(), message, {milliseconds(5000), milliseconds(0)});
      done = true;
      loop_.Post([] {});
      return r;
    });
    loop_.WaitUntil([&] { return done.load(); });
    return result.get();
  }

  // Runs the loop until done() holds, looking at it at least every few milliseconds.
  void RunUntil(const std::function<bool()>& done) {
    const auto tick = loop_.StartTimer(milliseconds(5), true, [] {});
    loop_.WaitUntil(done);
    loop_.StopTimer(tick);
  }

  // Runs the loop for a while (for closes that come by a timer).
  void RunFor(milliseconds duration) {
    bool over = false;
    const auto timer = loop_.StartTimer(duration, false, [&] { over = true; });
    loop_.WaitUntil([&] { return over; });
    loop_.StopTimer(timer);
  }

  test::TempDir dir_;
  PollEventLoop loop_;
  std::unique_ptr<InstanceServer> server_;
  std::vector<InstanceMessage> received_;
};

TEST_F(LocalInstanceTest, AShowRequestOfThisUserArrivesOnce) {
  Listen();
  struct stat info {};
  ASSERT_EQ(::stat(Socket().c_str(), &info), 0);
  EXPECT_TRUE(S_ISSOCK(info.st_mode));
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  EXPECT_EQ(Send(InstanceMessage::Show), InstanceRequestResult::Delivered);
  EXPECT_EQ(received_, std::vector<InstanceMessage>{InstanceMessage::Show});
  EXPECT_EQ(server_->OpenConnections(), 0u);
  server_.reset();
  EXPECT_FALSE(std::filesystem::exists(Socket())) << "the socket goes with the server";
}

TEST_F(LocalInstanceTest, WithoutAnInstanceTheRequestIsNotReached) {
  const InstanceRequestWaits shortly{milliseconds(30), milliseconds(0)};
  EXPECT_EQ(SendInstanceRequest(Socket(), InstanceMessage::Show, shortly), InstanceRequestResult::NotReached);
  Listen();
  server_.reset();
  EXPECT_EQ(SendInstanceRequest(Socket(), InstanceMessage::Show, shortly), InstanceRequestResult::NotReached);
}

TEST_F(LocalInstanceTest, AnInstanceThatIsStillStartingGetsTheMessageWhenItListens) {
  std::atomic<bool> done = false;
  auto result = std::async(std::launch::async, [&] {
    const auto r =
        SendInstanceRequest(Socket(), InstanceMessage::Show, {milliseconds(5000), milliseconds(0)});
    done = true;
    loop_.Post([] {});
    return r;
  });
  // The socket comes a little later, and the loop runs later still (start-up builds the skins).
  RunFor(milliseconds(30));
  Listen();
  RunUntil([&] { return done.load(); });
  EXPECT_EQ(result.get(), InstanceRequestResult::Delivered);
  EXPECT_EQ(received_, std::vector<InstanceMessage>{InstanceMessage::Show});
}

TEST_F(LocalInstanceTest, AMessageSentToAnInstanceThatDoesNotAnswerYetCountsAsDelivered) {
  Listen();
  // The instance's loop does not run during the request (it is busy starting up).
  EXPECT_EQ(SendInstanceRequest(Socket(), InstanceMessage::Show, {milliseconds(50), milliseconds(0)}),
            InstanceRequestResult::Delivered);
  RunUntil([&] { return !received_.empty(); });
  EXPECT_EQ(received_, std::vector<InstanceMessage>{InstanceMessage::Show});
}

TEST_F(LocalInstanceTest, SilentClientsAreClosedAndOthersStillGetThrough) {
  Listen({4, milliseconds(50)});
  std::vector<int> silent;
  for (int i = 0; i < 40; ++i) silent.push_back(Connect(Socket()));
  RunFor(milliseconds(20));
  EXPECT_LE(server_->OpenConnections(), 4u) << "only a few are held at once";
  EXPECT_EQ(Send(InstanceMessage::Show), InstanceRequestResult::Delivered);
  RunFor(milliseconds(150));
  EXPECT_EQ(server_->OpenConnections(), 0u);
  int closed = 0;
  for (const int fd : silent) {
    closed += fd >= 0 && ClosedByPeer(fd) ? 1 : 0;
    ::close(fd);
  }
  EXPECT_EQ(closed, 40);
  EXPECT_EQ(received_, std::vector<InstanceMessage>{InstanceMessage::Show});
}

// What a flooding client sends.
struct FloodCase {
  const char* name;
  std::vector<std::uint8_t> bytes;
};
void PrintTo(const FloodCase& c, std::ostream* os) {
  *os << c.name;
}

class FloodTest : public LocalInstanceTest, public testing::WithParamInterface<FloodCase> {
 protected:
  static constexpr int kFloodBeforeRequest = 20;
};

TEST_P(FloodTest, DoesNotMakeTheInstanceUnreachable) {
  Listen();
  std::atomic<bool> stop = false;
  std::atomic<int> connections = 0;
  std::thread flood([&] {
    while (!stop) {
      const int fd = Connect(Socket());
      if (fd < 0) continue;
      ++connections;
      [[maybe_unused]] const auto n =
          ::send(fd, GetParam().bytes.data(), GetParam().bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
      ::close(fd);
    }
  });
  // The request goes out once the flood is under way, however late the thread gets to run.
  bool late = false;
  const auto limit = loop_.StartTimer(milliseconds(60000), false, [&late] { late = true; });
  RunUntil([&] { return late || connections.load() >= kFloodBeforeRequest; });
  loop_.StopTimer(limit);
  EXPECT_FALSE(late) << "the flood made " << connections.load() << " connections in a minute";
  const InstanceRequestResult result = Send(InstanceMessage::Show);
  stop = true;
  flood.join();
  EXPECT_EQ(result, InstanceRequestResult::Delivered);
  EXPECT_GE(connections.load(), kFloodBeforeRequest);
  EXPECT_EQ(received_, std::vector<InstanceMessage>{InstanceMessage::Show}) << "nothing else was acted on";
  RecordProperty("flood_connections", connections.load());
}

std::vector<std::uint8_t> WrongPair() {
  auto bytes = EncodeInstanceMessage(InstanceMessage::Exit);
  bytes[4] ^= 1;
  return {bytes.begin(), bytes.end()};
}

INSTANTIATE_TEST_SUITE_P(Kinds, FloodTest,
                         testing::Values(FloodCase{"Nothing", {}}, FloodCase{"WrongPair", WrongPair()},
                                         FloodCase{"ShortMessage", {0x71, 0x04, 0x00}},
                                         FloodCase{"Megabyte", std::vector<std::uint8_t>(1 << 20, 0xAB)}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(LocalInstanceTest, APeerOfAnotherUserIsIgnored) {
  if (!test::CanBecomeOtherUser()) GTEST_SKIP() << "needs root to act as another user";
  Listen();
  // A place another user can reach, as a shared runtime folder would be: only the peer's
  // credentials stand in the way.
  ::chmod(dir_.Path().c_str(), 0755);
  ::chmod(Socket().c_str(), 0666);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (::setgroups(0, nullptr) != 0 || ::setgid(test::kOtherGid) != 0 || ::setuid(test::kOtherUid) != 0)
      ::_exit(125);
    // The request of the program itself does not even talk to an instance of another user.
    if (SendInstanceRequest(Socket(), InstanceMessage::Exit, {}) != InstanceRequestResult::NotReached)
      ::_exit(1);
    // A raw message is dropped: the instance closes the connection without acting on it (as
    // soon as it has seen whose it is, so the sending itself may meet the close).
    const int fd = Connect(Socket());
    if (fd < 0) ::_exit(2);
    const auto bytes = EncodeInstanceMessage(InstanceMessage::Exit);
    if (::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(bytes.size()) &&
        errno != EPIPE && errno != ECONNRESET)
      ::_exit(3);
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, 5000) != 1 || !ClosedByPeer(fd)) ::_exit(4);
    ::_exit(0);
  }
  int status = -1;
  RunUntil([&] { return ::waitpid(child, &status, WNOHANG) == child; });
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_TRUE(received_.empty());
  EXPECT_EQ(Send(InstanceMessage::Show), InstanceRequestResult::Delivered) << "this user still gets through";
}

// The instance is out of descriptors: connections are dropped, the socket stays, and once
// descriptors are free again the next request arrives.
TEST_F(LocalInstanceTest, RunningOutOfDescriptorsKeepsTheSocket) {
  int freeThem[2];
  int full[2];
  ASSERT_EQ(::pipe(freeThem), 0);
  ASSERT_EQ(::pipe(full), 0);
  const pid_t instance = ::fork();
  ASSERT_GE(instance, 0);
  if (instance == 0) {
    // The instance's own process, with few descriptors, all taken.
    ::close(freeThem[1]);
    ::close(full[0]);
    rlimit limit{64, 64};
    if (::setrlimit(RLIMIT_NOFILE, &limit) != 0) ::_exit(10);
    PollEventLoop loop;
    bool shown = false;
    InstanceServer server(loop, [&](InstanceMessage m) { shown = m == InstanceMessage::Show; },
                          {4, milliseconds(100)});
    if (server.Listen(Socket())) ::_exit(11);
    // Every kind of event runs once while descriptors are left: a sanitizer build needs one the
    // first time its type checks meet a type.
    int warmPipe[2];
    if (::pipe(warmPipe) != 0 || ::write(warmPipe[1], "w", 1) != 1) ::_exit(12);
    bool posted = false;
    bool timed = false;
    bool watched = false;
    const auto warm = loop.WatchReadable(warmPipe[0], [&] { watched = true; });
    loop.Post([&] { posted = true; });
    loop.StartTimer(milliseconds(0), false, [&] { timed = true; });
    loop.WaitUntil([&] { return posted && timed && watched; });
    loop.Unwatch(warm);
    std::vector<int> taken;
    for (int fd; (fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC)) >= 0;) taken.push_back(fd);
    if (::write(full[1], "f", 1) != 1) ::_exit(13);
    loop.WatchReadable(freeThem[0], [&] {
      for (int i = 0; i < 8 && !taken.empty(); ++i) {
        ::close(taken.back());
        taken.pop_back();
      }
    });
    loop.WaitUntil([&] { return shown; });
    ::_exit(0);
  }
  ::close(freeThem[0]);
  ::close(full[1]);
  char filled = 0;
  ASSERT_EQ(::read(full[0], &filled, 1), 1) << "the instance did not get as far as taking its descriptors";
  ::close(full[0]);
  // Each of these reaches a process without a descriptor to spare.
  int dropped = 0;
  for (int i = 0; i < 200; ++i) {
    const int fd = Connect(Socket());
    if (fd < 0) continue;
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, 1000) == 1 && ClosedByPeer(fd)) ++dropped;
    ::close(fd);
  }
  EXPECT_EQ(dropped, 200);
  EXPECT_TRUE(std::filesystem::exists(Socket()));
  ASSERT_EQ(::write(freeThem[1], "x", 1), 1);
  EXPECT_EQ(SendInstanceRequest(Socket(), InstanceMessage::Show, {milliseconds(5000), {}}),
            InstanceRequestResult::Delivered);
  int status = -1;
  ASSERT_EQ(::waitpid(instance, &status, 0), instance);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  ::close(freeThem[1]);
}

}  // namespace
}  // namespace korvane
