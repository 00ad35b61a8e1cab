#include "device/battery_limits.h"

#include <algorithm>

namespace korvane {
namespace {

int RawReading(std::int32_t volts10mV, std::int32_t detectPercent) {
  // In double precision, so extreme settings neither overflow nor lose the truncation.
  const double reading = static_cast<double>(volts10mV) * detectPercent * 0.0001 * 255 / 1.8;
  return static_cast<int>(std::clamp(reading, 0.0, 255.0));
}

}  // namespace

BatteryLimits ComputeBatteryLimits(std::int32_t minVol, std::int32_t maxVol, std::int32_t detectPercent) {
  BatteryLimits limits{RawReading(minVol, detectPercent), RawReading(maxVol, detectPercent)};
  limits.fullRaw = std::max(limits.fullRaw, limits.emptyRaw);
  return limits;
}

int BatteryLowThresholdPercent(std::uint8_t batteryLowLevel) {
  return (std::min<int>(batteryLowLevel, 5) * 30 + 30) / 6;
}

}  // namespace korvane
