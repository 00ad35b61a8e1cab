// The scales between stored profile values and what the pages show.
#include "profile/value_scales.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <tuple>

namespace korvane {
namespace {

// Checks the conversions between the small codes a profile stores and the values its pages show:
// colour levels, DPI indexes, report rates, pointer speed, double-click time and wheel lines. Most
// suites run IntCase rows through TEST_P, and CaseName turns each row into its test's name; colour
// edits have a row type of their own. The two directions have separate tables and are not exact
// inverses, as several stored values can share one shown value and a colour level can drop on the
// way back.
struct IntCase {
  int in;
  int out;
};

// googletest takes only letters, digits and underscores in these names, so the minus sign is
// spelled out: {-4, 2} becomes minus4_to_2. Names must be unique within a suite, so a row may not
// be listed twice.
std::string CaseName(int in, int out) {
  auto num = [](int v) { return v < 0 ? "minus" + std::to_string(-v) : std::to_string(v); };
  return num(in) + "_to_" + num(out);
}

std::string IntCaseName(const testing::TestParamInfo<IntCase>& info) {
  return CaseName(info.param.in, info.param.out);
}

class ComponentOfLevelTest : public testing::TestWithParam<IntCase> {};
TEST_P(ComponentOfLevelTest, Shows) {
  EXPECT_EQ(ComponentOfLevel(static_cast<std::uint8_t>(GetParam().in)), GetParam().out);
}
// The results are level * 255 / 9 rounded to nearest: 4 gives 113.3 and so 113, 5 gives 141.7 and
// so 142. Levels above 9 show as 255.
INSTANTIATE_TEST_SUITE_P(Levels, ComponentOfLevelTest,
                         testing::Values(IntCase{0, 0}, IntCase{1, 28}, IntCase{4, 113}, IntCase{5, 142},
                                         IntCase{9, 255}, IntCase{200, 255}),
                         IntCaseName);

class LevelOfComponentTest : public testing::TestWithParam<IntCase> {};
TEST_P(LevelOfComponentTest, Stores) {
  EXPECT_EQ(LevelOfComponent(static_cast<std::uint8_t>(GetParam().in)), GetParam().out);
}
INSTANTIATE_TEST_SUITE_P(Components, LevelOfComponentTest,
                         testing::Values(IntCase{0, 0}, IntCase{28, 0}, IntCase{29, 1}, IntCase{128, 4},
                                         IntCase{142, 5}, IntCase{254, 8}, IntCase{255, 9}),
                         IntCaseName);

TEST(ColorConversion, ChosenOrangeIsStoredAndShownBackRounded) {
  // 255, 128, 0 as 0x00BBGGRR.
  const Rgb9 stored = StoredColorOf(0x0080FF);
  EXPECT_EQ(stored, (Rgb9{9, 4, 0}));
  EXPECT_EQ(DisplayColorOf(stored), 0x0071FFu);  // 255, 113, 0
}

TEST(ColorConversion, TruncationLowersLevelsOneFourAndSevenOnTheWayBack) {
  // Shown as 28, 113 and 198, these read back as 0.988, 3.988 and 6.988.
  constexpr std::array<std::uint8_t, 10> kBack = {0, 0, 2, 3, 3, 5, 6, 6, 8, 9};
  // The cast makes a failure print a number; a uint8_t would be streamed as a character.
  for (std::uint8_t level = 0; level <= 9; ++level)
    EXPECT_EQ(LevelOfComponent(ComponentOfLevel(level)), kBack[level]) << int(level);
}

struct ColorEditCase {
  const char* name;
  Rgb9 stored;
  std::uint32_t chosen;  // 0x00BBGGRR
  Rgb9 expected;
};

class ColorEditTest : public testing::TestWithParam<ColorEditCase> {};
// A component equal to what its stored level is shown as keeps that level, and only a differing
// one is converted. In AllChanged the green 128 differs from the shown 113, yet converts to level
// 4 again.
TEST_P(ColorEditTest, KeepsTheComponentsTheUserLeft) {
  EXPECT_EQ(StoredColorAfterEdit(GetParam().stored, GetParam().chosen), GetParam().expected);
}
INSTANTIATE_TEST_SUITE_P(
    Edits, ColorEditTest,
    testing::Values(
        // (9,4,0) is shown as 255,113,0: blue set to 255, the 113 of green stays level 4.
        ColorEditCase{"OnlyBlueChanged", {9, 4, 0}, 0xFF71FF, {9, 4, 9}},
        // Confirmed unchanged: 1, 4 and 7 would all come back one lower if read back.
        ColorEditCase{"NothingChanged", {1, 4, 7}, 0xC6711C, {1, 4, 7}},
        ColorEditCase{"AllChanged", {1, 4, 7}, 0x0080FF, {9, 4, 0}},
        // A stored level above the scale is shown as 255; left alone it keeps its bytes.
        ColorEditCase{"OutOfScaleLeftAlone", {12, 0, 0}, 0xFF00FF, {12, 0, 9}}),
    [](const testing::TestParamInfo<ColorEditCase>& edit) { return std::string(edit.param.name); });

TEST(ColorConversion, TopByteOfAScreenColourIsIgnored) {
  EXPECT_EQ(StoredColorOf(0xFF0000FF), (Rgb9{9, 0, 0}));
}

class ShownDpiIndexTest : public testing::TestWithParam<IntCase> {};
TEST_P(ShownDpiIndexTest, StaysInTheTable) {
  EXPECT_EQ(ShownDpiIndex(static_cast<std::uint8_t>(GetParam().in)), GetParam().out);
  EXPECT_EQ(ShownActiveDpiLevel(static_cast<std::uint8_t>(GetParam().in)),
            static_cast<std::size_t>(GetParam().out));
}
INSTANTIATE_TEST_SUITE_P(Indexes, ShownDpiIndexTest,
                         testing::Values(IntCase{0, 0}, IntCase{5, 5}, IntCase{6, 5}, IntCase{255, 5}),
                         IntCaseName);

class ReportRateOptionTest : public testing::TestWithParam<IntCase> {};
TEST_P(ReportRateOptionTest, Marks) {
  EXPECT_EQ(ReportRateOption(static_cast<std::uint8_t>(GetParam().in)), GetParam().out);
}
// Codes are powers of two and the option is the exponent, so 8 is option 3. Bytes that are no such
// code mark option 2, the one of code 4.
INSTANTIATE_TEST_SUITE_P(Codes, ReportRateOptionTest,
                         testing::Values(IntCase{1, 0}, IntCase{2, 1}, IntCase{4, 2}, IntCase{8, 3},
                                         IntCase{0, 2}, IntCase{3, 2}, IntCase{255, 2}),
                         IntCaseName);

TEST(ReportRateOfOption, CodesByPositionAndNothingOutside) {
  EXPECT_EQ(ReportRateOfOption(0), 1);
  EXPECT_EQ(ReportRateOfOption(1), 2);
  EXPECT_EQ(ReportRateOfOption(2), 4);
  EXPECT_EQ(ReportRateOfOption(3), 8);
  // Unlike the opposite direction, a position outside 0 to 3 gives no value instead of a default.
  EXPECT_EQ(ReportRateOfOption(-1), std::nullopt);
  EXPECT_EQ(ReportRateOfOption(4), std::nullopt);
}

class PointerSpeedOfStepTest : public testing::TestWithParam<IntCase> {};
TEST_P(PointerSpeedOfStepTest, Stores) {
  EXPECT_EQ(PointerSpeedOfStep(GetParam().in), GetParam().out);
}
// The speed is 10 + 2 * step with the step held to -5..5; step -5 would give 0 and is stored as 1.
INSTANTIATE_TEST_SUITE_P(Steps, PointerSpeedOfStepTest,
                         testing::Values(IntCase{-9, 1}, IntCase{-5, 1}, IntCase{-4, 2}, IntCase{-1, 8},
                                         IntCase{0, 10}, IntCase{1, 12}, IntCase{4, 18}, IntCase{5, 20},
                                         IntCase{7, 20}),
                         IntCaseName);

class PointerStepOfSpeedTest : public testing::TestWithParam<IntCase> {};
TEST_P(PointerStepOfSpeedTest, Shows) {
  EXPECT_EQ(PointerStepOfSpeed(GetParam().in), GetParam().out);
}
// The step is (speed - 10) / 2 truncated toward zero, so 9 and 11 both show 0. Speed 1 is the
// exception: -4.5 would truncate to -4, but it must show -5, the step that stores it.
INSTANTIATE_TEST_SUITE_P(Speeds, PointerStepOfSpeedTest,
                         testing::Values(IntCase{-3, -5}, IntCase{1, -5}, IntCase{2, -4}, IntCase{3, -3},
                                         IntCase{9, 0}, IntCase{10, 0}, IntCase{11, 0}, IntCase{19, 4},
                                         IntCase{20, 5}, IntCase{25, 5}),
                         IntCaseName);

class DoubleClickTimeOfStepTest : public testing::TestWithParam<IntCase> {};
TEST_P(DoubleClickTimeOfStepTest, Stores) {
  EXPECT_EQ(DoubleClickTimeOfStep(GetParam().in), GetParam().out);
}
// Each step adds 70 to a base of 200: step 5 is 200 + 350 = 550. Steps outside 0 to 10 are held to
// the ends.
INSTANTIATE_TEST_SUITE_P(Steps, DoubleClickTimeOfStepTest,
                         testing::Values(IntCase{-1, 200}, IntCase{0, 200}, IntCase{1, 270}, IntCase{5, 550},
                                         IntCase{9, 830}, IntCase{10, 900}, IntCase{11, 900}),
                         IntCaseName);

class DoubleClickStepOfTimeTest : public testing::TestWithParam<IntCase> {};
TEST_P(DoubleClickStepOfTimeTest, Shows) {
  EXPECT_EQ(DoubleClickStepOfTime(GetParam().in), GetParam().out);
}
INSTANTIATE_TEST_SUITE_P(Times, DoubleClickStepOfTimeTest,
                         testing::Values(IntCase{0, 0}, IntCase{200, 0}, IntCase{269, 0}, IntCase{270, 1},
                                         IntCase{550, 5}, IntCase{899, 9}, IntCase{900, 10},
                                         IntCase{5000, 10}),
                         IntCaseName);

// At either limit the result is empty, not the unchanged count, so a refused step differs from a
// successful one.
TEST(WheelLinesAfterStep, StopsAtTenAndOne) {
  EXPECT_EQ(WheelLinesAfterStep(3, +1), 4);
  EXPECT_EQ(WheelLinesAfterStep(9, +1), 10);
  EXPECT_EQ(WheelLinesAfterStep(10, +1), std::nullopt);
  EXPECT_EQ(WheelLinesAfterStep(2, -1), 1);
  EXPECT_EQ(WheelLinesAfterStep(1, -1), std::nullopt);
}

}  // namespace
}  // namespace korvane
