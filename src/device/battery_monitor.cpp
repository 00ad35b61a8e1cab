#include "device/battery_monitor.h"

#include <numeric>

namespace korvane {
namespace {

constexpr std::uint8_t kChargingReading = 0;
constexpr std::uint8_t kFullReading = 255;
constexpr int kFrameCount = 7;
// Without a charging report for this long the animation ends.
constexpr std::chrono::milliseconds kChargingTimeout{2000};

constexpr std::array<const char*, 8> kBatteryImages = {
    "BatteryStateNone.bmp", "BatteryState0.bmp", "BatteryState1.bmp", "BatteryState2.bmp",
    "BatteryState3.bmp",    "BatteryState4.bmp", "BatteryState5.bmp", "BatteryState6.bmp",
};

}  // namespace

std::chrono::milliseconds BatteryMonitor::SteadyMilliseconds() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
      std::chrono::steady_clock::now().time_since_epoch());
}

BatteryMonitor::BatteryMonitor(EventLoop& loop, BatteryView& view,
                               std::function<std::uint8_t()> batteryLowLevel, Clock clock)
    : view_(view),
      batteryLowLevel_(std::move(batteryLowLevel)),
      clock_(clock ? std::move(clock) : Clock(SteadyMilliseconds)),
      chargerTimer_(loop, kChargerInterval, [this] { OnChargerTimer(); }) {}

void BatteryMonitor::SetValidRange(int validMin, int validMax) {
  validMin_ = validMin;
  validMax_ = validMax;
}

void BatteryMonitor::HandleBatteryReport(std::span<const std::uint8_t> data) {
  if (data.size() < 2) return;
  const std::uint8_t reading = data[1];
  CatchUpHiddenTicks();
  if (reading == kChargingReading) {
    SetChargerAnimation(true);
    if (taken_) taken_(Taken::Charging);
  } else if (reading == kFullReading && Charging()) {
    SetChargerAnimation(false);
    ResetBatteryAverage();
    level_ = limits_.fullRaw;
    ShowBattery();
  } else if (validMin_ <= reading && reading <= validMax_) {
    AddReading(reading);
    ShowBattery();
    if (taken_) taken_(Taken::Reading);
  }
}

void BatteryMonitor::AddReading(std::uint8_t reading) {
  if (history_.size() == kHistorySize) history_.pop_front();
  history_.push_back(reading);
  const int sum = std::accumulate(history_.begin(), history_.end(), 0);
  level_ = sum / static_cast<int>(history_.size());
}

void BatteryMonitor::ResetBatteryAverage() {
  level_ = -1;
  history_.clear();
}

void BatteryMonitor::SetChargerAnimation(bool on) {
  ticksSinceCharging_ = 0;
  if (charging_ == on) return;
  frame_ = 1;
  charging_ = on;
  lastTick_ = clock_();
  UpdateTimer();
}

void BatteryMonitor::UpdateTimer() {
  chargerTimer_.SetEnabled(charging_ && viewShown_);
}

void BatteryMonitor::OnChargerTimer() {
  if (!charging_) return;
  lastTick_ = clock_();
  Tick();
  ShowBattery();
}

void BatteryMonitor::Tick() {
  ++ticksSinceCharging_;
  if (ticksSinceCharging_ > kChargingTimeout / chargerTimer_.Interval() + 1) {
    charging_ = false;
    UpdateTimer();
    ticksSinceCharging_ = 0;
    ResetBatteryAverage();
  } else {
    frame_ = frame_ % kFrameCount + 1;
  }
}

void BatteryMonitor::CatchUpHiddenTicks() {
  if (viewShown_ || !charging_) return;
  const std::chrono::milliseconds now = clock_();
  while (charging_ && lastTick_ + chargerTimer_.Interval() <= now) {
    lastTick_ += chargerTimer_.Interval();
    Tick();
    showPending_ = true;
  }
}

void BatteryMonitor::SetViewShown(bool shown) {
  if (viewShown_ == shown) return;
  if (shown) {
    CatchUpHiddenTicks();
    viewShown_ = true;
    // The animation goes on from here at its interval.
    lastTick_ = clock_();
    UpdateTimer();
    if (showPending_) ShowBattery();
  } else {
    viewShown_ = false;
    UpdateTimer();
  }
}

std::string BatteryMonitor::BatteryImageName() const {
  std::size_t index = 0;
  if (Charging()) {
    index = static_cast<std::size_t>(frame_);
  } else if (level_ < 0) {
    index = 0;
  } else if (level_ <= limits_.emptyRaw) {
    index = 1;
  } else if (level_ >= limits_.fullRaw) {
    index = 7;
  } else {
    const float q = static_cast<float>(level_ - limits_.emptyRaw) /
                    static_cast<float>(limits_.fullRaw - limits_.emptyRaw);
    index = 7;
    for (std::size_t k = 1; k <= 6; ++k) {
      if (static_cast<float>(k) / 7.0f > q) {
        index = k;
        break;
      }
    }
  }
  return kBatteryImages[index < kBatteryImages.size() ? index : 0];
}

void BatteryMonitor::ShowBattery() {
  if (!viewShown_) {
    showPending_ = true;
    return;
  }
  showPending_ = false;
  view_.ShowBattery({BatteryLowThresholdPercent(batteryLowLevel_()), level_, BatteryImageName()});
}

}  // namespace korvane
