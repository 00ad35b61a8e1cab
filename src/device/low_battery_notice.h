#pragma once

#include <chrono>
#include <optional>

#include "device/battery_limits.h"

namespace korvane {

// Decides when the low-battery notice is given: once when the level the mouse reports falls to
// or below the warning level of the profile in use, by the gauge's own rule, and not again until
// the mouse has been seen charging or back above the level. A level that is first low while the
// window is open is not told: the gauge shows it. A mouse whose level wavers around the warning
// level is told at most once per quiet period, however often it comes back above it.
//
// Only what the battery monitor takes as the mouse's state comes in here: levels after accepted
// readings, and charging. Readings outside the valid range (a sleeping mouse's among them) never
// reach it, so they can neither give nor re-arm a notice.
class LowBatteryNotice {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr std::chrono::minutes kQuietPeriod{30};

  struct Reading {
    int level = -1;              // the smoothed level after an accepted reading
    int thresholdPercent = 0;    // the gauge's warning threshold of the profile in use
    BatteryLimits limits;        // the gauge's minimum and maximum
    bool windowVisible = false;  // the window (and its gauge) is on the screen
    Clock::time_point now;
  };

  // Switched off, nothing is told; what is seen meanwhile still counts (a level that fell while
  // it was off is not told when it is switched on again).
  void SetEnabled(bool enabled) { enabled_ = enabled; }
  bool Enabled() const { return enabled_; }

  // After an accepted reading: true when the notice is to be given now.
  bool OnReading(const Reading& reading);
  // The mouse reports that it is charging.
  void OnCharging();

  // The gauge's rule: the level is low when its percentage of the gauge, rounded up as the gauge
  // draws it, is at or below the threshold.
  static bool IsLow(int level, int thresholdPercent, const BatteryLimits& limits);
  // The percentage the gauge shows (rounded down), for the notice's text.
  static int ShownPercent(int level, const BatteryLimits& limits);

 private:
  bool enabled_ = true;
  bool armed_ = true;
  bool reArmedByLevel_ = false;  // armed again by a level above the threshold, not by charging
  std::optional<Clock::time_point> lastNotice_;
};

}  // namespace korvane
