/*
 * Builds button slots in memory and compares the text that SlotText and ButtonFunctionText give
 * for them with the caption a user should see. The builders start from a function or macro record
 * and then overwrite flags, events, the single key code or the name, so a case controls just the
 * fields it is about. The two parameterized suites pass an explicit English list, while one plain
 * test also changes the selected language that SlotText falls back on when it gets no list.
 * Further tests call the slot readers directly, because key code and times are easier to check
 * there than in a caption.
 */
#include "button_dialog/slot_text.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

#include "macro/macro_record.h"
#include "macro/slot_readers.h"
#include "profile/function_records.h"
#include "support/param_name.h"

namespace korvane {
namespace {

using Events = std::initializer_list<std::pair<std::uint8_t, bool>>;

// Clears the events that came with the record before appending, so the slot holds exactly the
// given ones in the given order. An empty list leaves a slot without events, which is what
// FireWithEvents starts from.
TButtonSlot SlotWithEvents(std::size_t record, Events events) {
  TButtonSlot slot = FunctionRecordSlot(record);
  ClearEvents(slot);
  for (const auto& [code, press] : events) AppendEvent(slot, code, press);
  return slot;
}

// Combo-key slot as the dialog stores it: flags "None", Ctrl, Shift, Alt, Win, then the events.
TButtonSlot ComboSlot(std::initializer_list<bool> flags, Events events) {
  TButtonSlot slot = SlotWithEvents(kRecordComboKey, events);
  // Flags are matched to boxes by position: {false, true, true, false, false} sets boxes 1 and 2,
  // Ctrl and Shift. Flags and events are set independently, so a case can make them disagree on
  // purpose.
  std::size_t box = 0;
  for (bool on : flags) slot.SetComboFlag(box++, on);
  return slot;
}

// Keyboard keys and mouse buttons share one range of codes, so a slot of either fire key kind can
// hold a code of the other. The case with kA in a mouse fire slot depends on this.
constexpr std::uint8_t kA = 1, kF = 6, kLCtrl = 127, kLShift = 129, kLAlt = 131, kLWin = 133;
constexpr std::uint8_t kLeft = 135, kRight = 136, kMiddle = 137;

// The text in `what` becomes both the failure message and the test name. It has to differ between
// cases, because the name generator gets nothing else and GoogleTest refuses duplicate names.
struct TextCase {
  const char* what;
  TButtonSlot slot;
  ButtonDialogKind kind;
  std::u16string text;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// TextCase. Without it a failure would print the bytes of the struct.
void PrintTo(const TextCase& c, std::ostream* os) {
  *os << c.what;
}

class SlotTextTest : public testing::TestWithParam<TextCase> {};

TEST_P(SlotTextTest, ShowsTheAssignment) {
  // The English list is passed in, so the result does not depend on a language that another test
  // has selected.
  EXPECT_EQ(SlotText(GetParam().slot, GetParam().kind, StringList(LanguageList::English)), GetParam().text);
}

TButtonSlot NamedMacro(std::u16string name) {
  TButtonSlot slot = NewMacroRecord();
  slot.SetName(name);
  return slot;
}

TButtonSlot MacroWithoutTerminator() {
  TButtonSlot slot = NewMacroRecord();
  // Characters are two bytes wide with the low byte first, so 'a' goes to byte 0 and the
  // sixteenth, 'p', to byte 30. The high bytes keep what the new record has. The expected text
  // ends with 'o', the fifteenth character, so 'p' must not show.
  for (std::size_t i = 0; i < 16; ++i) slot.MacroName.Raw()[2 * i] = static_cast<std::uint8_t>('a' + i);
  return slot;
}

TButtonSlot FireWithSingleKey(std::size_t record, std::uint8_t code) {
  TButtonSlot slot = FunctionRecordSlot(record);
  slot.SingleKeyCode = code;
  return slot;
}

// Stores a press and a release per round and the number of rounds as the repeat count: times 3
// gives six events and RepeatCount 3. SingleKeyCode is left as the record has it, so the caption
// has to come from the events.
TButtonSlot FireWithEvents(std::size_t record, std::uint8_t code, std::uint8_t times) {
  TButtonSlot slot = SlotWithEvents(record, {});
  for (std::uint8_t i = 0; i < times; ++i) {
    AppendEvent(slot, code, true);
    AppendEvent(slot, code, false);
  }
  slot.RepeatCount = times;
  return slot;
}

// A combo caption names its modifiers in the order Ctrl, Shift, Alt, Win and puts the key last.
// The key is the event after the modifier presses: with Ctrl and Shift flagged it is event 2. Four
// flags but one stored event put that position past the end, so the caption ends after "Win". With
// None set, the modifier flags do not count and the key is event 0.
INSTANTIATE_TEST_SUITE_P(
    Kinds, SlotTextTest,
    testing::Values(
        TextCase{"combo Ctrl+Shift+A",
                 ComboSlot({false, true, true, false, false}, {{kLCtrl, true},
                                                               {kLShift, true},
                                                               {kA, true},
                                                               {kA, false},
                                                               {kLShift, false},
                                                               {kLCtrl, false}}),
                 ButtonDialogKind::ComboKey, u"Ctrl+Shift+A"},
        TextCase{
            "combo Ctrl+Alt+A",
            ComboSlot(
                {false, true, false, true, false},
                {{kLCtrl, true}, {kLAlt, true}, {kA, true}, {kA, false}, {kLAlt, false}, {kLCtrl, false}}),
            ButtonDialogKind::ComboKey, u"Ctrl+Alt+A"},
        TextCase{"combo Alt alone",
                 ComboSlot({false, false, false, true, false}, {{kLAlt, true}, {kLAlt, false}}),
                 ButtonDialogKind::ComboKey, u"Alt"},
        TextCase{"combo all four and a key",
                 ComboSlot({false, true, true, true, true}, {{kLCtrl, true},
                                                             {kLShift, true},
                                                             {kLAlt, true},
                                                             {kLWin, true},
                                                             {kF, true},
                                                             {kF, false},
                                                             {kLWin, false},
                                                             {kLAlt, false},
                                                             {kLShift, false},
                                                             {kLCtrl, false}}),
                 ButtonDialogKind::ComboKey, u"Ctrl+Shift+Alt+Win+F"},
        TextCase{"combo None set: the key alone, whatever the modifier flags",
                 ComboSlot({true, true, false, true, false}, {{kA, true}, {kA, false}}),
                 ButtonDialogKind::ComboKey, u"A"},
        TextCase{"combo nothing chosen", ComboSlot({false, false, false, false, false}, {}),
                 ButtonDialogKind::ComboKey, u""},
        TextCase{"combo flags claiming more modifiers than events",
                 ComboSlot({false, true, true, true, true}, {{kLCtrl, true}}), ButtonDialogKind::ComboKey,
                 u"Ctrl+Shift+Alt+Win"},
        TextCase{"mouse fire key RB by single key", FireWithSingleKey(kRecordMouseFire, kRight),
                 ButtonDialogKind::MouseFireKey, u"RB Click"},
        TextCase{"mouse fire key MB by events", FireWithEvents(kRecordMouseFire, kMiddle, 3),
                 ButtonDialogKind::MouseFireKey, u"MB Click"},
        TextCase{"mouse fire key without key or events is the left button",
                 FunctionRecordSlot(kRecordMouseFire), ButtonDialogKind::MouseFireKey, u"LB Click"},
        TextCase{"mouse fire key of another code counts as left", FireWithSingleKey(kRecordMouseFire, kA),
                 ButtonDialogKind::MouseFireKey, u"LB Click"},
        TextCase{"keyboard fire key by single key", FireWithSingleKey(kRecordKeyboardFire, kF),
                 ButtonDialogKind::KeyboardFireKey, u"F"},
        TextCase{"keyboard fire key by events", FireWithEvents(kRecordKeyboardFire, 108, 2),
                 ButtonDialogKind::KeyboardFireKey, u"NPAD Enter"},
        TextCase{"keyboard fire key without key", FunctionRecordSlot(kRecordKeyboardFire),
                 ButtonDialogKind::KeyboardFireKey, u""},
        TextCase{"macro name", NamedMacro(u"Reload"), ButtonDialogKind::MacroSelect, u"Reload"},
        TextCase{"macro name in the manager", NamedMacro(u"Reload"), ButtonDialogKind::MacroManager,
                 u"Reload"},
        TextCase{"macro name without terminator stops at 15 characters", MacroWithoutTerminator(),
                 ButtonDialogKind::MacroSelect, u"abcdefghijklmno"}),
    [](const testing::TestParamInfo<TextCase>& p) { return test::ParamName(p.param.what); });

TEST(SlotText, MouseFireKeyFollowsTheCurrentLanguage) {
  const TButtonSlot slot = FireWithSingleKey(kRecordMouseFire, kRight);
  EXPECT_EQ(SlotText(slot, ButtonDialogKind::MouseFireKey, StringList(LanguageList::SimplifiedChinese)),
            u"右键单击");
  // A list without strings gives an empty caption, not a fallback to another language.
  EXPECT_EQ(SlotText(slot, ButtonDialogKind::MouseFireKey, StringList()), u"");
  // The call without a list reads the selected language, so the selection has to come before it.
  SelectLanguageList(2, 0);
  EXPECT_EQ(SlotText(slot, ButtonDialogKind::MouseFireKey), u"右鍵單擊");
}

TEST(SlotText, ReadersStayWithinTheStoredEvents) {
  // Ctrl is the one modifier flagged, so the key is looked for at event 1, behind the Ctrl press.
  // No event was stored there, and a zero code reads as no key. Once kA is written to that place,
  // the same slot reads "Ctrl+A".
  TButtonSlot slot = ComboSlot({false, true, false, false, false}, {});
  slot.EventCount = 200;                     // a damaged slot
  EXPECT_EQ(ReadComboKey(slot).keyCode, 0);  // event 1 is a zero code
  slot.EventCodes[1] = kA;
  EXPECT_EQ(SlotText(slot, ButtonDialogKind::ComboKey, StringList(LanguageList::English)), u"Ctrl+A");
}

TEST(SlotReaders, FireKeysGiveTheTimesTheDialogShows) {
  // Zero times goes with a key held in SingleKeyCode. A fire key stored as events reports its
  // number of rounds, here 3.
  EXPECT_EQ(ReadKeyboardFireKey(FireWithSingleKey(kRecordKeyboardFire, kF)).times, 0);
  const auto fire = ReadKeyboardFireKey(FireWithEvents(kRecordKeyboardFire, kF, 3));
  EXPECT_EQ(fire.keyCode, kF);
  EXPECT_EQ(fire.times, 3);
  EXPECT_EQ(ReadMouseFireKey(FunctionRecordSlot(kRecordMouseFire)).keyCode, kLeft);
  // Choices 0, 1 and 2 belong to codes 135, 136 and 137. MouseFireButtonOfChoice maps the other
  // way, so a change to one needs the same change in the other.
  EXPECT_EQ(MouseFireChoiceOf(kRight), 1u);
  EXPECT_EQ(MouseFireChoiceOf(kMiddle), 2u);
  EXPECT_EQ(MouseFireChoiceOf(kLeft), 0u);
}

// Unlike TextCase this has no dialog kind: ButtonFunctionText has to work out from the slot itself
// what sort of assignment it holds.
struct CaptionCase {
  const char* what;
  TButtonSlot slot;
  std::u16string text;
};

void PrintTo(const CaptionCase& c, std::ostream* os) {
  *os << c.what;
}

class ButtonFunctionTextTest : public testing::TestWithParam<CaptionCase> {};

TEST_P(ButtonFunctionTextTest, CaptionsTheButton) {
  EXPECT_EQ(ButtonFunctionText(GetParam().slot, StringList(LanguageList::English)), GetParam().text);
}

// Keeps the category of a click but takes an id that has no string. The expected caption is empty,
// not "Click".
TButtonSlot UnknownFunction() {
  TButtonSlot slot = FunctionRecordSlot(kRecordClick);
  slot.FunctionId = 200;
  return slot;
}

TButtonSlot HighCategoryBits(std::size_t record) {
  TButtonSlot slot = FireWithSingleKey(record, kRight);
  // Sets the upper four bits and keeps the lower four, so a category of 0x03 would become 0xF3.
  // The caption must stay "RB Click", which means the upper bits may not take part in choosing the
  // kind. The cast is there because `|` works on int.
  slot.FunctionCategory = static_cast<std::uint8_t>(slot.FunctionCategory | 0xF0);
  return slot;
}

INSTANTIATE_TEST_SUITE_P(
    Slots, ButtonFunctionTextTest,
    testing::Values(CaptionCase{"click", FunctionRecordSlot(kRecordClick), u"Click"},
                    CaptionCase{"cpi down", FunctionRecordSlot(kRecordCpiDown), u"CPI -"},
                    CaptionCase{"disable", FunctionRecordSlot(kRecordDisable), u"Disable"},
                    CaptionCase{"redo", FunctionRecordSlot(24), u"Redo"},
                    CaptionCase{"macro", NamedMacro(u"Combo"), u"Combo"},
                    CaptionCase{"mouse fire key, high category bits", HighCategoryBits(kRecordMouseFire),
                                u"RB Click"},
                    CaptionCase{"id without a string", UnknownFunction(), u""}),
    [](const testing::TestParamInfo<CaptionCase>& p) { return test::ParamName(p.param.what); });

}  // namespace
}  // namespace korvane
