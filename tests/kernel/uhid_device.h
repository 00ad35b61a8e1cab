#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace korvane::kernel {

// What a kernel HID device is made of: its report descriptor and the ids udev and hidraw show.
struct UhidDeviceSpec {
  std::string name;
  // HID_UNIQ of the device: tells the test's devices apart.
  std::string uniq;
  // HID_PHYS: which interface of the receiver it is.
  std::string phys;
  std::uint16_t vendorId = 0;
  std::uint16_t productId = 0;
  std::vector<std::uint8_t> reportDescriptor;
};

// What the kernel asks of a device created through uhid.
struct UhidEvent {
  enum class Kind {
    Started,  // the HID core took the device (hidraw node on its way)
    Stopped,
    OutputReport,  // a write to the hidraw node: report ID first
    GetReport,     // answered with an error: the receiver has no feature reports
    SetReport,
    Other,
  };
  Kind kind = Kind::Other;
  std::vector<std::uint8_t> report;
};

// One HID device of the kernel, made through /dev/uhid: it exists while this object does (or
// until Destroy). Reading its events is up to the caller, whose loop watches Fd().
class UhidDevice {
 public:
  // Throws std::system_error when /dev/uhid cannot be opened or the device not created.
  explicit UhidDevice(const UhidDeviceSpec& spec);
  ~UhidDevice();
  UhidDevice(const UhidDevice&) = delete;
  UhidDevice& operator=(const UhidDevice&) = delete;

  int Fd() const { return fd_; }
  const UhidDeviceSpec& Spec() const { return spec_; }
  bool Present() const { return fd_ >= 0; }

  // The next event, nothing when none is waiting. Get and set report requests are answered here.
  std::optional<UhidEvent> ReadEvent();
  // An input report as the device sends it: report ID first for a device with report IDs.
  bool SendInputReport(std::span<const std::uint8_t> report);
  // The device goes as if unplugged; the hidraw node is removed.
  void Destroy();

 private:
  UhidDeviceSpec spec_;
  int fd_ = -1;
};

}  // namespace korvane::kernel
