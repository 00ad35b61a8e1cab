// The reading thread of an open device on a stand-in node: a FIFO read as hidraw is read (poll
// with a timeout, then one read), so the thread, its posts to the loop's thread, the split of the
// report and the stop run without a receiver.
#include "device/hidraw/input_report_reader.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <future>
#include <mutex>
#include <string>
#include <vector>

#include "platform/poll_event_loop.h"
#include "support/temp_dir.h"

namespace korvane {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Keeps what is posted, so the test runs each posted callback itself, when it chooses.
class PostRecordingLoop final : public EventLoop {
 public:
  void WaitUntil(const std::function<bool()>&) override {}
  void Post(Callback callback) override {
    std::lock_guard lock(mutex_);
    posted_.push_back(std::move(callback));
    postedChanged_.notify_all();
  }
  TimerId StartTimer(std::chrono::milliseconds, bool, Callback) override { return 0; }
  void StopTimer(TimerId) override {}
  WatchId WatchReadable(int, Callback) override { return 0; }
  void Unwatch(WatchId) override {}
  void RequestQuit() override {}
  bool QuitRequested() const override { return false; }

  // The next posted callback; an empty one when none comes (a broken reading thread), so the
  // test fails instead of hanging.
  Callback TakePosted() {
    std::unique_lock lock(mutex_);
    if (!postedChanged_.wait_for(lock, std::chrono::seconds(30), [this] { return !posted_.empty(); }))
      return {};
    Callback callback = std::move(posted_.front());
    posted_.pop_front();
    return callback;
  }

 private:
  std::mutex mutex_;
  std::condition_variable postedChanged_;
  std::deque<Callback> posted_;
};

struct ReceivedReport {
  std::string path;
  std::uint8_t reportId;
  Bytes data;
};

class RecordingListener final : public HidListener {
 public:
  void HidDeviceArrived(const HidDeviceInfo&) override {}
  void HidDeviceRemoved(const std::string&) override {}
  void HidInputReport(const std::string& path, std::uint8_t reportId,
                      std::span<const std::uint8_t> data) override {
    reports.push_back({path, reportId, Bytes(data.begin(), data.end())});
  }
  std::vector<ReceivedReport> reports;
};

class InputReportReaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string node = (folder_.Path() / "hidraw0").string();
    ASSERT_EQ(::mkfifo(node.c_str(), 0600), 0);
    fd_ = ::open(node.c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(fd_, 0);
    slot_->listener = &listener_;
  }
  void TearDown() override {
    if (fd_ >= 0) ::close(fd_);
  }

  // A read of the FIFO as hidapi reads a hidraw node.
  InputReportReader::ReadFunction ReadFifo() {
    return [fd = fd_](std::span<std::uint8_t> buffer, int timeoutMs) {
      pollfd wait{fd, POLLIN, 0};
      const int ready = ::poll(&wait, 1, timeoutMs);
      if (ready <= 0) return ready;
      return static_cast<int>(::read(fd, buffer.data(), buffer.size()));
    };
  }

  void SendReport(const Bytes& report) {
    ASSERT_EQ(::write(fd_, report.data(), report.size()), static_cast<ssize_t>(report.size()));
  }

  test::TempDir folder_;
  int fd_ = -1;
  PostRecordingLoop loop_;
  RecordingListener listener_;
  std::shared_ptr<HidListenerSlot> slot_ = std::make_shared<HidListenerSlot>();
};

// A battery report of the receiver: report ID 5, code 0x75, the reading, three more bytes.
const Bytes kBatteryReport = {0x05, 0x75, 0x80, 0x00, 0x00, 0x00};

TEST_F(InputReportReaderTest, PostsEachReportToTheLoopsThread) {
  InputReportReader reader(loop_, slot_, "/dev/hidraw7", true, ReadFifo());
  SendReport(kBatteryReport);
  const EventLoop::Callback posted = loop_.TakePosted();
  ASSERT_TRUE(posted);
  EXPECT_TRUE(listener_.reports.empty());  // nothing reaches the listener outside the loop's thread
  posted();
  ASSERT_EQ(listener_.reports.size(), 1u);
  EXPECT_EQ(listener_.reports[0].path, "/dev/hidraw7");
  EXPECT_EQ(listener_.reports[0].reportId, 5);
  EXPECT_EQ(listener_.reports[0].data, (Bytes{0x75, 0x80, 0x00, 0x00, 0x00}));
}

// With the real loop: the post wakes a loop that sleeps in its wait.
TEST_F(InputReportReaderTest, WakesAWaitingPollLoop) {
  PollEventLoop loop;
  InputReportReader reader(loop, slot_, "/dev/hidraw7", true, ReadFifo());
  SendReport(kBatteryReport);
  loop.WaitUntil([&] { return !listener_.reports.empty(); });
  ASSERT_EQ(listener_.reports.size(), 1u);
  EXPECT_EQ(listener_.reports[0].data, (Bytes{0x75, 0x80, 0x00, 0x00, 0x00}));
}

TEST_F(InputReportReaderTest, UnnumberedReportsKeepTheirFirstByte) {
  InputReportReader reader(loop_, slot_, "/dev/hidraw7", false, ReadFifo());
  SendReport({0x01, 0x02, 0x03});
  const EventLoop::Callback posted = loop_.TakePosted();
  ASSERT_TRUE(posted);
  posted();
  ASSERT_EQ(listener_.reports.size(), 1u);
  EXPECT_EQ(listener_.reports[0].reportId, 0);
  EXPECT_EQ(listener_.reports[0].data, (Bytes{0x01, 0x02, 0x03}));
}

TEST_F(InputReportReaderTest, AReportStillQueuedWhenTheDeviceClosesIsDropped) {
  auto reader = std::make_unique<InputReportReader>(loop_, slot_, "/dev/hidraw7", true, ReadFifo());
  SendReport(kBatteryReport);
  const EventLoop::Callback posted = loop_.TakePosted();
  ASSERT_TRUE(posted);
  reader.reset();  // stops and joins the thread, which was waiting in its next read
  posted();
  EXPECT_TRUE(listener_.reports.empty());
}

TEST_F(InputReportReaderTest, AReportStillQueuedWhenTheListenerGoesIsDropped) {
  InputReportReader reader(loop_, slot_, "/dev/hidraw7", true, ReadFifo());
  SendReport(kBatteryReport);
  const EventLoop::Callback posted = loop_.TakePosted();
  ASSERT_TRUE(posted);
  slot_->listener = nullptr;
  posted();
  EXPECT_TRUE(listener_.reports.empty());
}

TEST_F(InputReportReaderTest, AFailedReadEndsTheThread) {
  std::atomic<int> reads = 0;
  std::promise<void> firstRead;
  {
    InputReportReader reader(loop_, slot_, "/dev/hidraw7", true, [&](std::span<std::uint8_t>, int) {
      if (++reads == 1) firstRead.set_value();
      return -1;
    });
    firstRead.get_future().wait();
  }  // joins a thread that ended by itself
  EXPECT_EQ(reads, 1);
}

}  // namespace
}  // namespace korvane
