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

BatteryMonitor::BatteryMonitor(EventLoop& loop, BatteryView& view,
                               std::function<std::uint8_t()> batteryLowLevel)
    : view_(view),
      batteryLowLevel_(std::move(batteryLowLevel)),
      chargerTimer_(loop, kChargerInterval, [this] { OnChargerTimer(); }) {}

void BatteryMonitor::SetValidRange(int validMin, int validMax) {
  validMin_ = validMin;
  validMax_ = validMax;
}

void BatteryMonitor::HandleBatteryReport(std::span<const std::uint8_t> data) {
  if (data.size() < 2) return;
  const std::uint8_t reading = data[1];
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
  if (Charging() == on) return;
  frame_ = 1;
  chargerTimer_.SetEnabled(on);
}

void BatteryMonitor::OnChargerTimer() {
  if (!Charging()) return;
  ++ticksSinceCharging_;
  if (ticksSinceCharging_ > kChargingTimeout / chargerTimer_.Interval() + 1) {
    chargerTimer_.SetEnabled(false);
    ticksSinceCharging_ = 0;
    ResetBatteryAverage();
  } else {
    frame_ = frame_ % kFrameCount + 1;
  }
  ShowBattery();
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
  view_.ShowBattery({BatteryLowThresholdPercent(batteryLowLevel_()), level_, BatteryImageName()});
}

}  // namespace korvane
