// The writing thread of an open device, with a write function that stands in for a receiver
// that answers, fails, or stops answering.
#include "device/hidraw/output_report_writer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace korvane {
namespace {

using std::chrono::milliseconds;

const std::vector<std::uint8_t> kReport{5, 0xB2, 0, 9, 0, 0, 5};

TEST(OutputReportWriter, HandsOverTheReportAndItsResult) {
  std::vector<std::uint8_t> seen;
  OutputReportWriter writer([&](std::span<const std::uint8_t> report) {
    seen.assign(report.begin(), report.end());
    return ReportWrite::Written(report.size());
  });
  EXPECT_EQ(writer.Write(kReport).written, kReport.size());
  EXPECT_EQ(seen, kReport);
}

TEST(OutputReportWriter, AFailedOrShortWriteIsToldWithTheTransportsReason) {
  ReportWrite answer = ReportWrite::Failed("Broken pipe");
  OutputReportWriter writer([&](std::span<const std::uint8_t>) { return answer; });
  const ReportWrite failed = writer.Write(kReport);
  EXPECT_EQ(failed.written, std::nullopt);
  EXPECT_EQ(failed.error, "Broken pipe");
  answer = ReportWrite::Written(3);
  EXPECT_EQ(writer.Write(kReport).written, 3u);
}

// A receiver that stops answering: its write does not come back until released.
class HeldWrite {
 public:
  ReportWrite Write() {
    std::unique_lock lock(mutex_);
    ++started_;
    released_.wait(lock, [this] { return release_; });
    return ReportWrite::Written(kReport.size());
  }
  void Release() {
    {
      std::lock_guard lock(mutex_);
      release_ = true;
    }
    released_.notify_all();
  }
  int Started() {
    std::lock_guard lock(mutex_);
    return started_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable released_;
  bool release_ = false;
  int started_ = 0;
};

TEST(OutputReportWriter, AWriteTheDeviceHoldsFailsAfterTheBoundAndHoldsUpNoLaterOne) {
  HeldWrite held;
  OutputReportWriter writer([&](std::span<const std::uint8_t>) { return held.Write(); }, milliseconds(20));
  EXPECT_EQ(writer.Write(kReport).error, "the receiver did not take the report within 20 ms");
  // While the device still holds it, further writes fail at once and are not queued.
  EXPECT_EQ(writer.Write(kReport).error, "an earlier write is still held by the receiver");
  EXPECT_EQ(writer.Write(kReport).written, std::nullopt);
  EXPECT_EQ(held.Started(), 1);
  held.Release();
  // Once the device lets go, writing works again.
  std::optional<std::size_t> written;
  for (int attempt = 0; attempt < 5000 && !written; ++attempt) {
    written = writer.Write(kReport).written;
    if (!written) std::this_thread::sleep_for(milliseconds(1));
  }
  EXPECT_EQ(written, kReport.size());
}

TEST(OutputReportWriter, EndsAfterAHeldWriteIsLetGo) {
  HeldWrite held;
  auto writer = std::make_unique<OutputReportWriter>(
      [&](std::span<const std::uint8_t>) { return held.Write(); }, milliseconds(1));
  EXPECT_EQ(writer->Write(kReport).written, std::nullopt);
  while (held.Started() == 0) std::this_thread::yield();
  // The end waits for the device to let go of the write (unplugging does): the thread never
  // outlives the handle it writes to.
  std::thread unplug([&] { held.Release(); });
  writer.reset();
  unplug.join();
  EXPECT_EQ(held.Started(), 1);
}

}  // namespace
}  // namespace korvane
