#pragma once

#include <cstdint>
#include <optional>

#include "profile/field_ranges.h"
#include "profile/profile_record.h"

namespace korvane {

// How the pages show stored profile values and turn what the user set back into them. Every
// conversion is total: whatever a profile file holds, the result stays in the range of its
// target.

// --- colours ---------------------------------------------------------------------------------
// A 0..255 component from a stored 0..9 level (9 -> 255, 5 -> 142, 1 -> 28). Levels above 9 count
// as 9.
std::uint8_t ComponentOfLevel(std::uint8_t level);
// A stored level from a 0..255 component, truncated (255 -> 9, 142 -> 5, 28 -> 0).
std::uint8_t LevelOfComponent(std::uint8_t component);
// The screen colour of a stored colour, as 0x00BBGGRR (red in the low byte).
std::uint32_t DisplayColorOf(const Rgb9& color);
// The stored colour of a screen colour 0x00BBGGRR; the top byte is ignored.
Rgb9 StoredColorOf(std::uint32_t displayColor);
// The stored colour after the user chose displayColor for a colour that was stored: only the
// components the user changed (those that differ from how the stored colour is shown) are
// converted, the others keep their stored level, so an untouched 4 does not become 3 on the way.
Rgb9 StoredColorAfterEdit(const Rgb9& stored, std::uint32_t displayColor);

// --- DPI levels ------------------------------------------------------------------------------
// The DpiIndex the mouse actually gets for a stored one: the upload sends the last DPI value for
// any index beyond the table, so that is what the page shows too.
std::uint8_t ShownDpiIndex(std::uint8_t dpiIndex);
// The DPI level in use as the mouse takes it (a stored level beyond 5 is level 5).
std::size_t ShownActiveDpiLevel(std::uint8_t activeDpiLevel);

// --- report rate -----------------------------------------------------------------------------
// The report-rate option (0 "125Hz", 1 "250Hz", 2 "500Hz", 3 "1000Hz") marked for a stored code:
// any code the mouse does not know marks "500Hz".
int ReportRateOption(std::uint8_t reportRate);
// The code an option stands for; nothing for an option outside 0..3.
std::optional<std::uint8_t> ReportRateOfOption(int option);

// --- pointer speed: steps -5..5 for the stored 1..20 ---------------------------------------
constexpr int kPointerStepMin = -5;
constexpr int kPointerStepMax = 5;
int PointerSpeedOfStep(int step);
int PointerStepOfSpeed(int pointerSpeed);

// --- double-click time: steps 0..10 for 200..900 ms ------------------------------------------
constexpr int kDoubleClickStepMin = 0;
constexpr int kDoubleClickStepMax = 10;
int DoubleClickTimeOfStep(int step);
int DoubleClickStepOfTime(int milliseconds);

// --- wheel lines -----------------------------------------------------------------------------
constexpr auto kWheelLinesMin = static_cast<int>(kWheelLinesRange.Min());
constexpr auto kWheelLinesMax = static_cast<int>(kWheelLinesRange.Max());
// Lines after one press of the up (+1) or down (-1) button; unchanged at the end of the range.
std::optional<int> WheelLinesAfterStep(int lines, int direction);

}  // namespace korvane
