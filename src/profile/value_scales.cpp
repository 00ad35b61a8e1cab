#include "profile/value_scales.h"

#include <algorithm>
#include <array>

#include "profile/field_ranges.h"

namespace korvane {
namespace {

constexpr auto kFullLevel = static_cast<std::uint8_t>(kColorLevelRange.Max());
constexpr int kFullComponent = 255;

// The report-rate options in their order on the page.
constexpr std::array<std::uint8_t, 4> kReportRateCodes = {1, 2, 4, 8};

constexpr auto kShortestDoubleClick = static_cast<int>(kDoubleClickTimeRange.Min());
constexpr auto kLongestDoubleClick = static_cast<int>(kDoubleClickTimeRange.Max());
constexpr int kDoubleClickPerStep = 70;

}  // namespace

std::uint8_t ComponentOfLevel(std::uint8_t level) {
  const int l = std::min(level, kFullLevel);
  return static_cast<std::uint8_t>((l * kFullComponent + 4) / kFullLevel);
}

std::uint8_t LevelOfComponent(std::uint8_t component) {
  // Truncated as every stored colour was written so far: levels 1, 4 and 7 shown and read back
  // come back one lower (28 -> 0.988 -> 0), so the page stores nothing for an unchanged colour.
  return static_cast<std::uint8_t>(static_cast<double>(component) * kFullLevel / kFullComponent);
}

std::uint32_t DisplayColorOf(const Rgb9& color) {
  return static_cast<std::uint32_t>(ComponentOfLevel(color.Red)) |
         static_cast<std::uint32_t>(ComponentOfLevel(color.Green)) << 8 |
         static_cast<std::uint32_t>(ComponentOfLevel(color.Blue)) << 16;
}

Rgb9 StoredColorOf(std::uint32_t displayColor) {
  return {LevelOfComponent(static_cast<std::uint8_t>(displayColor & 0xFF)),
          LevelOfComponent(static_cast<std::uint8_t>(displayColor >> 8 & 0xFF)),
          LevelOfComponent(static_cast<std::uint8_t>(displayColor >> 16 & 0xFF))};
}

Rgb9 StoredColorAfterEdit(const Rgb9& stored, std::uint32_t displayColor) {
  const auto edited = [displayColor](std::uint8_t level, int shift) {
    const auto chosen = static_cast<std::uint8_t>(displayColor >> shift & 0xFF);
    return chosen == ComponentOfLevel(level) ? level : LevelOfComponent(chosen);
  };
  return {edited(stored.Red, 0), edited(stored.Green, 8), edited(stored.Blue, 16)};
}

std::uint8_t ShownDpiIndex(std::uint8_t dpiIndex) {
  return static_cast<std::uint8_t>(kDpiIndexRange.InRange(dpiIndex));
}

std::size_t ShownActiveDpiLevel(std::uint8_t activeDpiLevel) {
  return static_cast<std::size_t>(kDpiLevelRange.InRange(activeDpiLevel));
}

int ReportRateOption(std::uint8_t reportRate) {
  const auto shown = static_cast<std::uint8_t>(kReportRateRange.InRange(reportRate));
  return static_cast<int>(std::find(kReportRateCodes.begin(), kReportRateCodes.end(), shown) -
                          kReportRateCodes.begin());
}

std::optional<std::uint8_t> ReportRateOfOption(int option) {
  if (option < 0 || option >= static_cast<int>(kReportRateCodes.size())) return std::nullopt;
  return kReportRateCodes[static_cast<std::size_t>(option)];
}

int PointerSpeedOfStep(int step) {
  if (step <= kPointerStepMin) return kSlowestPointerSpeed;
  if (step >= kPointerStepMax) return kFastestPointerSpeed;
  return 2 * step + kMiddlePointerSpeed;
}

int PointerStepOfSpeed(int pointerSpeed) {
  if (pointerSpeed <= kSlowestPointerSpeed) return kPointerStepMin;
  if (pointerSpeed >= kFastestPointerSpeed) return kPointerStepMax;
  // C++ division truncates toward zero: 11 and 9 both give step 0.
  return (pointerSpeed - kMiddlePointerSpeed) / 2;
}

int DoubleClickTimeOfStep(int step) {
  if (step <= kDoubleClickStepMin) return kShortestDoubleClick;
  if (step >= kDoubleClickStepMax) return kLongestDoubleClick;
  return kDoubleClickPerStep * step + kShortestDoubleClick;
}

int DoubleClickStepOfTime(int milliseconds) {
  if (milliseconds <= kShortestDoubleClick) return kDoubleClickStepMin;
  if (milliseconds >= kLongestDoubleClick) return kDoubleClickStepMax;
  return (milliseconds - kShortestDoubleClick) / kDoubleClickPerStep;
}

std::optional<int> WheelLinesAfterStep(int lines, int direction) {
  if (direction > 0 && lines < kWheelLinesMax) return lines + 1;
  if (direction < 0 && lines > kWheelLinesMin) return lines - 1;
  return std::nullopt;
}

}  // namespace korvane
