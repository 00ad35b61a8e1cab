/*
 * Checks which pointer settings ApplyPointerSettings writes for a profile, and in which order, on
 * an in-memory system that records its set calls. The table cases start from a factory profile and
 * a system that agree except for the mouse trails; a case then changes either side, applies the
 * profile once and compares the recorded calls and the returned flag. A value the system already
 * has is expected to cause no call, with switched-off trails as the exception. The last test
 * applies one profile twice to show that the second pass changes nothing.
 */
#include "device/pointer_settings.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/memory_pointer_system.h"
#include "profile/factory_defaults.h"

namespace korvane {
namespace {

using Setting = MemoryPointerSystem::Setting;
using SetCall = MemoryPointerSystem::SetCall;

// Builds the recorded form of a single-number setting: the number sits in the last of three slots
// and the first two are 0. Int(Setting::MouseTrails, 7) is {MouseTrails, {0, 0, 7}}, while a Mouse
// set fills the slots, as in {6, 10, 1}.
SetCall Int(Setting s, int v) {
  return {s, {0, 0, v}};
}

struct PointerCase {
  const char* name;
  // Both functions change a prepared object in place, so a case states just how it differs from
  // the common start.
  std::function<void(TProfileRecord&)> profile;
  std::function<void(MemoryPointerSystem&)> system;
  // Compared as a whole vector, so a missing, extra or reordered call fails the case.
  std::vector<SetCall> expectedSets;
  bool expectedResult;
};
// GoogleTest finds this overload by argument-dependent lookup and prints the case's name instead
// of its raw bytes.
void PrintTo(const PointerCase& c, std::ostream* os) {
  *os << c.name;
}

class ApplyPointerSettingsTest : public ::testing::TestWithParam<PointerCase> {};

TEST_P(ApplyPointerSettingsTest, SetsOnlyWhatDiffers) {
  TProfileRecord profile = FactoryProfile(0);
  GetParam().profile(profile);
  // The system starts as the factory profile wants it, trails on at 7 unless a case says otherwise.
  MemoryPointerSystem system;
  system.mouse = MouseParameters{6, 10, 0};
  system.mouseSpeed = 10;
  system.wheelScrollLines = 3;
  system.mouseTrails = 7;
  // Runs after the defaults above, so a case can replace them or reset a value to make it
  // unreadable.
  GetParam().system(system);
  EXPECT_EQ(ApplyPointerSettings(profile, system), GetParam().expectedResult);
  EXPECT_EQ(system.setCalls, GetParam().expectedSets);
}

// The generic parameter lets one lambda fill both function fields, which take different argument
// types.
auto Nothing = [](auto&) {};

// The factory profile has trails off and the system starts at 7, so cases that leave the trails
// alone end with a MouseTrails set to 0.
const PointerCase kPointerCases[] = {
    // Speed 10, no enhanced precision, 3 lines, trails off.
    {"FactoryProfileSwitchesTrailsOff", Nothing, Nothing, {Int(Setting::MouseTrails, 0)}, true},
    {"EnhancedPrecisionOnKeepsThresholds",
     [](TProfileRecord& p) { p.EnhancePrecision = 1; },
     [](MemoryPointerSystem& s) { s.mouseTrails = 0; },
     {{Setting::Mouse, {6, 10, 1}}, Int(Setting::MouseTrails, 0)},
     true},
    {"EnhancedPrecisionOffWhenTheSystemAccelerates",
     Nothing,
     [](MemoryPointerSystem& s) {
       // The third value is the acceleration. Turning it off writes 0 there but sends back the
       // system's own thresholds, 4 and 12, not the 6 and 10 of the common start.
       s.mouse = MouseParameters{4, 12, 2};
     },
     {{Setting::Mouse, {4, 12, 0}}, Int(Setting::MouseTrails, 0)},
     true},
    {"AnyAccelerationCountsAsOn",
     [](TProfileRecord& p) { p.EnhancePrecision = 1; },
     [](MemoryPointerSystem& s) {
       // The profile asks for 1 and the system has 2. Both mean "on", so no Mouse set is expected
       // and the 2 survives.
       s.mouse = MouseParameters{4, 12, 2};
     },
     {Int(Setting::MouseTrails, 0)},
     true},
    // Out of range: applied as the ADV page shows it, the nearest end of 1..20.
    {"SpeedZeroAppliedAsOne",
     [](TProfileRecord& p) { p.PointerSpeed.Set(0); },
     [](MemoryPointerSystem& s) { s.mouseSpeed = 4; },
     {Int(Setting::MouseSpeed, 1), Int(Setting::MouseTrails, 0)},
     true},
    {"Speed25AppliedAs20",
     [](TProfileRecord& p) { p.PointerSpeed.Set(25); },
     [](MemoryPointerSystem& s) { s.mouseSpeed = 4; },
     {Int(Setting::MouseSpeed, 20), Int(Setting::MouseTrails, 0)},
     true},
    {"Speed20Applied",
     [](TProfileRecord& p) { p.PointerSpeed.Set(20); },
     Nothing,
     {Int(Setting::MouseSpeed, 20), Int(Setting::MouseTrails, 0)},
     true},
    {"WheelLinesEqualNoSet", Nothing, Nothing, {Int(Setting::MouseTrails, 0)}, true},
    {"WheelLines7Applied",
     [](TProfileRecord& p) { p.WheelLines.Set(7); },
     Nothing,
     {Int(Setting::WheelScrollLines, 7), Int(Setting::MouseTrails, 0)},
     true},
    {"WheelLines11AppliedAs10",
     [](TProfileRecord& p) { p.WheelLines.Set(11); },
     [](MemoryPointerSystem& s) { s.wheelScrollLines = 1; },
     {Int(Setting::WheelScrollLines, 10), Int(Setting::MouseTrails, 0)},
     true},
    {"TrailLengthMinusOneAppliedAsOne",
     [](TProfileRecord& p) {
       // The system's number is the length plus one: -1 is raised to 1, which gives 2.
       p.TrailsOn = 1;
       p.TrailLength.Set(-1);
     },
     Nothing,
     {Int(Setting::MouseTrails, 2)},
     true},
    {"TrailsOnLength6GivesSeven",
     [](TProfileRecord& p) {
       // 6 + 1 = 7 differs from the system's 0, so it is written.
       p.TrailsOn = 1;
       p.TrailLength.Set(6);
     },
     [](MemoryPointerSystem& s) { s.mouseTrails = 0; },
     {Int(Setting::MouseTrails, 7)},
     true},
    {"TrailsAsTheSystemHasThemNoSet",
     [](TProfileRecord& p) {
       // 6 + 1 = 7 is what the system already has, so the list stays empty.
       p.TrailsOn = 1;
       p.TrailLength.Set(6);
     },
     Nothing,
     {},
     true},
    // Stored length + 1 never equals 0, so "off" is written again.
    {"TrailsOffWhileOffWrittenAgain",
     Nothing,
     [](MemoryPointerSystem& s) { s.mouseTrails = 0; },
     {Int(Setting::MouseTrails, 0)},
     true},
    {"UnreadableValuesAreSkipped",
     [](TProfileRecord& p) {
       // The profile's values differ from the usual start, yet a setting whose current value can't
       // be read is not written, and the result turns false.
       p.EnhancePrecision = 1;
       p.PointerSpeed.Set(3);
       p.WheelLines.Set(9);
     },
     [](MemoryPointerSystem& s) {
       s.mouse.reset();
       s.mouseSpeed.reset();
       s.wheelScrollLines.reset();
       s.mouseTrails.reset();
     },
     {},
     false},
};

INSTANTIATE_TEST_SUITE_P(Cases, ApplyPointerSettingsTest, ::testing::ValuesIn(kPointerCases),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(ApplyPointerSettings, SameProfileTwiceSetsNothingTheSecondTime) {
  TProfileRecord profile = FactoryProfile(0);
  profile.PointerSpeed.Set(17);
  // Trails must be on here: switched-off trails are written at every call, so the second pass
  // would not be empty.
  profile.TrailsOn = 1;
  profile.TrailLength.Set(3);
  profile.EnhancePrecision = 1;
  MemoryPointerSystem system;
  ApplyPointerSettings(profile, system);
  // Drops the calls of the first pass, leaving just those of the second to be checked.
  system.setCalls.clear();
  EXPECT_TRUE(ApplyPointerSettings(profile, system));
  EXPECT_TRUE(system.setCalls.empty());
}

}  // namespace
}  // namespace korvane
