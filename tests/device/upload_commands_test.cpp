#include "device/upload_commands.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <vector>

#include "device/translation_tables.h"
#include "profile/factory_defaults.h"
#include "profile/function_records.h"

namespace korvane {
namespace {

using Commands = std::vector<DeviceCommand>;

TEST(DpiLevelCommand, FactoryProfileWithAndWithoutDpiIndicator) {
  const TProfileRecord p = FactoryProfile(0);
  // 178: level 0, profile colour yellow (9, 9, 0), DPI code 5 (index 0, 500 DPI)
  EXPECT_EQ(DpiLevelCommand(p, 0, false), (DeviceCommand{0xB2, 0, 9, 9, 0, 5}));
  EXPECT_EQ(DpiLevelCommand(p, 1, false), (DeviceCommand{0xB2, 1, 9, 9, 0, 4}));
  // With the DPI Indicator the level's own colour, red for level 0.
  EXPECT_EQ(DpiLevelCommand(p, 0, true), (DeviceCommand{0xB2, 0, 9, 0, 0, 5}));
}

TEST(DpiLevelCommand, SendsEachDpiCodeAndClampsAnIndexAbove5) {
  TProfileRecord p = FactoryProfile(0);
  const std::uint8_t expected[] = {5, 4, 0, 1, 2, 3, 3, 3};
  for (std::uint8_t index = 0; index < 8; ++index) {
    p.DpiLevels[3].DpiIndex = index;
    EXPECT_EQ(DpiLevelCommand(p, 3, false)[5], expected[index]) << "DpiIndex " << int(index);
  }
}

TEST(ActiveDpiLevelOf, ClampsALevelAbove5) {
  TProfileRecord p = FactoryProfile(0);
  p.ActiveDpiLevel = 4;
  EXPECT_EQ(ActiveDpiLevelOf(p), 4u);
  p.ActiveDpiLevel = 200;
  EXPECT_EQ(ActiveDpiLevelOf(p), 5u);
}

struct LightCase {
  const char* name;
  std::uint8_t breathingMode, breathingSpeed, brightness, motionWakeup;
  DeviceCommand expected;
};
void PrintTo(const LightCase& c, std::ostream* os) {
  *os << c.name;
}

class RateAndLightTest : public ::testing::TestWithParam<LightCase> {};

TEST_P(RateAndLightTest, EncodesLightAndBreathing) {
  TProfileRecord p = FactoryProfile(0);
  const LightCase& c = GetParam();
  p.BreathingMode = c.breathingMode;
  p.BreathingSpeed = c.breathingSpeed;
  p.Brightness = c.brightness;
  p.MotionWakeup = c.motionWakeup;
  EXPECT_EQ(RateAndLightCommand(p), c.expected);
}

const LightCase kLightCases[] = {
    // Breathing with speed 2 forces light code 4; 500 Hz is rate code 4.
    {"BreathingSpeed2", 1, 2, 2, 0, {0x31, 4, 4, 0x20, 0, 0}},
    {"StandardBrightness1MotionWakeup", 0, 2, 1, 1, {0x31, 4, 0x09, 0, 0, 0}},
    {"BreathingSpeed0IsSteady", 1, 0, 2, 0, {0x31, 4, 2, 0, 0, 0}},
    {"Brightness3", 0, 0, 3, 0, {0x31, 4, 4, 0, 0, 0}},
    {"BreathingSpeed3", 1, 3, 0, 1, {0x31, 4, 0x0C, 0x40, 0, 0}},
    // Out of range: clamped to 3.
    {"Brightness200", 0, 0, 200, 0, {0x31, 4, 4, 0, 0, 0}},
    {"BreathingSpeed9", 1, 9, 0, 0, {0x31, 4, 4, 0x40, 0, 0}},
};

INSTANTIATE_TEST_SUITE_P(Cases, RateAndLightTest, ::testing::ValuesIn(kLightCases),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(RateAndLightCommand, SendsTheStoredReportRate) {
  TProfileRecord p = FactoryProfile(0);
  p.ReportRate = 8;
  EXPECT_EQ(RateAndLightCommand(p)[1], 8);
}

TButtonSlot SlotWithEvents(const std::vector<std::pair<std::uint8_t, bool>>& events) {
  TButtonSlot slot;
  slot.EventCount = static_cast<std::uint8_t>(events.size());
  for (std::size_t i = 0; i < events.size(); ++i) slot.SetEvent(i, events[i].first, events[i].second);
  return slot;
}

struct ButtonCase {
  const char* name;
  std::function<TButtonSlot()> slot;
  std::size_t button;
  Commands expected;
};
void PrintTo(const ButtonCase& c, std::ostream* os) {
  *os << c.name;
}

class ButtonSlotCommandsTest : public ::testing::TestWithParam<ButtonCase> {};

TEST_P(ButtonSlotCommandsTest, EncodesTheSlot) {
  EXPECT_EQ(ButtonSlotCommands(GetParam().slot(), GetParam().button), GetParam().expected);
}

const std::uint8_t kCheck1 = CheckByteFor(1);
const std::uint8_t kCheck4 = CheckByteFor(4);

const ButtonCase kButtonCases[] = {
    // Factory "Click" (key 135): a single key, device code 0xB5.
    {"FactoryClick", [] { return FactoryProfile(0).ButtonSlots[0]; }, 0, {{0x53, 0, 0xFF, 0xA5, 0xB5, 0}}},
    // Factory "CPI -": no key, no events.
    {"FactoryCpiMinus", [] { return FactoryProfile(0).ButtonSlots[3]; }, 3, {{0x53, 3, 0, 0, 0, 0}}},
    // Factory "Disable", one event: n = 9, three chunks, then the end.
    {"FactoryDisable",
     [] { return FactoryProfile(0).ButtonSlots[5]; },
     5,
     {{0x51, 0, 5, 1, kCheck1, 0}, {0x51, 4, 0, 0, 0, 0}, {0x51, 8, 0, 0, 0, 0}, {0x52, 0x80, 0, 0, 0, 0}}},
    // "Double Click": four events of key 135, press release press release (down bits 0x05).
    {"DoubleClickOnButton2",
     [] {
       return SlotWithEvents({{135, true}, {135, false}, {135, true}, {135, false}});
     },
     2,
     {{0x51, 0, 2, 4, kCheck4, 0x05},
      {0x51, 4, 0, 0, 0, 0},
      {0x51, 8, 0xB5, 0xB5, 0xB5, 0xB5},
      {0x52, 0x80, 0, 0, 0, 0}}},
    // Five events: the last chunk carries one translated code, zeros after it (key 1 -> A = 31,
    // key 17 -> Q = 17, key 127 -> 0x3A).
    {"FiveEventsPartialLastChunk",
     [] {
       return SlotWithEvents({{1, true}, {1, false}, {17, true}, {17, false}, {127, true}});
     },
     7,
     {{0x51, 0, 7, 5, CheckByteFor(5), 0x15},
      {0x51, 4, 0, 0, 0, 0},
      {0x51, 8, 0x1F, 0x1F, 0x11, 0x11},
      {0x51, 12, 0x3A, 0, 0, 0},
      {0x52, 0x80, 0, 0, 0, 0}}},
    // A key code above 142 is outside the key table: the button's factory function ("Right
    // Click", 136) is sent, as the Button page shows it.
    {"SingleKeyAbove142SendsTheFactoryFunction",
     [] {
       TButtonSlot s;
       s.SingleKeyCode = 200;
       return s;
     },
     1,
     {{0x53, 1, 0xFF, 0xA5, 0xB6, 0}}},
    // The single key wins over events.
    {"SingleKeyWithEvents",
     [] {
       TButtonSlot s = SlotWithEvents({{1, true}});
       s.SingleKeyCode = 139;
       return s;
     },
     12,
     {{0x53, 12, 0xFF, 0xA5, 0xB9, 0}}},
};

INSTANTIATE_TEST_SUITE_P(Cases, ButtonSlotCommandsTest, ::testing::ValuesIn(kButtonCases),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(ButtonSlotCommands, FortyEventsTakeTwelveChunksAndThirteenCommands) {
  std::vector<std::pair<std::uint8_t, bool>> events;
  for (std::size_t i = 0; i < 40; ++i)
    events.emplace_back(static_cast<std::uint8_t>(135 + i % 5), i % 2 == 0);
  const Commands commands = ButtonSlotCommands(SlotWithEvents(events), 4);
  ASSERT_EQ(commands.size(), 13u);
  EXPECT_EQ(commands[0], (DeviceCommand{0x51, 0, 4, 40, CheckByteFor(40), 0x55}));
  EXPECT_EQ(commands[1], (DeviceCommand{0x51, 4, 0x55, 0x55, 0x55, 0x55}));
  EXPECT_EQ(commands[2], (DeviceCommand{0x51, 8, 0xB5, 0xB6, 0xB7, 0xB8}));
  EXPECT_EQ(commands[11], (DeviceCommand{0x51, 44, 0xB6, 0xB7, 0xB8, 0xB9}));
  EXPECT_EQ(commands[12], (DeviceCommand{0x52, 0x80, 0, 0, 0, 0}));
}

TEST(ButtonSlotCommands, EventCountAbove40IsSentAs40AndReadsNothingBeyondTheSlot) {
  std::vector<std::pair<std::uint8_t, bool>> events(40, {1, true});
  TButtonSlot slot = SlotWithEvents(events);
  slot.EventCount = 255;
  const Commands commands = ButtonSlotCommands(slot, 0);
  ASSERT_EQ(commands.size(), 13u);
  EXPECT_EQ(commands[0], (DeviceCommand{0x51, 0, 0, 40, CheckByteFor(40), 0xFF}));
  EXPECT_EQ(commands[11], (DeviceCommand{0x51, 44, 0x1F, 0x1F, 0x1F, 0x1F}));
}

TEST(ButtonSlotCommands, EventCodesAbove142SendTheFactoryFunction) {
  // Button 0's factory function is "Click" (135).
  EXPECT_EQ(ButtonSlotCommands(SlotWithEvents({{143, true}, {255, false}}), 0),
            (Commands{{0x53, 0, 0xFF, 0xA5, 0xB5, 0}}));
}

TEST(ButtonDataBlock, IsSetInACopyAndStopsAtTheEventCount) {
  TButtonSlot slot = SlotWithEvents({{135, true}, {135, false}});
  slot.EventCodes[2] = 99;  // a stale code beyond the count is not sent
  const TButtonSlot before = slot;
  EXPECT_EQ(ButtonDataBlock(slot, 9),
            (std::vector<std::uint8_t>{9, 2, CheckByteFor(2), 0x01, 0, 0, 0, 0, 135, 135}));
  EXPECT_EQ(slot, before);
}

// The whole table, sixteen key codes a row: keyboard keys by their position number on the PC
// keyboard (A = 31, Q = 17, Esc = 110, F1 = 112, L-CTRL = 58, L-WIN = 127), browser and media keys
// 150..167, the mouse buttons 181..185.
struct KeyCodeRow {
  std::uint8_t first;
  std::vector<std::uint8_t> device;
};

const KeyCodeRow kKeyCodeRows[] = {
    {0, {0x00, 0x1F, 0x32, 0x30, 0x21, 0x13, 0x22, 0x23, 0x24, 0x18, 0x25, 0x26, 0x27, 0x34, 0x33, 0x19}},
    {16, {0x1A, 0x11, 0x14, 0x20, 0x15, 0x17, 0x31, 0x12, 0x2F, 0x16, 0x2E, 0x01, 0x02, 0x03, 0x04, 0x05}},
    {32, {0x06, 0x07, 0x08, 0x09, 0x0A, 0x0B, 0x0C, 0x0D, 0x0E, 0x0F, 0x10, 0x1B, 0x1C, 0x1D, 0x1E, 0x28}},
    {48, {0x29, 0x2A, 0x2B, 0x2D, 0x35, 0x36, 0x37, 0x38, 0x3B, 0x3D, 0x4B, 0x4C, 0x4F, 0x59, 0x53, 0x54}},
    {64, {0x50, 0x51, 0x55, 0x56, 0x6E, 0x70, 0x71, 0x72, 0x73, 0x74, 0x75, 0x76, 0x77, 0x78, 0x79, 0x7A}},
    {80, {0x7B, 0x7C, 0x7D, 0x7E, 0x81, 0x82, 0x83, 0x84, 0x85, 0x86, 0x87, 0x6B, 0x5A, 0x63, 0x5D, 0x62}},
    {96, {0x67, 0x5C, 0x61, 0x66, 0x5B, 0x60, 0x65, 0x5F, 0x64, 0x68, 0x69, 0x6A, 0x6C, 0x96, 0x97, 0x98}},
    {112, {0x99, 0x9A, 0x9B, 0x9C, 0x9D, 0x9E, 0x9F, 0xA0, 0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 0xA6, 0xA7, 0x3A}},
    {128, {0x40, 0x2C, 0x39, 0x3C, 0x3E, 0x7F, 0x80, 0xB5, 0xB6, 0xB7, 0xB8, 0xB9, 0x88, 0x89, 0x00}},
};

TEST(DeviceKeyCodes, EveryEntryOfTheTable) {
  std::size_t entries = 0;
  for (const KeyCodeRow& row : kKeyCodeRows) {
    for (std::size_t i = 0; i < row.device.size(); ++i) {
      const auto code = static_cast<std::uint8_t>(row.first + i);
      EXPECT_EQ(DeviceKeyCode(code), row.device[i]) << "key code " << int(code);
      ++entries;
    }
  }
  EXPECT_EQ(entries, kDeviceKeyCodes.size());
}

TEST(DeviceKeyCodes, KnownKeysAndRanges) {
  EXPECT_EQ(DeviceKeyCode(0), 0);
  EXPECT_EQ(DeviceKeyCode(135), 0xB5);  // left button .. 139 = 0xB9
  EXPECT_EQ(DeviceKeyCode(139), 0xB9);
  EXPECT_EQ(DeviceKeyCode(142), 0);
  EXPECT_EQ(DeviceKeyCode(143), 0);
  EXPECT_EQ(DeviceKeyCode(255), 0);
  // Browser and media keys 109..126 map to 150..167.
  for (std::uint8_t code = 109; code <= 126; ++code) EXPECT_EQ(DeviceKeyCode(code), code + 41) << int(code);
  // Every device code but that of "no key" is used once.
  std::multiset<std::uint8_t> used(kDeviceKeyCodes.begin(), kDeviceKeyCodes.end());
  for (const std::uint8_t device : kDeviceKeyCodes) {
    if (device != 0) {
      EXPECT_EQ(used.count(device), 1u) << int(device);
    }
  }
}

}  // namespace
}  // namespace korvane
