// The key field takes every key as its key; the chords of Tab move the focus out of it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "button_dialog/capture_hook.h"

namespace korvane {
namespace {

constexpr unsigned kVkTab = 0x09;
constexpr unsigned kVkEscape = 0x1B;
constexpr unsigned kVkA = 0x41;
constexpr unsigned kVkLeftShift = 0xA0;
constexpr unsigned kVkRightShift = 0xA1;
constexpr unsigned kVkLeftControl = 0xA2;
constexpr unsigned kVkLeftAlt = 0xA4;

struct Stroke {
  unsigned vk;
  bool pressed;
};
Stroke Down(unsigned vk) {
  return {vk, true};
}
Stroke Up(unsigned vk) {
  return {vk, false};
}

struct ChordCase {
  const char* name;
  std::vector<Stroke> strokes;
  std::vector<std::string> shown;  // the keys the field is given, in order
  FieldFocusMove move;             // the last move asked for
};

class KeyFieldChordTest : public testing::TestWithParam<ChordCase> {};

TEST_P(KeyFieldChordTest, EveryKeyIsTheFieldsKeyAndTheChordsOfTabMoveTheFocus) {
  const ChordCase& c = GetParam();
  CaptureHook hook;
  hook.SetCaptureHook(true, true);
  std::vector<std::string> shown;
  FieldFocusMove move = FieldFocusMove::None;
  for (const Stroke& stroke : c.strokes) {
    const CapturedKeyResult result = hook.HandleCapturedKey({{stroke.vk, false}, stroke.pressed},
                                                            {.dialogActive = true, .keyField = true});
    // The field's keys never go on to the window's widgets, the chords neither.
    EXPECT_TRUE(result.swallowed);
    if (result.keyFieldKey) shown.emplace_back(result.keyFieldKey->name);
    if (result.focusMove != FieldFocusMove::None) move = result.focusMove;
  }
  EXPECT_EQ(shown, c.shown);
  EXPECT_EQ(move, c.move);
}

INSTANTIATE_TEST_SUITE_P(
    Strokes, KeyFieldChordTest,
    testing::Values(
        ChordCase{"TabAloneIsAKey", {Down(kVkTab), Up(kVkTab)}, {"TAB"}, FieldFocusMove::None},
        ChordCase{"EscapeAloneIsAKey", {Down(kVkEscape), Up(kVkEscape)}, {"Esc"}, FieldFocusMove::None},
        ChordCase{"ShiftTabMovesBackAndLeavesTheKey",
                  {Down(kVkA), Up(kVkA), Down(kVkLeftShift), Down(kVkTab), Up(kVkTab), Up(kVkLeftShift)},
                  {"A"},
                  FieldFocusMove::Backward},
        ChordCase{"ControlTabMovesOn",
                  {Down(kVkLeftControl), Down(kVkTab), Up(kVkTab), Up(kVkLeftControl)},
                  {},
                  FieldFocusMove::Forward},
        ChordCase{"ControlShiftTabMovesBack",
                  {Down(kVkLeftControl), Down(kVkRightShift), Down(kVkTab), Up(kVkTab), Up(kVkRightShift),
                   Up(kVkLeftControl)},
                  {},
                  FieldFocusMove::Backward},
        // Shift and Ctrl are keys of their own when let go alone; the side is kept.
        ChordCase{"ShiftAloneIsTheKeyWhenLetGo",
                  {Down(kVkRightShift), Up(kVkRightShift)},
                  {"R-SHIFT"},
                  FieldFocusMove::None},
        ChordCase{"ControlAloneIsTheKeyWhenLetGo",
                  {Down(kVkLeftControl), Up(kVkLeftControl)},
                  {"L-CTRL"},
                  FieldFocusMove::None},
        // Typed as a chord, the last key is the field's, as a combo is typed.
        ChordCase{"ShiftAGivesA",
                  {Down(kVkLeftShift), Down(kVkA), Up(kVkA), Up(kVkLeftShift)},
                  {"A"},
                  FieldFocusMove::None},
        // Alt is not a chord of the field's: it counts when pressed, and Tab after it too.
        ChordCase{"AltTabGivesAltThenTab",
                  {Down(kVkLeftAlt), Down(kVkTab), Up(kVkTab), Up(kVkLeftAlt)},
                  {"L-ALT", "TAB"},
                  FieldFocusMove::None},
        // After the chord Shift is let go: no key of its own, and Tab alone is a key again.
        ChordCase{"TabAfterAShiftTabIsAKeyAgain",
                  {Down(kVkLeftShift), Down(kVkTab), Up(kVkTab), Up(kVkLeftShift), Down(kVkTab), Up(kVkTab)},
                  {"TAB"},
                  FieldFocusMove::Backward}),
    [](const testing::TestParamInfo<ChordCase>& p) { return std::string(p.param.name); });

// Outside the key field Tab is no chord of the hook's: it goes to the window (or the recording).
TEST(KeyFieldChordOutsideTest, ShiftTabOutsideTheFieldIsLeftToTheWindow) {
  CaptureHook hook;
  hook.SetCaptureHook(true, true);
  const KeyFocus elsewhere{.dialogActive = true, .keyField = false};
  hook.HandleCapturedKey({{kVkLeftShift, false}, true}, elsewhere);
  const CapturedKeyResult tab = hook.HandleCapturedKey({{kVkTab, false}, true}, elsewhere);
  EXPECT_FALSE(tab.swallowed);
  EXPECT_EQ(tab.focusMove, FieldFocusMove::None);
  EXPECT_FALSE(tab.keyFieldKey.has_value());
}

}  // namespace
}  // namespace korvane
