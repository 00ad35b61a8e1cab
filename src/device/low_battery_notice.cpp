/*
 * Turns accepted battery levels into a yes or no for giving a notice. A low level uses up the
 * armed state whether or not the notice is given; a level above the threshold or charging restores
 * it. Both percentages come from one gauge calculation and differ only in rounding.
 */
#include "device/low_battery_notice.h"

#include <algorithm>

namespace korvane {
namespace {

int GaugePercent(int level, const BatteryLimits& limits, bool roundUp) {
  const long long range = std::max(1, limits.fullRaw - limits.emptyRaw);
  const long long value = std::clamp(level, limits.emptyRaw, std::max(limits.emptyRaw, limits.fullRaw));
  // With limits 0 and 200, level 41 gives 20 rounded down but 21 rounded up, so at threshold 20 it
  // is not low yet.
  const long long percent = ((value - limits.emptyRaw) * 100 + (roundUp ? range - 1 : 0)) / range;
  return static_cast<int>(std::clamp<long long>(percent, 0, 100));
}

}  // namespace

bool LowBatteryNotice::IsLow(int level, int thresholdPercent, const BatteryLimits& limits) {
  return level >= 0 && GaugePercent(level, limits, true) <= thresholdPercent;
}

int LowBatteryNotice::ShownPercent(int level, const BatteryLimits& limits) {
  return GaugePercent(level, limits, false);
}

bool LowBatteryNotice::OnReading(const Reading& reading) {
  if (reading.level < 0) return false;
  if (!IsLow(reading.level, reading.thresholdPercent, reading.limits)) {
    if (!armed_) reArmedByLevel_ = true;
    armed_ = true;
    return false;
  }
  if (!armed_) return false;
  armed_ = false;
  // Only re-arming by level is held to the quiet period; charging clears that flag, so the next
  // low level may be told at once.
  const bool quiet = reArmedByLevel_ && lastNotice_ && reading.now - *lastNotice_ < kQuietPeriod;
  reArmedByLevel_ = false;
  if (!enabled_ || reading.windowVisible || quiet) return false;
  lastNotice_ = reading.now;
  return true;
}

void LowBatteryNotice::OnCharging() {
  armed_ = true;
  reArmedByLevel_ = false;
}

}  // namespace korvane
