#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <span>
#include <thread>
#include <vector>

namespace korvane {

// The writing side of an open device. A hidraw write goes to the receiver synchronously, and one
// that stops answering holds the write in the kernel for seconds; so writes run on a thread of
// their own and the caller (the event loop's thread) waits only a short bound. A write still
// held there makes the next ones fail at once instead of queueing behind it.
class OutputReportWriter {
 public:
  // Writes one report, returns its length written or a negative value when the write failed.
  using WriteFunction = std::function<int(std::span<const std::uint8_t> report)>;

  static constexpr std::chrono::milliseconds kDefaultBound{250};

  OutputReportWriter(WriteFunction write, std::chrono::milliseconds bound = kDefaultBound);
  // Waits for a write still held by the device (unplugging ends it), then stops the thread.
  ~OutputReportWriter();
  OutputReportWriter(const OutputReportWriter&) = delete;
  OutputReportWriter& operator=(const OutputReportWriter&) = delete;

  // The bytes written; nothing when the write failed, did not finish within the bound, or an
  // earlier write is still held.
  std::optional<std::size_t> Write(std::span<const std::uint8_t> report);

 private:
  void WriteReports();

  WriteFunction write_;
  std::chrono::milliseconds bound_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<std::uint8_t> report_;
  bool pending_ = false;  // a report waits for the thread or is being written
  bool finished_ = false;
  int result_ = -1;
  std::uint64_t serial_ = 0;  // of the report last handed over
  bool stop_ = false;
  std::thread thread_;  // last: it starts once everything it uses is set up
};

}  // namespace korvane
