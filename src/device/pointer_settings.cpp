#include "device/pointer_settings.h"

namespace korvane {
namespace {

constexpr int kMinPointerSpeed = 1;
constexpr int kMaxPointerSpeed = 20;
constexpr int kMinWheelLines = 1;
constexpr int kMaxWheelLines = 10;

void ApplyEnhancedPrecision(const TProfileRecord& profile, PointerSystem& system) {
  const auto mouse = system.GetMouse();
  if (!mouse) return;
  const bool wanted = profile.EnhancePrecision != 0;
  if ((mouse->acceleration != 0) == wanted) return;
  MouseParameters changed = *mouse;
  changed.acceleration = wanted ? 1 : 0;
  system.SetMouse(changed);
}

void ApplyPointerSpeed(const TProfileRecord& profile, PointerSystem& system) {
  const int speed = profile.PointerSpeed.Get();
  if (speed < kMinPointerSpeed || speed > kMaxPointerSpeed) return;
  const auto current = system.GetMouseSpeed();
  if (current && *current != speed) system.SetMouseSpeed(speed);
}

void ApplyWheelLines(const TProfileRecord& profile, PointerSystem& system) {
  const int lines = profile.WheelLines.Get();
  if (lines < kMinWheelLines || lines > kMaxWheelLines) return;
  const auto current = system.GetWheelScrollLines();
  if (current && *current != lines) system.SetWheelScrollLines(lines);
}

bool ApplyTrails(const TProfileRecord& profile, PointerSystem& system) {
  const auto current = system.GetMouseTrails();
  if (!current) return false;
  const bool on = profile.TrailsOn != 0;
  // The stored length counts the trail images besides the pointer itself.
  const long long wantedCount = static_cast<long long>(profile.TrailLength.Get()) + 1;
  if ((*current > 1) == on && *current == wantedCount) return true;
  return system.SetMouseTrails(on ? static_cast<int>(wantedCount) : 0);
}

}  // namespace

bool ApplyPointerSettings(const TProfileRecord& profile, PointerSystem& system) {
  ApplyEnhancedPrecision(profile, system);
  ApplyPointerSpeed(profile, system);
  ApplyWheelLines(profile, system);
  return ApplyTrails(profile, system);
}

}  // namespace korvane
