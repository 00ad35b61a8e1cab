// One rule for every ranged field: a stored value outside its range is sent as the value the
// pages show (profile/field_ranges.h), and the stored record is left as it was.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "device/upload_commands.h"
#include "profile/factory_defaults.h"
#include "profile/field_ranges.h"

namespace korvane {
namespace {

// The commands of a whole upload of the profile, in the order UploadProfile sends them.
std::vector<DeviceCommand> UploadCommands(const TProfileRecord& p, bool dpiIndicator) {
  std::vector<DeviceCommand> commands;
  for (std::size_t level = 0; level < kDpiLevelCount; ++level)
    commands.push_back(DpiLevelCommand(p, level, dpiIndicator));
  commands.push_back(RateAndLightCommand(p));
  for (std::size_t j = 0; j < kButtonCount; ++j) {
    for (const DeviceCommand& c : ButtonSlotCommands(p.ButtonSlots[j], j)) commands.push_back(c);
  }
  commands.push_back(DpiLevelCommand(p, ActiveDpiLevelOf(p), dpiIndicator));
  return commands;
}

struct FieldCase {
  const char* name;
  std::function<void(TProfileRecord&)> store;  // puts the out-of-range value into profile 1
  bool dpiIndicator;
  std::size_t command;  // index in the upload of factory profile 1
  DeviceCommand sent;
  const char* field;  // the name OutOfRangeFields gives it
  const char* shownAs;
};
void PrintTo(const FieldCase& c, std::ostream* os) {
  *os << c.name;
}

// Factory profile 1: level 0 is 178 (0, 9, 9, 0, 5) with the profile colour, (0, 9, 0, 0, 5) with
// the level colours; 49 is (4, 4, 0x20, 0, 0); button 0 (Click) is the 8th command.
const FieldCase kFieldCases[] = {
    {"ProfileColor10",
     [](TProfileRecord& p) { p.ProfileColor.Red = 10; },
     false,
     0,
     {0xB2, 0, 9, 9, 0, 5},
     "ProfileColor red",
     "9"},
    {"ProfileColor255",
     [](TProfileRecord& p) {
       p.ProfileColor = {255, 255, 255};
     },
     false,
     0,
     {0xB2, 0, 9, 9, 9, 5},
     "ProfileColor red",
     "9"},
    {"LevelColor10",
     [](TProfileRecord& p) { p.DpiLevels[0].LevelColor.Blue = 10; },
     true,
     0,
     {0xB2, 0, 9, 0, 9, 5},
     "DpiLevels 1 LevelColor blue",
     "9"},
    {"DpiIndex6",
     [](TProfileRecord& p) { p.DpiLevels[0].DpiIndex = 6; },
     false,
     0,
     {0xB2, 0, 9, 9, 0, 3},
     "DpiLevels 1 DpiIndex",
     "5"},
    {"ReportRate0",
     [](TProfileRecord& p) { p.ReportRate = 0; },
     false,
     6,
     {0x31, 4, 4, 0x20, 0, 0},
     "ReportRate",
     "4"},
    {"ReportRate3",
     [](TProfileRecord& p) { p.ReportRate = 3; },
     false,
     6,
     {0x31, 4, 4, 0x20, 0, 0},
     "ReportRate",
     "4"},
    {"ReportRate255",
     [](TProfileRecord& p) { p.ReportRate = 255; },
     false,
     6,
     {0x31, 4, 4, 0x20, 0, 0},
     "ReportRate",
     "4"},
    {"Brightness9",
     [](TProfileRecord& p) {
       p.BreathingMode = 0;
       p.Brightness = 9;
     },
     false,
     6,
     {0x31, 4, 4, 0, 0, 0},
     "Brightness",
     "3"},
    {"BreathingSpeed9",
     [](TProfileRecord& p) { p.BreathingSpeed = 9; },
     false,
     6,
     {0x31, 4, 4, 0x40, 0, 0},
     "BreathingSpeed",
     "3"},
    {"BreathingMode7",
     [](TProfileRecord& p) { p.BreathingMode = 7; },
     false,
     6,
     {0x31, 4, 4, 0x20, 0, 0},
     "BreathingMode",
     "1"},
    {"MotionWakeup2",
     [](TProfileRecord& p) { p.MotionWakeup = 2; },
     false,
     6,
     {0x31, 4, 0x0C, 0x20, 0, 0},
     "MotionWakeup",
     "1"},
    {"SingleKeyCode255",
     [](TProfileRecord& p) { p.ButtonSlots[0].SingleKeyCode = 255; },
     false,
     7,
     {0x53, 0, 0xFF, 0xA5, 0xB5, 0},
     "button 1 SingleKeyCode",
     "the factory function of button 1"},
    {"SingleKeyCode143",
     [](TProfileRecord& p) { p.ButtonSlots[0].SingleKeyCode = 143; },
     false,
     7,
     {0x53, 0, 0xFF, 0xA5, 0xB5, 0},
     "button 1 SingleKeyCode",
     "the factory function of button 1"},
    {"EventCode200",
     [](TProfileRecord& p) {
       p.ButtonSlots[0] = {};
       p.ButtonSlots[0].EventCount = 1;
       p.ButtonSlots[0].SetEvent(0, 200, true);
     },
     false,
     7,
     {0x53, 0, 0xFF, 0xA5, 0xB5, 0},
     "button 1 event 1 code",
     "the factory function of button 1"},
};

class OutOfRangeUploadTest : public ::testing::TestWithParam<FieldCase> {};

TEST_P(OutOfRangeUploadTest, SendsTheShownValueAndKeepsTheStoredOne) {
  const FieldCase& c = GetParam();
  TProfileRecord stored = FactoryProfile(0);
  c.store(stored);
  const TProfileRecord before = stored;
  const auto commands = UploadCommands(stored, c.dpiIndicator);
  ASSERT_GT(commands.size(), c.command);
  EXPECT_EQ(commands[c.command], c.sent);
  // The upload of the in-range profile, as the pages show it, is the same command for command.
  EXPECT_EQ(UploadCommands(InRangeProfile(stored), c.dpiIndicator), commands);
  EXPECT_EQ(stored, before);
  const auto fields = OutOfRangeFields(stored);
  ASSERT_FALSE(fields.empty());
  EXPECT_EQ(fields.front().name, c.field);
  EXPECT_EQ(fields.front().shown, c.shownAs);
  EXPECT_TRUE(OutOfRangeFields(InRangeProfile(stored)).empty());
}

INSTANTIATE_TEST_SUITE_P(Fields, OutOfRangeUploadTest, ::testing::ValuesIn(kFieldCases),
                         [](const ::testing::TestParamInfo<FieldCase>& p) {
                           return std::string(p.param.name);
                         });

// A record of 0xFF bytes everywhere (the checksum aside) sends only values inside the ranges.
TEST(OutOfRangeUpload, AllFFProfileSendsOnlyValuesInRange) {
  TProfileRecord p;
  for (auto& b : p.Bytes()) b = 0xFF;
  for (const bool dpiIndicator : {false, true}) {
    // Colours 9, DpiIndex 5 (DPI code 3), 500 Hz, breathing at speed 3 with motion wake-up.
    std::vector<DeviceCommand> expected;
    for (std::size_t level = 0; level < kDpiLevelCount; ++level)
      expected.push_back({0xB2, static_cast<std::uint8_t>(level), 9, 9, 9, 3});
    expected.push_back({0x31, 4, 4 + 8, 0x40, 0, 0});
    // 0xFF is no key code: every button sends its factory function.
    const TProfileRecord factory = FactoryProfile(0);
    for (std::size_t j = 0; j < kButtonCount; ++j) {
      for (const DeviceCommand& c : ButtonSlotCommands(factory.ButtonSlots[j], j)) expected.push_back(c);
    }
    expected.push_back({0xB2, 5, 9, 9, 9, 3});  // the active level 255 is level 5
    EXPECT_EQ(UploadCommands(p, dpiIndicator), expected);
  }
  // Per button EventCount and SingleKeyCode; 7 bytes before the colours, the profile colour, five
  // fields of each level, seven pointer fields.
  EXPECT_EQ(OutOfRangeFields(p).size(), 13u * 2u + 7u + 3u + 6u * 5u + 7u);
}

}  // namespace
}  // namespace korvane
