/*
 * Compares the sentences that tell a user what a mouse button does with their exact wording in
 * English, Simplified and Traditional Chinese. Test slots are built in layers: a function record
 * goes into a fresh slot, then the fire key, combo key or macro name goes on top. The
 * parameterised cases read each slot through all three string lists. The plain tests at the end
 * check that similar functions never share a sentence, and that menu entries, dialogs and
 * sub-menus have texts of their own.
 */
#include "button_dialog/function_description.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <vector>

#include "button_dialog/slot_writers.h"
#include "profile/function_records.h"

namespace korvane {
namespace {

// These are the slots' own key codes, not virtual key codes or characters: letters count from A =
// 1, so F is 6.
constexpr std::uint8_t kKeyA = 1;
constexpr std::uint8_t kKeyF = 6;
constexpr std::uint8_t kRightButton = 136;

// Starts from a value-initialised slot, so nothing is carried over from one case to the next.
TButtonSlot Record(std::size_t record) {
  TButtonSlot slot{};
  ApplyFunctionRecord(slot, record);
  return slot;
}

// The record decides between a mouse and a keyboard fire key. A count of 0 is valid and reads
// "pressed once (no repeat)", while 5 reads "fired 5 times".
TButtonSlot FireKey(std::size_t record, std::uint8_t code, std::uint8_t times) {
  TButtonSlot slot = Record(record);
  StoreFireKey(slot, code, times);
  return slot;
}

// `none` is true when the key stands alone, as in ComboKeyAlone, and false when at least one
// modifier is set.
TButtonSlot ComboKey(std::uint8_t key, bool none, std::array<bool, 4> modifiers) {
  TButtonSlot slot = Record(kRecordComboKey);
  StoreComboKey(slot, {key, none, modifiers});
  return slot;
}

TButtonSlot Macro(const std::u16string& name) {
  TButtonSlot slot = Record(kRecordMacro);
  slot.SetName(name);
  return slot;
}

// The slot is held as a function, so it is built inside the running test and not while the
// parameter list is put together. The name becomes part of the test's name, so it must be unique
// and made of letters and digits.
struct DescriptionCase {
  const char* name;
  std::function<TButtonSlot()> slot;
  std::u16string english;
  std::u16string simplified;
  std::u16string traditional;
};

class FunctionDescriptionTest : public testing::TestWithParam<DescriptionCase> {};

TEST_P(FunctionDescriptionTest, NamesKindKeyAndRepeatInEachLanguage) {
  const DescriptionCase& c = GetParam();
  // One slot serves all three languages, so a difference between the texts can only come from the
  // string list.
  const TButtonSlot slot = c.slot();
  EXPECT_EQ(FunctionDescription(slot, StringList(LanguageList::English)), c.english);
  EXPECT_EQ(FunctionDescription(slot, StringList(LanguageList::SimplifiedChinese)), c.simplified);
  EXPECT_EQ(FunctionDescription(slot, StringList(LanguageList::TraditionalChinese)), c.traditional);
}

INSTANTIATE_TEST_SUITE_P(
    Functions, FunctionDescriptionTest,
    testing::Values(
        DescriptionCase{"RightClick", [] { return Record(kRecordRightClick); }, u"Mouse button: Right Click",
                        u"鼠标按键：右键单击", u"滑鼠按鍵：右鍵單擊"},
        DescriptionCase{"MouseFireKeyRightButtonFiveTimes",
                        [] { return FireKey(kRecordMouseFire, kRightButton, 5); },
                        u"Mouse fire key: RB, fired 5 times", u"鼠标连发键：右键，连发 5 次",
                        u"滑鼠連發鍵：右鍵，連發 5 次"},
        DescriptionCase{"MouseFireKeyRightButtonOnce",
                        [] { return FireKey(kRecordMouseFire, kRightButton, 0); },
                        u"Mouse fire key: RB, pressed once (no repeat)",
                        u"鼠标连发键：右键，单次按下（不连发）", u"滑鼠連發鍵：右鍵，單次按下（不連發）"},
        DescriptionCase{"KeyboardFireKeyTwentyTimes", [] { return FireKey(kRecordKeyboardFire, kKeyF, 20); },
                        u"Keyboard fire key: F, fired 20 times", u"键盘连发键：F，连发 20 次",
                        u"鍵盤連發鍵：F，連發 20 次"},
        DescriptionCase{"KeyboardFireKeyOnce", [] { return FireKey(kRecordKeyboardFire, kKeyF, 0); },
                        u"Keyboard fire key: F, pressed once (no repeat)",
                        u"键盘连发键：F，单次按下（不连发）", u"鍵盤連發鍵：F，單次按下（不連發）"},
        DescriptionCase{"KeyboardFireKeyWithoutKey", [] { return Record(kRecordKeyboardFire); },
                        u"Keyboard fire key: no key, pressed once (no repeat)",
                        u"键盘连发键：无按键，单次按下（不连发）", u"鍵盤連發鍵：無按鍵，單次按下（不連發）"},
        DescriptionCase{"ComboKeyAlone", [] { return ComboKey(kKeyF, true, {}); }, u"Combo Key: F",
                        u"组合键：F", u"組合鍵：F"},
        DescriptionCase{"ComboKeyCtrlAltA",
                        [] {
                          // Entries 0 and 2 are set and the text reads Ctrl+Alt: the array's order
                          // decides which modifier is named.
                          return ComboKey(kKeyA, false, {true, false, true, false});
                        },
                        u"Combo Key: Ctrl+Alt+A", u"组合键：Ctrl+Alt+A", u"組合鍵：Ctrl+Alt+A"},
        DescriptionCase{"ComboKeyWithNothing", [] { return Record(kRecordComboKey); }, u"Combo Key: no key",
                        u"组合键：无按键", u"組合鍵：無按鍵"},
        // A name's own "%2" is kept as it stands.
        DescriptionCase{"Macro", [] { return Macro(u"Reload %2"); }, u"Macro: Reload %2", u"宏：Reload %2",
                        u"巨集：Reload %2"},
        DescriptionCase{"Multimedia", [] { return Record(FunctionRecordOfMenuEntry("VolInc")); },
                        u"Multimedia: Volume +", u"多媒体：音量 +", u"多媒體：音量 +"},
        DescriptionCase{"MouseFunction", [] { return Record(kRecordCpiUp); }, u"Mouse function: CPI +",
                        u"鼠标功能：CPI +", u"滑鼠功能：CPI +"}),
    [](const testing::TestParamInfo<DescriptionCase>& p) { return std::string(p.param.name); });

// What the Button page's captions cannot tell apart (a plain key and a fire key of it; a click and
// a mouse fire key of the same button, which read alike in both Chinese languages) the
// descriptions do, in every language.
TEST(FunctionDescription, FireKeysAreToldApartFromPlainKeysAndClicksInEveryLanguage) {
  // Both fire keys appear with 0 and with 20 repeats, next to the plain click or key they could be
  // mistaken for.
  const std::vector<TButtonSlot> slots = {
      Record(kRecordRightClick),
      FireKey(kRecordMouseFire, kRightButton, 0),
      FireKey(kRecordMouseFire, kRightButton, 20),
      ComboKey(kKeyF, true, {}),
      FireKey(kRecordKeyboardFire, kKeyF, 0),
      FireKey(kRecordKeyboardFire, kKeyF, 20),
  };
  for (const LanguageList list :
       {LanguageList::English, LanguageList::SimplifiedChinese, LanguageList::TraditionalChinese}) {
    // A set drops duplicates, so its size reaches 6 only when all the sentences differ; two alike
    // would leave 5.
    std::set<std::u16string> seen;
    for (const TButtonSlot& slot : slots) seen.insert(FunctionDescription(slot, StringList(list)));
    EXPECT_EQ(seen.size(), slots.size()) << "list " << static_cast<int>(list);
  }
}

// Every menu entry has a text: the fixed functions their own, the dialogs what they compose, the
// sub-menus what they hold.
TEST(FunctionDescription, EveryMenuEntryIsDescribed) {
  const StringList english(LanguageList::English);
  for (std::size_t record = 0; record < kFunctionRecordCount; ++record)
    EXPECT_FALSE(MenuEntryDescription(record, english).empty()) << record;
  // A dialog's entry describes the range of what can be set there, not the key a button has now.
  EXPECT_EQ(DialogEntryDescription(ButtonDialogKind::ComboKey, english),
            u"Combo Key: a key pressed together with Ctrl, Shift, Alt or Win");
  EXPECT_EQ(DialogEntryDescription(ButtonDialogKind::KeyboardFireKey, english),
            u"Keyboard fire key: a key pressed once or fired up to 20 times");
  EXPECT_EQ(
      DialogEntryDescription(ButtonDialogKind::MouseFireKey, StringList(LanguageList::SimplifiedChinese)),
      u"鼠标连发键：单击一次或连发最多 20 次的鼠标按键");
  EXPECT_EQ(DialogEntryDescription(ButtonDialogKind::MacroManager, english),
            u"Macro: record, edit and choose this button's macro");
  EXPECT_EQ(SubmenuDescription(FunctionCategory::Multimedia, english),
            u"Multimedia: media player and volume keys");
  EXPECT_EQ(SubmenuDescription(FunctionCategory::EditorCommand, StringList(LanguageList::TraditionalChinese)),
            u"編輯：以按鍵傳送的編輯命令");
  // The mouse button category has no sub-menu text, so the result is an empty string and callers
  // must be able to take one.
  EXPECT_EQ(SubmenuDescription(FunctionCategory::MouseButton, english), u"");
  // The line is a fixed lead-in followed by the same sentence FunctionDescription gives for the
  // slot.
  EXPECT_EQ(CurrentFunctionLine(FireKey(kRecordKeyboardFire, kKeyF, 3), english),
            u"This button now: Keyboard fire key: F, fired 3 times");
}

}  // namespace
}  // namespace korvane
