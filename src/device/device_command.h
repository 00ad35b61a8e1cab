#pragma once

#include <array>
#include <cstdint>

namespace korvane {

// A device command: a code and five argument bytes, sent in an output report with report ID 5
// and acknowledged by an input report whose first data byte echoes the code.
using DeviceCommand = std::array<std::uint8_t, 6>;

constexpr std::uint8_t kDeviceReportId = 5;
// Input reports carry five data bytes after the report ID.
constexpr std::size_t kInputDataSize = 5;

// Command codes of the receiver, and the first data byte of a battery report.
namespace device_code {
constexpr std::uint8_t kSetDpiLevel = 0xB2;
constexpr std::uint8_t kSetRateAndLight = 0x31;
constexpr std::uint8_t kSetButtonKey = 0x53;
constexpr std::uint8_t kWriteButtonData = 0x51;
constexpr std::uint8_t kEndButtonData = 0x52;
constexpr std::uint8_t kBatteryReport = 0x75;
}  // namespace device_code

// The mouse needs a moment after these commands before it takes the next one.
constexpr bool NeedsSettlePause(std::uint8_t code) {
  return code == device_code::kSetRateAndLight || code == device_code::kEndButtonData ||
         code == device_code::kSetButtonKey;
}

}  // namespace korvane
