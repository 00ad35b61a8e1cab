#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace korvane {

// What the matching rule needs to know of one present HID interface, as its report descriptor
// gives it.
struct HidDeviceInfo {
  // Identifies the interface while it is present (on Linux the hidraw node, e.g. "/dev/hidraw3").
  std::string path;
  std::uint16_t vendorId = 0;
  std::uint16_t productId = 0;
  // Usage page and usage of the first top-level collection.
  std::uint16_t usagePage = 0;
  std::uint16_t usage = 0;
  // Length of the longest input and output report in bytes, the report ID byte included (a
  // device without report IDs counts one byte for it as well), 0 when there are none.
  std::size_t inputReportLength = 0;
  std::size_t outputReportLength = 0;
  // Report IDs of the value (non-button) fields of the input and output reports, each ID once,
  // ascending; 0 stands for fields of a device without report IDs. Empty when the descriptor
  // could not be read or parsed.
  std::vector<std::uint8_t> inputValueReportIds;
  std::vector<std::uint8_t> outputValueReportIds;

  friend bool operator==(const HidDeviceInfo&, const HidDeviceInfo&) = default;
};

// Receives what a backend notices. Every call is made on the event-loop thread, never from a
// reading or monitor thread (backends hand over through EventLoop::Post).
class HidListener {
 public:
  virtual ~HidListener() = default;
  // An interface appeared (not called for those present when the listener was set: enumerate).
  virtual void HidDeviceArrived(const HidDeviceInfo& device) = 0;
  // An interface disappeared; an open device of that path can no longer be written.
  virtual void HidDeviceRemoved(const std::string& path) = 0;
  // An input report of an open device: reportId is its first byte for a device with report IDs
  // (0 otherwise) and data the rest of the report.
  virtual void HidInputReport(const std::string& path, std::uint8_t reportId,
                              std::span<const std::uint8_t> data) = 0;
};

// What became of writing one output report: the bytes written, or the transport's reason why
// nothing was written.
struct ReportWrite {
  std::optional<std::size_t> written;  // nothing: the write failed
  std::string error;                   // for a failed write: the transport's own text, may be empty

  static ReportWrite Written(std::size_t bytes) { return {bytes, {}}; }
  static ReportWrite Failed(std::string reason) { return {std::nullopt, std::move(reason)}; }
};

// An opened interface. Input reports arrive at the listener from opening until destruction;
// destroying it closes the device. It must not outlive the backend that opened it.
class HidDevice {
 public:
  virtual ~HidDevice() = default;
  virtual const HidDeviceInfo& Info() const = 0;
  // Writes one output report, report ID in byte 0: the number of bytes written, or the reason
  // the write failed (device removed, I/O error).
  virtual ReportWrite WriteOutputReport(std::span<const std::uint8_t> report) = 0;
};

// The machine's HID interfaces: the real one (hidraw and udev), the simulated receiver, test
// fakes, and decorators such as the command trace.
class HidBackend {
 public:
  virtual ~HidBackend() = default;
  // Where arrivals, removals and input reports go; nullptr stops the notifications. The
  // listener must outlive the backend or be reset before it goes.
  virtual void SetListener(HidListener* listener) = 0;
  // The interfaces present now.
  virtual std::vector<HidDeviceInfo> Enumerate() = 0;
  // Opens a present interface; nothing when it is gone or cannot be opened (no access).
  virtual std::unique_ptr<HidDevice> Open(const std::string& path) = 0;
  // Why a present interface cannot be opened by this process, as the system says it
  // ("Permission denied"); nothing when it can be, or when the backend cannot tell.
  virtual std::optional<std::string> OpenFailure(const std::string& path) {
    static_cast<void>(path);
    return std::nullopt;
  }
};

}  // namespace korvane
