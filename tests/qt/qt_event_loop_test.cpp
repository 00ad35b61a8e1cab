/*
 * Drives QtEventLoop inside a Qt application: work is posted, timed or tied to a descriptor, and
 * its callback changes a local variable. WaitUntil then runs the loop until a predicate on that
 * variable holds. The locals are plain, unsynchronised variables, so the tests rely on callbacks
 * running on the waiting thread, even when another thread posted them.
 */
#include "qt/qt_event_loop.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/timer.h"
#include "support/qt_application.h"

namespace korvane {
namespace {

using std::chrono::milliseconds;

class QtEventLoopTest : public testing::Test {
 protected:
  // Must stay declared before the loop, so that it is built first and destroyed last.
  test::TestApplication application;
  QtEventLoop loop;
};

TEST_F(QtEventLoopTest, PostFromAnotherThreadWakesTheWait) {
  bool delivered = false;
  std::thread reader([&] { loop.Post([&] { delivered = true; }); });
  loop.WaitUntil([&] { return delivered; });
  reader.join();
  EXPECT_TRUE(delivered);
}

TEST_F(QtEventLoopTest, PostedCallbacksRunInOrder) {
  std::string order;
  for (const char c : std::string("abc")) loop.Post([&order, c] { order += c; });
  loop.WaitUntil([&] { return order.size() == 3; });
  EXPECT_EQ(order, "abc");
}

TEST_F(QtEventLoopTest, SingleShotTimersFireOnceAndStoppedOnesNever) {
  std::vector<int> fired;
  loop.StartTimer(milliseconds(2), false, [&] { fired.push_back(2); });
  const auto stopped = loop.StartTimer(milliseconds(1), false, [&] { fired.push_back(1); });
  loop.StopTimer(stopped);
  bool end = false;
  // Due well after the 1 ms and 2 ms timers, so a stopped timer that still fired would show up in
  // the list before the wait ends.
  loop.StartTimer(milliseconds(8), false, [&] { end = true; });
  loop.WaitUntil([&] { return end; });
  EXPECT_EQ(fired, std::vector<int>{2});
  EXPECT_EQ(loop.ActiveTimerCount(), 0u);
}

TEST_F(QtEventLoopTest, PeriodicTimerStopsItselfFromItsCallback) {
  int ticks = 0;
  // Captured by reference: the callback first runs during the wait, when the assignment below has
  // already stored the real id.
  EventLoop::TimerId id = 0;
  id = loop.StartTimer(milliseconds(1), true, [&] {
    if (++ticks == 3) loop.StopTimer(id);
  });
  EXPECT_NE(id, 0u);
  loop.WaitUntil([&] { return ticks == 3; });
  EXPECT_EQ(loop.ActiveTimerCount(), 0u);
  // Stopping it again, or an id never given, does nothing.
  loop.StopTimer(id);
  loop.StopTimer(12345);
}

TEST_F(QtEventLoopTest, TimerClassRunsOnTheQtLoop) {
  int ticks = 0;
  Timer timer(loop, milliseconds(1), [&] { ++ticks; });
  timer.SetEnabled(true);
  loop.WaitUntil([&] { return ticks >= 2; });
  timer.SetEnabled(false);
  EXPECT_FALSE(timer.Enabled());
  EXPECT_EQ(loop.ActiveTimerCount(), 0u);
}

TEST_F(QtEventLoopTest, WatchedDescriptorCallsBackWhenReadable) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  int reads = 0;
  const auto watch = loop.WatchReadable(fds[0], [&] {
    char c = 0;
    // Taking the byte empties the pipe, so the descriptor stops being readable and the count stays
    // at one.
    if (read(fds[0], &c, 1) == 1) ++reads;
  });
  ASSERT_EQ(write(fds[1], "x", 1), 1);
  loop.WaitUntil([&] { return reads == 1; });
  loop.Unwatch(watch);
  close(fds[0]);
  close(fds[1]);
  EXPECT_EQ(reads, 1);
}

TEST_F(QtEventLoopTest, QuitEndsEveryWait) {
  loop.Post([&] { loop.RequestQuit(); });
  loop.WaitUntil([] { return false; });
  EXPECT_TRUE(loop.QuitRequested());
}

}  // namespace
}  // namespace korvane
