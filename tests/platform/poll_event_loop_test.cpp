#include "platform/poll_event_loop.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "platform/timer.h"

namespace korvane {
namespace {

using std::chrono::milliseconds;

TEST(PollEventLoop, PostFromAnotherThreadWakesTheWait) {
  PollEventLoop loop;
  bool delivered = false;
  std::thread reader([&] { loop.Post([&] { delivered = true; }); });
  loop.WaitUntil([&] { return delivered; });
  reader.join();
  EXPECT_TRUE(delivered);
}

TEST(PollEventLoop, PostedCallbacksRunInOrder) {
  PollEventLoop loop;
  std::string order;
  loop.Post([&] { order += 'a'; });
  loop.Post([&] { order += 'b'; });
  loop.Post([&] { order += 'c'; });
  loop.WaitUntil([&] { return order.size() == 3; });
  EXPECT_EQ(order, "abc");
}

TEST(PollEventLoop, TimersFireInDueOrderAndSingleShotsOnce) {
  PollEventLoop loop;
  std::vector<int> fired;
  loop.StartTimer(milliseconds(3), false, [&] { fired.push_back(3); });
  loop.StartTimer(milliseconds(1), false, [&] { fired.push_back(1); });
  const auto stopped = loop.StartTimer(milliseconds(2), false, [&] { fired.push_back(2); });
  loop.StopTimer(stopped);
  bool end = false;
  loop.StartTimer(milliseconds(6), false, [&] { end = true; });
  loop.WaitUntil([&] { return end; });
  EXPECT_EQ(fired, (std::vector<int>{1, 3}));
}

TEST(PollEventLoop, PeriodicTimerRepeatsUntilStopped) {
  PollEventLoop loop;
  int ticks = 0;
  EventLoop::TimerId id = 0;
  id = loop.StartTimer(milliseconds(1), true, [&] {
    if (++ticks == 3) loop.StopTimer(id);
  });
  loop.WaitUntil([&] { return ticks == 3; });
  bool end = false;
  loop.StartTimer(milliseconds(5), false, [&] { end = true; });
  loop.WaitUntil([&] { return end; });
  EXPECT_EQ(ticks, 3);
}

TEST(PollEventLoop, WatchedDescriptorCallsBackWhenReadable) {
  PollEventLoop loop;
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  std::string got;
  const auto watch = loop.WatchReadable(fds[0], [&] {
    char c = 0;
    if (read(fds[0], &c, 1) == 1) got += c;
  });
  ASSERT_EQ(write(fds[1], "x", 1), 1);
  loop.WaitUntil([&] { return !got.empty(); });
  loop.Unwatch(watch);
  close(fds[0]);
  close(fds[1]);
  EXPECT_EQ(got, "x");
}

TEST(PollEventLoop, NestedWaitsDispatchAndQuitEndsEveryWait) {
  PollEventLoop loop;
  bool inner = false;
  bool outer = false;
  loop.Post([&] {
    loop.Post([&] { inner = true; });
    loop.WaitUntil([&] { return inner; });
    outer = true;
  });
  loop.WaitUntil([&] { return outer; });
  EXPECT_TRUE(inner);
  loop.RequestQuit();
  loop.WaitUntil([] { return false; });  // returns at once
  EXPECT_TRUE(loop.QuitRequested());
}

TEST(Timer, RestartsWhenDisabledAndEnabledAndOnNewInterval) {
  PollEventLoop loop;
  int ticks = 0;
  Timer timer(loop, milliseconds(1), [&] {
    ++ticks;
    timer.SetEnabled(false);
  });
  EXPECT_FALSE(timer.Enabled());
  timer.SetEnabled(true);
  EXPECT_TRUE(timer.Enabled());
  loop.WaitUntil([&] { return !timer.Enabled(); });
  EXPECT_EQ(ticks, 1);
  timer.SetInterval(milliseconds(2));
  EXPECT_FALSE(timer.Enabled());  // a new interval does not start a stopped timer
  timer.SetEnabled(true);
  loop.WaitUntil([&] { return !timer.Enabled(); });
  EXPECT_EQ(ticks, 2);
  EXPECT_EQ(timer.Interval(), milliseconds(2));
}

}  // namespace
}  // namespace korvane
