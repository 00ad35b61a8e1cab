#include "kernel/receiver_descriptors.h"

#include <algorithm>
#include <stdexcept>

#include "device/device_command.h"
#include "device/device_matching.h"
#include "support/sample_hid_descriptors.h"

namespace korvane::kernel {
namespace {

// Both receiver tables begin with Usage Page and Usage in their two-byte forms (item, low, high).
constexpr std::size_t kUsagePageLow = 1;
constexpr std::size_t kUsageLow = 4;

void Put16(std::vector<std::uint8_t>& d, std::size_t at, std::uint16_t value) {
  d[at] = static_cast<std::uint8_t>(value & 0xFF);
  d[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

}  // namespace

std::vector<std::uint8_t> VendorInterfaceDescriptor(const HidDeviceInfo& info) {
  // The tables declare five data bytes in and six out, each after its report ID byte.
  if (info.inputReportLength != kReceiverInputReportLength ||
      info.outputReportLength != kReceiverOutputReportLength)
    throw std::invalid_argument("the receiver's descriptors have reports of 6 bytes in and 7 out");
  const auto& inputIds = info.inputValueReportIds;
  const bool inputHasOurId = std::find(inputIds.begin(), inputIds.end(), kDeviceReportId) != inputIds.end();
  std::vector<std::uint8_t> d = inputHasOurId ? test::kReceiver : test::kReceiverInputUnderAnotherId;
  Put16(d, kUsagePageLow, info.usagePage);
  Put16(d, kUsageLow, info.usage);
  return d;
}

std::vector<std::uint8_t> BootMouseDescriptor() {
  return test::kBootMouse;
}

}  // namespace korvane::kernel
