#pragma once

#include <cstdint>

#include "device/hid_backend.h"

namespace korvane {

// The USB ids of the receiver, from the settings.
struct ReceiverIds {
  std::int32_t vendorId = 0;
  std::int32_t productId = 0;
};

constexpr std::uint16_t kReceiverUsagePage = 0xF1F2;
constexpr std::uint16_t kReceiverUsage = 0xF1F2;
constexpr std::size_t kReceiverInputReportLength = 6;
constexpr std::size_t kReceiverOutputReportLength = 7;

bool HasReceiverIds(const HidDeviceInfo& device, const ReceiverIds& ids);

// The receiver's vendor interface: the configured ids, the vendor usage page and usage, 6-byte
// input and 7-byte output reports, and report ID 5 among the value fields of both the input and
// the output reports. A device listed by a backend is present, which the rule also asks for.
bool IsOurDevice(const HidDeviceInfo& device, const ReceiverIds& ids);

}  // namespace korvane
