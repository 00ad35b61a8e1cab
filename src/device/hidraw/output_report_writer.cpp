/*
 * Hands one report at a time to a writing thread and waits a bounded time for its result. pending_
 * admits a single report, and a write that outlasts its caller keeps it set until the write
 * returns. Both sides wait on changed_, each with its own condition over the shared state.
 */
#include "device/hidraw/output_report_writer.h"

#include <string>

namespace korvane {

OutputReportWriter::OutputReportWriter(WriteFunction write, std::chrono::milliseconds bound)
    : write_(std::move(write)), bound_(bound), thread_([this] { WriteReports(); }) {}

OutputReportWriter::~OutputReportWriter() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  changed_.notify_all();
  thread_.join();
}

ReportWrite OutputReportWriter::Write(std::span<const std::uint8_t> report) {
  std::unique_lock lock(mutex_);
  if (pending_) return ReportWrite::Failed("an earlier write is still held by the receiver");
  report_.assign(report.begin(), report.end());
  pending_ = true;
  finished_ = false;
  const std::uint64_t serial = ++serial_;
  changed_.notify_all();
  // The serial keeps a caller from taking the result of a later report as its own.
  if (!changed_.wait_for(lock, bound_, [this, serial] { return finished_ && serial_ == serial; }))
    return ReportWrite::Failed("the receiver did not take the report within " +
                               std::to_string(bound_.count()) + " ms");
  return result_;
}

void OutputReportWriter::WriteReports() {
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return stop_ || (pending_ && !finished_); });
    if (stop_) return;
    // The copy lets the write run unlocked, so a second Write is refused at once instead of
    // blocking on the mutex.
    const std::vector<std::uint8_t> report = report_;
    lock.unlock();
    ReportWrite result = write_(report);
    lock.lock();
    result_ = std::move(result);
    finished_ = true;
    pending_ = false;
    changed_.notify_all();
  }
}

}  // namespace korvane
