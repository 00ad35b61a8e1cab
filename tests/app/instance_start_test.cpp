// What a start makes of the instance coordination: the first one is the instance; a later one
// hands over and says so in one line, naming the process that answered.
#include "app/instance_start.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <thread>

#include "platform/poll_event_loop.h"
#include "support/temp_dir.h"

namespace korvane {
namespace {

using std::chrono::milliseconds;

// Gives each test a folder of its own for the lock and the socket, so tests do not meet each other
// or a running program. Where a second process is needed, child holds its id; otherwise it is -1.
class InstanceStartTest : public testing::Test {
 protected:
  // Only the owner may enter the folder.
  InstanceStartTest() { ::chmod(dir.Path().c_str(), 0700); }
  ~InstanceStartTest() override {
    // The check matters: kill with -1 would signal every process the user may signal. SIGKILL also
    // ends a child that is stopped, and waitpid then reaps it.
    if (child > 0) {
      ::kill(child, SIGKILL);
      ::waitpid(child, nullptr, 0);
    }
  }

  static CommandLine Line(StartRequest request, std::vector<std::string> startOptions = {}) {
    CommandLine line;
    line.request = request;
    line.startOptions = std::move(startOptions);
    return line;
  }

  // A running instance that never answers: another process holds the lock and listens on the
  // socket, but reads nothing.
  void StartSilentInstance() {
    // The pipe lets the child report when it is ready, so the test does not race its lock and
    // socket.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // Taken after the fork, so the lock is held by the child. The endless loop below never
      // leaves this scope, which keeps it held until the process dies.
      const auto lock = InstanceLock::Acquire(InstanceLockPath(dir.Path()));
      const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
      sockaddr_un address{};
      address.sun_family = AF_UNIX;
      // The structure starts zeroed and its last byte is not written, so the path stays
      // terminated.
      std::strncpy(address.sun_path, InstanceSocketPath(dir.Path()).c_str(), sizeof address.sun_path - 1);
      // The kernel completes connections to a listening socket without an accept, so a later start
      // can connect and then waits for an answer in vain.
      const bool listening = lock.lock &&
                             ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
                             ::listen(fd, 4) == 0;
      const char byte = listening ? 1 : 0;
      [[maybe_unused]] const auto written = ::write(ready[1], &byte, 1);
      // The child must not return from here, or it would go on running tests as a second copy of
      // the program.
      for (;;) ::pause();
    }
    ::close(ready[1]);
    char byte = 0;
    // The write end was closed just before, so a child that dies early gives an end of file here,
    // not a wait without end.
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    ::close(ready[0]);
    ASSERT_EQ(byte, 1);
  }

  // WUNTRACED makes waitpid return once the child has stopped, so the start that follows is sure
  // to find it in that state.
  void StopChild() {
    ASSERT_EQ(::kill(child, SIGSTOP), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, WUNTRACED), child);
  }

  test::TempDir dir;
  pid_t child = -1;
  // Short, because several tests sit through a wait for an answer that never comes.
  InstanceRequestWaits shortWaits{milliseconds(200), milliseconds(200)};
};

TEST_F(InstanceStartTest, TheFirstStartIsTheInstanceAndSaysNothing) {
  const InstanceStart start = StartInstance(dir.Path(), Line(StartRequest::Normal), shortWaits);
  EXPECT_TRUE(start.lock);
  EXPECT_EQ(start.message, "");
}

// Having nothing to end counts as success, and the start leaves no socket behind.
TEST_F(InstanceStartTest, DestroyWithNothingRunningSaysSoAndEnds) {
  const InstanceStart start = StartInstance(dir.Path(), Line(StartRequest::Destroy), shortWaits);
  EXPECT_FALSE(start.lock);
  EXPECT_EQ(start.exitStatus, 0);
  EXPECT_EQ(start.message, "no instance is running; nothing to end");
  EXPECT_FALSE(std::filesystem::exists(InstanceSocketPath(dir.Path())));
}

// Server and second start share this process, so the process named in the message is the test's
// own. The second start blocks until it is answered, hence its own thread while the loop runs
// here.
TEST_F(InstanceStartTest, ASecondStartNamesTheInstanceAndWhatItCouldNotPassOn) {
  const InstanceStart first = StartInstance(dir.Path(), Line(StartRequest::Normal), shortWaits);
  ASSERT_TRUE(first.lock);
  PollEventLoop loop;
  std::vector<InstanceMessage> received;
  InstanceServer server(loop, [&](InstanceMessage m) { received.push_back(m); }, {});
  // Listen returns something that tests true on failure.
  ASSERT_FALSE(server.Listen(InstanceSocketPath(dir.Path())));
  InstanceStart second;
  std::thread starting([&] {
    second =
        StartInstance(dir.Path(), Line(StartRequest::Hide, {"--dir /d", "Hide"}), {milliseconds(5000), {}});
    // Posted into the loop's own thread once the start has returned, which ends the wait below.
    loop.Post([&loop] { loop.RequestQuit(); });
  });
  // The condition is never true, so only the posted quit ends this.
  loop.WaitUntil([] { return false; });
  // Only after the join may second be read, since the other thread writes it.
  starting.join();
  EXPECT_FALSE(second.lock);
  EXPECT_EQ(second.exitStatus, 0);
  EXPECT_EQ(second.message, "already running as process " + std::to_string(::getpid()) +
                                "; its window was asked to show (not passed on: --dir /d, Hide)");
  // The start asked for Hide, yet the running instance is told to show, and only once.
  EXPECT_EQ(received, std::vector<InstanceMessage>{InstanceMessage::Show});
}

// The silent instance sends nothing, so its process id must be found without its help. A missing
// answer is still not a failure: the exit status is 0.
TEST_F(InstanceStartTest, AnInstanceThatDoesNotAnswerYetIsNamed) {
  StartSilentInstance();
  const InstanceStart start = StartInstance(dir.Path(), Line(StartRequest::Normal), shortWaits);
  EXPECT_EQ(start.exitStatus, 0);
  EXPECT_EQ(start.message, "asked the running instance, process " + std::to_string(child) +
                               ", to show its window; it has not answered yet");
}

// Unlike a merely silent instance, a stopped one makes the start fail with status 1.
TEST_F(InstanceStartTest, AStoppedInstanceIsSaidToBeStopped) {
  StartSilentInstance();
  StopChild();
  const InstanceStart start = StartInstance(dir.Path(), Line(StartRequest::Normal), shortWaits);
  EXPECT_EQ(start.exitStatus, 1);
  EXPECT_EQ(start.message, "the running instance, process " + std::to_string(child) +
                               ", is stopped and cannot show its window; continue it with kill -CONT " +
                               std::to_string(child));
}

TEST_F(InstanceStartTest, DestroyKillsAStoppedInstanceAndSaysSo) {
  StartSilentInstance();
  StopChild();
  const InstanceStart start = StartInstance(dir.Path(), Line(StartRequest::Destroy), shortWaits);
  EXPECT_EQ(start.exitStatus, 0);
  EXPECT_EQ(start.message,
            "the running instance, process " + std::to_string(child) + ", was stopped and was killed");
  int status = 0;
  // The test is the child's parent and has to reap it; the status then proves that a signal ended
  // it.
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFSIGNALED(status));
  // The id may be reused after reaping, so the destructor must not signal it.
  child = -1;
}

// The lock is held by the test itself, with no socket at all. Both kinds of start must give up
// with status 1, so Destroy does not report success when it could not reach anyone.
TEST_F(InstanceStartTest, ALockThatIsHeldButNobodyListensIsTold) {
  const auto held = InstanceLock::Acquire(InstanceLockPath(dir.Path()));
  ASSERT_EQ(held.outcome, InstanceLock::Outcome::Acquired);
  for (const StartRequest request : {StartRequest::Normal, StartRequest::Destroy}) {
    const InstanceStart start =
        StartInstance(dir.Path(), Line(request), {milliseconds(30), milliseconds(30)});
    EXPECT_FALSE(start.lock);
    EXPECT_EQ(start.exitStatus, 1);
    EXPECT_NE(start.message.find("does not answer on " + InstanceSocketPath(dir.Path()).string()),
              std::string::npos)
        << start.message;
  }
}

TEST_F(InstanceStartTest, APlantedLockEndsTheStart) {
  // A folder in the lock's place cannot serve as a lock file; this is thrown as an error, not
  // reported in the message.
  std::filesystem::create_directory(InstanceLockPath(dir.Path()));
  EXPECT_THROW(StartInstance(dir.Path(), Line(StartRequest::Normal), shortWaits), InstanceSetupError);
}

}  // namespace
}  // namespace korvane
