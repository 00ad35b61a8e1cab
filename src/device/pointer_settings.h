#pragma once

#include <array>
#include <string_view>

#include "platform/pointer_system.h"
#include "profile/profile_record.h"

namespace korvane {

// What became of one pointer setting of a profile when it was applied.
enum class PointerOutcome {
  Applied,    // the system had another value and took the profile's
  Unchanged,  // the system already had the profile's value
  Failed,     // the system refused the profile's value
  Lacking,    // the system has no such setting (or cannot tell its value): kept in the profile only
};

// The pointer settings of a profile, in the order they are applied; DoubleClickTime and
// WheelOnePage are never applied, on any system.
enum class PointerSetting {
  EnhancedPrecision,
  PointerSpeed,
  WheelLines,
  Trails,
  DoubleClickTime,
  WheelOnePage
};
inline constexpr std::size_t kPointerSettingCount = 6;

// Where the pointer settings of an upload go.
enum class PointerDesktop {
  Simulated,  // --simulate: held in memory, the desktop is left alone
  X11,        // the X server's
  NoDisplay,  // no X display: not applied
  Wayland,    // a Wayland session: not applied
};

struct PointerApplyReport {
  std::array<PointerOutcome, kPointerSettingCount> outcomes{PointerOutcome::Lacking, PointerOutcome::Lacking,
                                                            PointerOutcome::Lacking, PointerOutcome::Lacking,
                                                            PointerOutcome::Lacking, PointerOutcome::Lacking};

  PointerOutcome Of(PointerSetting setting) const { return outcomes[static_cast<std::size_t>(setting)]; }
  PointerOutcome& Of(PointerSetting setting) { return outcomes[static_cast<std::size_t>(setting)]; }
};

// How the command-line tool names a setting ("pointer speed", "pointer trails", ...).
std::string_view PointerSettingName(PointerSetting setting);

// Writes the profile's pointer settings (enhanced precision, pointer speed 1..20, wheel lines
// 1..10, trails) into the system, each only when it differs from what the system has; a value the
// system cannot read is left alone. Says what became of each.
PointerApplyReport ApplyPointerSettingsReported(const TProfileRecord& profile, PointerSystem& system);

// The same; the result is that of the trails: true when they needed no change or were set.
bool ApplyPointerSettings(const TProfileRecord& profile, PointerSystem& system);

}  // namespace korvane
