#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <span>
#include <string>

#include "device/battery_limits.h"
#include "platform/event_loop.h"
#include "platform/timer.h"

namespace korvane {

// What the main window's frame shows of the battery.
struct BatteryDisplay {
  int lowThresholdPercent = 0;  // the gauge's warning threshold
  int level = -1;               // smoothed reading, -1 unknown
  std::string imageName;        // one of the eight battery pictures of the skin folder
};

// The main window's frame implements this (and does nothing while it has no frame skin).
class BatteryView {
 public:
  virtual ~BatteryView() = default;
  virtual void ShowBattery(const BatteryDisplay& display) = 0;
};

// Turns the mouse's battery reports into a smoothed level, a charging animation and the full
// charge, and shows them.
//
// While the view is hidden the monitor keeps its state but shows nothing and runs no timer, so a
// window in the tray wakes only for the mouse's own reports: the charger ticks it missed are
// counted from the clock when the next report arrives or the view is shown again, and the view
// then shows what it would have shown had it stayed visible.
class BatteryMonitor {
 public:
  static constexpr std::chrono::milliseconds kChargerInterval{750};
  static constexpr std::size_t kHistorySize = 16;
  // A monotonic clock; the monitor only compares its readings.
  using Clock = std::function<std::chrono::milliseconds()>;

  // batteryLowLevel gives the BatteryLowLevel of the profile shown for editing; an empty clock is
  // the steady clock.
  BatteryMonitor(EventLoop& loop, BatteryView& view, std::function<std::uint8_t()> batteryLowLevel,
                 Clock clock = SteadyMilliseconds);

  void SetLimits(const BatteryLimits& limits) { limits_ = limits; }
  const BatteryLimits& Limits() const { return limits_; }
  // BatteryValidMin and BatteryValidMax of the settings.
  void SetValidRange(int validMin, int validMax);

  // What the monitor took from a report, for whoever acts on the battery beyond the gauge: a
  // charging report, or a reading it accepted (the level is updated). Readings it drops are not
  // told.
  enum class Taken { Charging, Reading };
  void SetTakenObserver(std::function<void(Taken)> observer) { taken_ = std::move(observer); }

  // The data bytes of a battery report (byte 0 is 0x75, byte 1 the reading).
  void HandleBatteryReport(std::span<const std::uint8_t> data);
  void ResetBatteryAverage();
  void SetChargerAnimation(bool on);
  // One tick of the charger timer; does nothing while the animation is off.
  void OnChargerTimer();

  std::string BatteryImageName() const;
  void ShowBattery();
  // The view was shown or hidden. Showing brings the state up to the clock and shows it if it
  // changed while hidden.
  void SetViewShown(bool shown);

  int Level() const { return level_; }
  bool Charging() const { return charging_; }
  int Frame() const { return frame_; }

 private:
  static std::chrono::milliseconds SteadyMilliseconds();
  void AddReading(std::uint8_t reading);
  void Tick();
  void CatchUpHiddenTicks();
  void UpdateTimer();

  BatteryView& view_;
  std::function<std::uint8_t()> batteryLowLevel_;
  std::function<void(Taken)> taken_;
  Clock clock_;
  BatteryLimits limits_;
  int validMin_ = 0;
  int validMax_ = 249;
  int level_ = -1;
  std::deque<std::uint16_t> history_;
  Timer chargerTimer_;
  int frame_ = 1;
  int ticksSinceCharging_ = 0;
  bool charging_ = false;
  bool viewShown_ = true;
  bool showPending_ = false;              // something changed while the view was hidden
  std::chrono::milliseconds lastTick_{};  // the clock at the last charger tick (or its start)
};

}  // namespace korvane
