#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <thread>

#include "device/hid_backend.h"
#include "platform/event_loop.h"

namespace korvane {

// Where a backend's notifications go, shared with the input reports posted by its devices so
// that a report still queued when the listener or the backend went is dropped. Only the loop's
// thread reads or writes it.
struct HidListenerSlot {
  HidListener* listener = nullptr;
};

// The reading thread of one open device: it reads report after report and posts each to the
// loop's thread, where the slot's listener gets it. It stops when destroyed (each read waits at
// most the read timeout, so destruction never hangs) or when a read fails (the node is gone).
class InputReportReader {
 public:
  // Reads one report into buffer, waiting at most timeoutMs: its length, 0 when none came,
  // negative when the node failed.
  using ReadFunction = std::function<int(std::span<std::uint8_t> buffer, int timeoutMs)>;

  static constexpr int kReadTimeoutMs = 100;

  InputReportReader(EventLoop& loop, std::shared_ptr<HidListenerSlot> listener, std::string path,
                    bool usesReportIds, ReadFunction read);
  // Stops and joins the thread; reports it posted that have not run yet are dropped.
  ~InputReportReader();
  InputReportReader(const InputReportReader&) = delete;
  InputReportReader& operator=(const InputReportReader&) = delete;

 private:
  void ReadReports();

  EventLoop& loop_;
  std::shared_ptr<HidListenerSlot> listener_;
  std::string path_;
  bool usesReportIds_;
  ReadFunction read_;
  std::shared_ptr<bool> open_ = std::make_shared<bool>(true);
  std::atomic<bool> stop_ = false;
  std::thread thread_;  // last: it starts once everything it uses is set up
};

}  // namespace korvane
