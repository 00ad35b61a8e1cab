/*
 * Brings the system's pointer settings into line with a profile, one setting at a time. Each step
 * takes the profile's value brought into range, reads what the system has, and skips the write
 * when its own test finds the two alike. The steps do not depend on each other: one that fails or
 * is lacking does not stop the next, and its outcome goes into the report. The short form runs the
 * same steps and judges by the trails alone.
 */
#include "device/pointer_settings.h"

#include "profile/field_ranges.h"

namespace korvane {
namespace {

// The value applied for a stored one: the value the ADV page shows (the nearest in range).
int InRange(const FieldRange& range, const LittleEndian<std::int32_t>& stored) {
  return static_cast<int>(range.InRange(stored.Get()));
}

PointerOutcome SetOutcome(bool taken) {
  return taken ? PointerOutcome::Applied : PointerOutcome::Failed;
}

PointerOutcome ApplyEnhancedPrecision(const TProfileRecord& profile, PointerSystem& system) {
  const auto mouse = system.GetMouse();
  if (!mouse) return PointerOutcome::Lacking;
  const bool wanted = kFlagRange.InRange(profile.EnhancePrecision) != 0;
  // Compared as on or off, so a system acceleration of 2 already counts as on and is not rewritten
  // to 1.
  if ((mouse->acceleration != 0) == wanted) return PointerOutcome::Unchanged;
  // The copy carries the other mouse parameters back as they were read, since SetMouse takes them
  // all together.
  MouseParameters changed = *mouse;
  changed.acceleration = wanted ? 1 : 0;
  return SetOutcome(system.SetMouse(changed));
}

PointerOutcome ApplyPointerSpeed(const TProfileRecord& profile, PointerSystem& system) {
  const int speed = InRange(kPointerSpeedRange, profile.PointerSpeed);
  const auto current = system.GetMouseSpeed();
  if (!current) return PointerOutcome::Lacking;
  if (*current == speed) return PointerOutcome::Unchanged;
  return SetOutcome(system.SetMouseSpeed(speed));
}

PointerOutcome ApplyWheelLines(const TProfileRecord& profile, PointerSystem& system) {
  const int lines = InRange(kWheelLinesRange, profile.WheelLines);
  const auto current = system.GetWheelScrollLines();
  if (!current) return PointerOutcome::Lacking;
  if (*current == lines) return PointerOutcome::Unchanged;
  return SetOutcome(system.SetWheelScrollLines(lines));
}

PointerOutcome ApplyTrails(const TProfileRecord& profile, PointerSystem& system) {
  const auto current = system.GetMouseTrails();
  if (!current) return PointerOutcome::Lacking;
  const bool on = kFlagRange.InRange(profile.TrailsOn) != 0;
  // The stored length counts the trail images besides the pointer itself.
  const long long wantedCount = InRange(kTrailLengthRange, profile.TrailLength) + 1;
  if ((*current > 1) == on && *current == wantedCount) return PointerOutcome::Unchanged;
  // Off is written as 0. On is written as the ranged length plus one for the pointer, so a length
  // of 5 writes 6.
  return SetOutcome(system.SetMouseTrails(on ? static_cast<int>(wantedCount) : 0));
}

}  // namespace

std::string_view PointerSettingName(PointerSetting setting) {
  switch (setting) {
    case PointerSetting::EnhancedPrecision:
      return "enhanced pointer precision";
    case PointerSetting::PointerSpeed:
      return "pointer speed";
    case PointerSetting::WheelLines:
      return "wheel lines";
    case PointerSetting::Trails:
      return "pointer trails";
    case PointerSetting::DoubleClickTime:
      return "double-click time";
    case PointerSetting::WheelOnePage:
      return "one page per wheel notch";
  }
  // Reached only by a value outside the enumeration; the name is then empty.
  return {};
}

PointerApplyReport ApplyPointerSettingsReported(const TProfileRecord& profile, PointerSystem& system) {
  PointerApplyReport report;
  report.Of(PointerSetting::EnhancedPrecision) = ApplyEnhancedPrecision(profile, system);
  report.Of(PointerSetting::PointerSpeed) = ApplyPointerSpeed(profile, system);
  report.Of(PointerSetting::WheelLines) = ApplyWheelLines(profile, system);
  report.Of(PointerSetting::Trails) = ApplyTrails(profile, system);
  // Double-click time and one page per notch stay in the profile: no system gets them.
  return report;
}

bool ApplyPointerSettings(const TProfileRecord& profile, PointerSystem& system) {
  const PointerOutcome trails = ApplyPointerSettingsReported(profile, system).Of(PointerSetting::Trails);
  // A lacking trails setting gives false just as a refused one does. Failures of the other
  // settings do not show here; callers that need them use the reported form.
  return trails == PointerOutcome::Applied || trails == PointerOutcome::Unchanged;
}

}  // namespace korvane
