#include "profile/field_ranges.h"

#include <gtest/gtest.h>

#include <string>

#include "profile/factory_defaults.h"

namespace korvane {
namespace {

struct RangeCase {
  const char* name;
  FieldRange range;
  long long stored;
  long long shown;
};
void PrintTo(const RangeCase& c, std::ostream* os) {
  *os << c.name;
}

class FieldRangeTest : public ::testing::TestWithParam<RangeCase> {};

TEST_P(FieldRangeTest, GivesTheNearestValidValueOrTheFallback) {
  const RangeCase& c = GetParam();
  EXPECT_EQ(c.range.InRange(c.stored), c.shown);
  EXPECT_EQ(c.range.Contains(c.stored), c.stored == c.shown);
}

INSTANTIATE_TEST_SUITE_P(Ranges, FieldRangeTest,
                         ::testing::Values(RangeCase{"ColorInside", kColorLevelRange, 9, 9},
                                           RangeCase{"ColorAbove", kColorLevelRange, 10, 9},
                                           RangeCase{"ColorFF", kColorLevelRange, 255, 9},
                                           RangeCase{"ReportRateKnown", kReportRateRange, 8, 8},
                                           RangeCase{"ReportRate0", kReportRateRange, 0, 4},
                                           RangeCase{"ReportRate3", kReportRateRange, 3, 4},
                                           RangeCase{"ReportRate255", kReportRateRange, 255, 4},
                                           RangeCase{"PointerSpeedBelow", kPointerSpeedRange, -1, 1},
                                           RangeCase{"PointerSpeedAbove", kPointerSpeedRange, 1000, 20},
                                           RangeCase{"DoubleClickBelow", kDoubleClickTimeRange, 100, 200},
                                           RangeCase{"TrailLengthBelow", kTrailLengthRange, -1, 1},
                                           RangeCase{"FlagTwo", kFlagRange, 2, 1},
                                           RangeCase{"EventCount41", kEventCountRange, 41, 40},
                                           RangeCase{"KeyCode142", kKeyCodeRange, 142, 142}),
                         [](const ::testing::TestParamInfo<RangeCase>& p) {
                           return std::string(p.param.name);
                         });

TEST(FieldRange, Texts) {
  EXPECT_EQ(kColorLevelRange.Text(), "0..9");
  EXPECT_EQ(kReportRateRange.Text(), "1, 2, 4, 8");
}

TEST(OutOfRangeFields, FactoryProfilesHaveNone) {
  for (std::size_t p = 0; p < kProfileCount; ++p) {
    EXPECT_TRUE(OutOfRangeFields(FactoryProfile(p)).empty()) << p;
    EXPECT_EQ(InRangeProfile(FactoryProfile(p)), FactoryProfile(p)) << p;
  }
}

TEST(OutOfRangeFields, NamesEachFieldWithItsStoredValueAndWhatItBecomes) {
  TProfileRecord p = FactoryProfile(0);
  p.ButtonSlots[4].SingleKeyCode = 200;
  p.ButtonSlots[6].EventCount = 41;
  p.ReportRate = 3;
  p.DpiLevels[2].LevelColor.Green = 12;
  p.WheelLines.Set(0);
  EXPECT_EQ(OutOfRangeFields(p),
            (std::vector<OutOfRangeField>{
                {"button 5 SingleKeyCode", 200, "0..142", "the factory function of button 5"},
                {"button 7 EventCount", 41, "0..40", "40"},
                {"ReportRate", 3, "1, 2, 4, 8", "4"},
                {"DpiLevels 3 LevelColor green", 12, "0..9", "9"},
                {"WheelLines", 0, "1..10", "1"},
            }));
  const TProfileRecord shown = InRangeProfile(p);
  EXPECT_EQ(shown.ButtonSlots[4], FactoryProfile(0).ButtonSlots[4]);
  EXPECT_EQ(shown.ButtonSlots[6].EventCount, 40);
  EXPECT_EQ(shown.ReportRate, 4);
  EXPECT_EQ(shown.DpiLevels[2].LevelColor.Green, 9);
  EXPECT_EQ(shown.WheelLines.Get(), 1);
  EXPECT_EQ(shown.Name(), p.Name());
  EXPECT_EQ(shown.Reserved, p.Reserved);
}

// Each colour component of the profile colour and of a DPI level is named, told and clamped on
// its own: the others stay as stored.
struct ComponentCase {
  const char* name;
  std::uint8_t Rgb9::*field;
};

class ColorComponentTest : public ::testing::TestWithParam<ComponentCase> {};

TEST_P(ColorComponentTest, IsToldAndClampedOnItsOwn) {
  const ComponentCase& c = GetParam();
  TProfileRecord p = FactoryProfile(0);
  p.ProfileColor = {1, 2, 3};
  p.ProfileColor.*c.field = 200;
  p.DpiLevels[5].LevelColor = {4, 5, 6};
  p.DpiLevels[5].LevelColor.*c.field = 10;
  EXPECT_EQ(OutOfRangeFields(p), (std::vector<OutOfRangeField>{
                                     {std::string("ProfileColor ") + c.name, 200, "0..9", "9"},
                                     {std::string("DpiLevels 6 LevelColor ") + c.name, 10, "0..9", "9"},
                                 }));
  Rgb9 profileColor{1, 2, 3};
  profileColor.*c.field = 9;
  Rgb9 levelColor{4, 5, 6};
  levelColor.*c.field = 9;
  const TProfileRecord shown = InRangeProfile(p);
  EXPECT_EQ(shown.ProfileColor, profileColor);
  EXPECT_EQ(shown.DpiLevels[5].LevelColor, levelColor);
}

INSTANTIATE_TEST_SUITE_P(Components, ColorComponentTest,
                         ::testing::Values(ComponentCase{"red", &Rgb9::Red},
                                           ComponentCase{"green", &Rgb9::Green},
                                           ComponentCase{"blue", &Rgb9::Blue}),
                         [](const ::testing::TestParamInfo<ComponentCase>& p) {
                           return std::string(p.param.name);
                         });

}  // namespace
}  // namespace korvane
