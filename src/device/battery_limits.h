#pragma once

#include <cstdint>

namespace korvane {

// Battery readings of an empty and of a full battery, in the unit of the mouse's readings.
struct BatteryLimits {
  int emptyRaw = 100;
  int fullRaw = 255;
  friend bool operator==(const BatteryLimits&, const BatteryLimits&) = default;
};

// The voltages are in units of 10 mV; detectPercent of the battery voltage reaches the mouse's
// 8-bit input of 1.8 V full scale. Each limit is truncated and clamped to 0..255, and the full
// limit is never below the empty one.
BatteryLimits ComputeBatteryLimits(std::int32_t minVol, std::int32_t maxVol, std::int32_t detectPercent);

// The gauge's warning threshold in percent for the profile's BatteryLowLevel 0..5 (above 5 as 5).
int BatteryLowThresholdPercent(std::uint8_t batteryLowLevel);

}  // namespace korvane
