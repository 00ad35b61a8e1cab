#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <span>
#include <thread>
#include <vector>

#include "device/hid_backend.h"

namespace korvane {

// The writing side of an open device. A hidraw write goes to the receiver synchronously, and one
// that stops answering holds the write in the kernel for seconds; so writes run on a thread of
// their own and the caller (the event loop's thread) waits only a short bound. A write still
// held there makes the next ones fail at once instead of queueing behind it.
class OutputReportWriter {
 public:
  // Writes one report: the length written, or the transport's reason for a failed write.
  using WriteFunction = std::function<ReportWrite(std::span<const std::uint8_t> report)>;

  static constexpr std::chrono::milliseconds kDefaultBound{250};

  OutputReportWriter(WriteFunction write, std::chrono::milliseconds bound = kDefaultBound);
  // Waits for a write still held by the device (unplugging ends it), then stops the thread.
  ~OutputReportWriter();
  OutputReportWriter(const OutputReportWriter&) = delete;
  OutputReportWriter& operator=(const OutputReportWriter&) = delete;

  // The bytes written, or why not: the write failed, did not finish within the bound, or an
  // earlier write is still held.
  ReportWrite Write(std::span<const std::uint8_t> report);

 private:
  void WriteReports();

  WriteFunction write_;
  std::chrono::milliseconds bound_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<std::uint8_t> report_;
  bool pending_ = false;  // a report waits for the thread or is being written
  bool finished_ = false;
  ReportWrite result_;
  std::uint64_t serial_ = 0;  // of the report last handed over
  bool stop_ = false;
  std::thread thread_;  // last: it starts once everything it uses is set up
};

}  // namespace korvane
