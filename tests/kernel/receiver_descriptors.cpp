#include "kernel/receiver_descriptors.h"

#include <algorithm>

#include "device/device_command.h"

namespace korvane::kernel {
namespace {

constexpr std::uint8_t kOtherInputReportId = 6;

void Append(std::vector<std::uint8_t>& out, std::initializer_list<std::uint8_t> items) {
  out.insert(out.end(), items);
}

std::uint8_t Low(std::uint16_t v) {
  return static_cast<std::uint8_t>(v & 0xFF);
}
std::uint8_t High(std::uint16_t v) {
  return static_cast<std::uint8_t>(v >> 8);
}

// Report ID, then count bytes of values 0..255 under usage 1, as an Input (0x81) or Output (0x91).
void AppendReport(std::vector<std::uint8_t>& out, std::uint8_t mainItem, std::uint8_t reportId,
                  std::size_t dataBytes) {
  Append(out, {0x85, reportId, 0x15, 0x00, 0x26, 0xFF, 0x00, 0x75, 0x08, 0x95,
               static_cast<std::uint8_t>(dataBytes), 0x09, 0x01, mainItem, 0x02});
}

}  // namespace

std::vector<std::uint8_t> VendorInterfaceDescriptor(const HidDeviceInfo& info) {
  const auto& inputIds = info.inputValueReportIds;
  const bool inputHasOurId = std::find(inputIds.begin(), inputIds.end(), kDeviceReportId) != inputIds.end();
  std::vector<std::uint8_t> d;
  Append(d, {0x06, Low(info.usagePage), High(info.usagePage)});  // Usage Page
  Append(d, {0x0A, Low(info.usage), High(info.usage)});          // Usage
  Append(d, {0xA1, 0x01});                                       // Collection (Application)
  AppendReport(d, 0x81, inputHasOurId ? kDeviceReportId : kOtherInputReportId, info.inputReportLength - 1);
  AppendReport(d, 0x91, kDeviceReportId, info.outputReportLength - 1);
  Append(d, {0xC0});  // End Collection
  return d;
}

std::vector<std::uint8_t> BootMouseDescriptor() {
  return {
      0x05, 0x01,  // Usage Page (Generic Desktop)
      0x09, 0x02,  // Usage (Mouse)
      0xA1, 0x01,  // Collection (Application)
      0x09, 0x01,  //   Usage (Pointer)
      0xA1, 0x00,  //   Collection (Physical)
      0x05, 0x09,  //     Usage Page (Buttons)
      0x19, 0x01,  //     Usage Minimum (1)
      0x29, 0x03,  //     Usage Maximum (3)
      0x15, 0x00,  //     Logical Minimum (0)
      0x25, 0x01,  //     Logical Maximum (1)
      0x95, 0x03,  //     Report Count (3)
      0x75, 0x01,  //     Report Size (1)
      0x81, 0x02,  //     Input (Data, Variable, Absolute): the buttons
      0x95, 0x01,  //     Report Count (1)
      0x75, 0x05,  //     Report Size (5)
      0x81, 0x03,  //     Input (Constant): padding
      0x05, 0x01,  //     Usage Page (Generic Desktop)
      0x09, 0x30,  //     Usage (X)
      0x09, 0x31,  //     Usage (Y)
      0x09, 0x38,  //     Usage (Wheel)
      0x15, 0x81,  //     Logical Minimum (-127)
      0x25, 0x7F,  //     Logical Maximum (127)
      0x75, 0x08,  //     Report Size (8)
      0x95, 0x03,  //     Report Count (3)
      0x81, 0x06,  //     Input (Data, Variable, Relative)
      0xC0,        //   End Collection
      0xC0,        // End Collection
  };
}

}  // namespace korvane::kernel
