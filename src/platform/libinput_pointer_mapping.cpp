#include "platform/libinput_pointer_mapping.h"

#include <algorithm>
#include <cmath>

#include "platform/pointer_system.h"

namespace korvane {
namespace {

constexpr int kSlowest = kSlowestPointerSpeed;
constexpr int kMiddle = kMiddlePointerSpeed;
constexpr int kFastest = kFastestPointerSpeed;

constexpr std::size_t kAdaptive = 0;
constexpr std::size_t kFlat = 1;

}  // namespace

double AccelSpeedOfPointerSpeed(int pointerSpeed) {
  const int speed = std::clamp(pointerSpeed, kSlowest, kFastest);
  const int below = kMiddle - kSlowest;
  const int above = kFastest - kMiddle;
  return speed <= kMiddle ? static_cast<double>(speed - kMiddle) / below
                          : static_cast<double>(speed - kMiddle) / above;
}

int PointerSpeedOfAccelSpeed(double accelSpeed) {
  if (std::isnan(accelSpeed)) return kMiddle;
  const double a = std::clamp(accelSpeed, -1.0, 1.0);
  const double span = a <= 0 ? kMiddle - kSlowest : kFastest - kMiddle;
  return static_cast<int>(std::lround(kMiddle + a * span));
}

bool AccelerationOfProfileFlags(std::span<const std::uint8_t> flags) {
  return flags.size() > kAdaptive && flags[kAdaptive] != 0;
}

std::vector<std::uint8_t> ProfileFlagsOfAcceleration(bool accelerated, std::size_t count) {
  if (count <= kFlat) return {};
  std::vector<std::uint8_t> flags(count, 0);
  flags[accelerated ? kAdaptive : kFlat] = 1;
  return flags;
}

}  // namespace korvane
