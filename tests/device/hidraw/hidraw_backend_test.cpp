// The hidraw backend against the machine it runs on. There may be no HID device at all (a build
// machine, a container): these tests check that enumeration, opening and the udev monitor work
// with whatever is there, and never fail for what is missing.
#include "device/hidraw/hidraw_backend.h"

#include <fcntl.h>
#include <gtest/gtest.h>

#include "device/hidraw/udev_monitor.h"
#include "platform/poll_event_loop.h"

namespace korvane {
namespace {

TEST(HidrawBackend, EnumeratesThePresentNodesEachOnce) {
  PollEventLoop loop;
  HidrawBackend backend(loop);
  const std::vector<HidDeviceInfo> devices = backend.Enumerate();
  for (std::size_t i = 0; i < devices.size(); ++i) {
    EXPECT_TRUE(devices[i].path.starts_with("/dev/hidraw")) << devices[i].path;
    for (std::size_t j = 0; j < i; ++j) EXPECT_NE(devices[i].path, devices[j].path);
  }
  if (devices.empty()) GTEST_SKIP() << "no hidraw device on this machine";
}

TEST(HidrawBackend, OpensAndClosesWhatItCanAccess) {
  PollEventLoop loop;
  HidrawBackend backend(loop);
  std::size_t opened = 0;
  for (const HidDeviceInfo& info : backend.Enumerate()) {
    // Closing joins the reading thread, which looks at its stop flag between short reads.
    if (std::unique_ptr<HidDevice> device = backend.Open(info.path)) {
      EXPECT_EQ(device->Info(), info);
      ++opened;
    }
  }
  if (opened == 0) GTEST_SKIP() << "no hidraw device this user may open";
}

TEST(HidrawBackend, RefusesToOpenAnAbsentNode) {
  PollEventLoop loop;
  HidrawBackend backend(loop);
  EXPECT_EQ(backend.Open("/dev/hidraw-none"), nullptr);
  EXPECT_EQ(backend.Open(""), nullptr);
}

// Records what is watched, so the test sees the monitor hand its socket to the loop.
class WatchRecordingLoop final : public EventLoop {
 public:
  void WaitUntil(const std::function<bool()>&) override {}
  void Post(Callback) override {}
  TimerId StartTimer(std::chrono::milliseconds, bool, Callback) override { return 0; }
  void StopTimer(TimerId) override {}
  WatchId WatchReadable(int fd, Callback onReadable) override {
    watchedFd = fd;
    onReadable_ = std::move(onReadable);
    return 7;
  }
  void Unwatch(WatchId id) override { unwatched = id; }
  void RequestQuit() override {}
  bool QuitRequested() const override { return false; }

  void Readable() { onReadable_(); }

  int watchedFd = -1;
  WatchId unwatched = 0;

 private:
  Callback onReadable_;
};

TEST(UdevHidrawMonitor, HandsANonBlockingSocketToTheLoop) {
  WatchRecordingLoop loop;
  int calls = 0;
  try {
    UdevHidrawMonitor monitor(
        loop, [&](const std::string&) { ++calls; }, [&](const std::string&) { ++calls; });
    ASSERT_GE(loop.watchedFd, 0);
    const int flags = ::fcntl(loop.watchedFd, F_GETFL);
    ASSERT_NE(flags, -1);
    // Non-blocking: a wake-up without an event returns at once instead of stalling the loop.
    EXPECT_NE(flags & O_NONBLOCK, 0);
    loop.Readable();
    EXPECT_EQ(calls, 0);
  } catch (const std::runtime_error& e) {
    GTEST_SKIP() << "udev monitor unavailable: " << e.what();
  }
  EXPECT_EQ(loop.unwatched, 7u);
}

}  // namespace
}  // namespace korvane
