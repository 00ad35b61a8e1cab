// The button function dialog driven as a user would: clicks on its skin, keys on its window.
#include <QAccessible>
#include <QWindow>
#include <array>

#include "button_dialog/slot_text.h"
#include "localization/localization.h"
#include "macro/macro_record.h"
#include "profile/function_records.h"
#include "ui/button_page_fixture.h"

namespace korvane::test {
namespace {

// Opens the button function dialog on a TButtonSlot, works it through its skin buttons and key
// events, and checks what the slot holds afterwards. A test hands its clicks to WhenActive before
// it calls Run, because Run returns only once the dialog has been closed by those clicks. On OK
// the dialog's choices are written into the slot; on Cancel, or on OK with nothing valid chosen,
// the slot must stay as it was. Later suites run the same steps over tables of cases, and the last
// one checks the names that each variant's controls give to a screen reader.
class ButtonDialogTest : public ButtonPageTest {};

TEST_F(ButtonDialogTest, ComboKeyCtrlShiftAStoresSixEventsAndTheFlags) {
  StartConnected();
  TButtonSlot slot = SlotWithRecord(kRecordComboKey);
  WhenActive([&](ButtonFunctionDialog& d) {
    ClickDialog("Ctrl");
    ClickDialog("Shift");
    // The key is sent to the dialog's window and not to the key field, so this also covers the way
    // from the window to the field.
    QTest::keyClick(d.windowHandle(), Qt::Key_A);
    EXPECT_EQ(d.KeyField().text(), "A");
    ClickDialog("BUTTON_OK");
  });
  ASSERT_EQ(Run(ButtonDialogKind::ComboKey, slot), kDialogOk);
  // Modifiers go down in box order and come up in reverse around the key: Ctrl (127) down, Shift
  // (129) down, A (1) down and up, Shift up, Ctrl up.
  EXPECT_EQ(EventsOf(slot),
            (Events{{127, true}, {129, true}, {1, true}, {1, false}, {129, false}, {127, false}}));
  // Flag 0 belongs to "None", 1 to Ctrl and 2 to Shift, so exactly flags 1 and 2 are set here.
  for (std::size_t box = 0; box < 5; ++box) EXPECT_EQ(slot.ComboFlag(box), box == 1 || box == 2) << box;
  EXPECT_EQ(SlotText(slot, ButtonDialogKind::ComboKey), u"Ctrl+Shift+A");
  EXPECT_FALSE(Dialog().isVisible());
  // Skin() is null once the dialog has closed, so the skin may be looked at only inside the
  // WhenActive callback.
  EXPECT_EQ(Dialog().Skin(), nullptr);
  EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
}

TEST_F(ButtonDialogTest, ComboKeyNoneDisablesTheModifiersAndStoresTheKeyAlone) {
  StartConnected();
  TButtonSlot slot = SlotWithRecord(kRecordComboKey);
  WhenActive([&](ButtonFunctionDialog& d) {
    // Ctrl is checked first, so that "None" has to clear a box that is on and not merely dim one
    // that is off.
    ClickDialog("Ctrl");
    ClickDialog("None");
    EXPECT_FALSE(d.Skin()->IsChecked("Ctrl"));
    EXPECT_FALSE(d.Skin()->FindButton("Ctrl")->Enabled);
    QTest::keyClick(d.windowHandle(), Qt::Key_F5);
    ClickDialog("BUTTON_OK");
  });
  ASSERT_EQ(Run(ButtonDialogKind::ComboKey, slot), kDialogOk);
  // Only F5 (73) goes down and up; the Ctrl click made before "None" leaves no 127 events.
  EXPECT_EQ(EventsOf(slot), (Events{{73, true}, {73, false}}));
  // With flags 0 and 1 both set, the text below still reads F5 and not Ctrl+F5: "None" outranks
  // the modifier flags.
  EXPECT_TRUE(slot.ComboFlag(0));
  EXPECT_TRUE(slot.ComboFlag(1));  // the box's byte keeps its value under "None"
  EXPECT_EQ(SlotText(slot, ButtonDialogKind::ComboKey), u"F5");
}

TEST_F(ButtonDialogTest, ComboKeyWithNothingChosenClosesAsCancel) {
  StartConnected();
  TButtonSlot slot = SlotWithRecord(kRecordComboKey);
  // A copy of the whole slot, so that a change to any compared field shows, not only one to the
  // events.
  const TButtonSlot before = slot;
  WhenActive([&](ButtonFunctionDialog&) { ClickDialog("BUTTON_OK"); });
  EXPECT_EQ(Run(ButtonDialogKind::ComboKey, slot), kDialogCancel);
  EXPECT_EQ(slot, before);
}

TEST_F(ButtonDialogTest, KeyCaptureTakesTheKeypadWithNumLockOffAsKeypadDigits) {
  StartConnected();
  TButtonSlot slot = SlotWithRecord(kRecordKeyboardFire);
  WhenActive([&](ButtonFunctionDialog& d) {
    // Keypad 7 with Num Lock off arrives as Key_Home plus KeypadModifier. The modifier alone tells
    // it from the real Home key, which is pressed next without it.
    QTest::keyClick(d.windowHandle(), Qt::Key_Home, Qt::KeypadModifier);
    EXPECT_EQ(d.KeyField().text(), "NPAD 7");
    QTest::keyClick(d.windowHandle(), Qt::Key_Home);
    EXPECT_EQ(d.KeyField().text(), "Home");
    // F13 cannot be assigned: the field keeps its key.
    QTest::keyClick(d.windowHandle(), Qt::Key_F13);
    EXPECT_EQ(d.KeyField().text(), "Home");
    ClickDialog("BUTTON_CANCEL");
  });
  EXPECT_EQ(Run(ButtonDialogKind::KeyboardFireKey, slot), kDialogCancel);
}

// One run of the fire key test: the text typed as times, and the repeat count, single key and
// events expected in the slot after OK.
struct FireCase {
  const char* name;
  const char* times;
  int repeatCount;
  // The key's code when times is 0, and 0 otherwise, when the key is stored as events instead.
  int singleKey;
  Events events;
};

class KeyboardFireKeyTest : public ButtonDialogTest, public testing::WithParamInterface<FireCase> {};

TEST_P(KeyboardFireKeyTest, StoresTheKeyAndTheTimes) {
  StartConnected();
  TButtonSlot slot = SlotWithRecord(kRecordKeyboardFire);
  // An event of another key (9) is there beforehand, which shows whether OK replaces the events or
  // keeps them: times 3 replaces it with three F pairs, times 0 leaves it alone.
  slot.SetEvent(0, 9, true);
  slot.EventCount = 1;
  WhenActive([&](ButtonFunctionDialog& d) {
    QTest::keyClick(d.windowHandle(), Qt::Key_F);
    EXPECT_EQ(d.KeyField().text(), "F");
    EXPECT_EQ(d.SpeedField().text(), "2");  // shown as 0, which the speed range makes 2
    // Nothing can hold a fire key's speed: the field is dimmed and takes no typing.
    EXPECT_FALSE(d.SpeedField().isEnabled());
    QTest::keyClicks(&d.SpeedField(), "77");
    EXPECT_EQ(d.SpeedField().text(), "2");
    // The field opens with a value in it; without clearing, the typed digits would join that
    // value.
    d.TimesField().clear();
    QTest::keyClicks(&d.TimesField(), GetParam().times);
    ClickDialog("BUTTON_OK");
  });
  ASSERT_EQ(Run(ButtonDialogKind::KeyboardFireKey, slot), kDialogOk);
  EXPECT_EQ(slot.RepeatCount, GetParam().repeatCount);
  EXPECT_EQ(slot.SingleKeyCode, GetParam().singleKey);
  EXPECT_EQ(EventsOf(slot), GetParam().events);
  // The text is F in each case, even with times 0, where the events still hold only key 9 and F is
  // found in SingleKeyCode.
  EXPECT_EQ(SlotText(slot, ButtonDialogKind::KeyboardFireKey), u"F");
}

INSTANTIATE_TEST_SUITE_P(
    Times, KeyboardFireKeyTest,
    testing::Values(
        FireCase{"Three", "3", 3, 0, {{6, true}, {6, false}, {6, true}, {6, false}, {6, true}, {6, false}}},
        FireCase{"ZeroKeepsTheEvents", "0", 0, 6, {{9, true}}},
        FireCase{"TwentyFiveIsTwenty", "25", 20, 0,
                 [] {
                   // Twenty press and release pairs, forty events in all, because 25 is cut to 20.
                   // The lambda is called on the spot so that the loop can stand inside the
                   // initializer.
                   Events e;
                   for (int i = 0; i < 20; ++i) {
                     e.emplace_back(6, true);
                     e.emplace_back(6, false);
                   }
                   return e;
                 }()}),
    [](const testing::TestParamInfo<FireCase>& p) { return std::string(p.param.name); });

// The key field takes Backspace and Delete as keys; its clear control empties it.
struct ClearKeyCase {
  const char* name;
  ButtonDialogKind kind;
  // The function record the slot starts with; it has to suit the dialog kind above.
  std::size_t record;
  const char* modifier;      // a modifier box clicked first (combo key), or none
  Qt::Key keyAfterClearing;  // a key typed after clearing, or Qt::Key_unknown
  // What Run returns. With kDialogCancel the slot is compared with its copy, and the events and
  // singleKey below are not read.
  int result;
  Events events;
  int singleKey;
};

// Runs one sequence of typing and clearing for the combo key and the keyboard fire key, which
// share the key field.
class ClearKeyTest : public ButtonDialogTest, public testing::WithParamInterface<ClearKeyCase> {
 protected:
  // The control's button inside the field.
  static QWidget* ClearButton(ButtonFunctionDialog& d) {
    // An action added to a line edit is associated with the edit itself and with the small button
    // made for it, so the field is skipped and the other widget is the button. Null if there is
    // none.
    for (QObject* object : d.ClearKeyControl().associatedObjects()) {
      auto* widget = qobject_cast<QWidget*>(object);
      if (widget != nullptr && widget != &d.KeyField()) return widget;
    }
    return nullptr;
  }
};

TEST_P(ClearKeyTest, BackspaceAndDeleteAreKeysAndTheClearControlEmptiesTheField) {
  const ClearKeyCase& c = GetParam();
  StartConnected();
  TButtonSlot slot = SlotWithRecord(c.record);
  const TButtonSlot before = slot;
  WhenActive([&](ButtonFunctionDialog& d) {
    // Fetched once while hidden; the same widget is then watched as it appears with the first key
    // and goes again after clearing.
    QWidget* clear = ClearButton(d);
    ASSERT_NE(clear, nullptr);
    EXPECT_FALSE(clear->isVisible());  // nothing to clear yet
    EXPECT_EQ(d.ClearKeyControl().toolTip(), "Clear the key");
    if (c.modifier != nullptr) ClickDialog(c.modifier);
    QTest::keyClick(d.windowHandle(), Qt::Key_A);
    EXPECT_EQ(d.KeyField().text(), "A");
    EXPECT_TRUE(clear->isVisible());
    // Backspace must replace A as the chosen key and not erase it, and Delete must then replace
    // Backspace: the code goes from 41 to 59.
    QTest::keyClick(d.windowHandle(), Qt::Key_Backspace);
    EXPECT_EQ(d.KeyField().text(), "Backspace");
    EXPECT_EQ(d.KeyFieldCode(), 41);
    QTest::keyClick(d.windowHandle(), Qt::Key_Delete);
    EXPECT_EQ(d.KeyField().text(), "Delete");
    EXPECT_EQ(d.KeyFieldCode(), 59);

    QTest::mouseClick(clear, Qt::LeftButton, {}, clear->rect().center());
    EXPECT_EQ(d.KeyField().text(), "");
    // Code 0 means that no key is chosen, which is what OK goes by when it decides whether there
    // is something to store.
    EXPECT_EQ(d.KeyFieldCode(), 0);
    EXPECT_FALSE(clear->isVisible());
    // The click on the control must not keep the focus, so that the user can go straight on to
    // type another key.
    EXPECT_TRUE(d.KeyField().hasFocus());
    if (c.keyAfterClearing != Qt::Key_unknown) QTest::keyClick(d.windowHandle(), c.keyAfterClearing);
    ClickDialog("BUTTON_OK");
  });
  ASSERT_EQ(Run(c.kind, slot), c.result);
  // A cancelled run has to leave the slot equal to its copy, so there are no stored values to
  // compare.
  if (c.result == kDialogCancel) {
    EXPECT_EQ(slot, before);
    return;
  }
  EXPECT_EQ(EventsOf(slot), c.events);
  EXPECT_EQ(slot.SingleKeyCode, c.singleKey);
}

INSTANTIATE_TEST_SUITE_P(
    Fields, ClearKeyTest,
    testing::Values(
        // Ctrl alone is left: pressed and released.
        ClearKeyCase{"ComboKeyKeepsItsModifier", ButtonDialogKind::ComboKey, kRecordComboKey, "Ctrl",
                     Qt::Key_unknown, kDialogOk, Events{{127, true}, {127, false}}, 0},
        // No key, nothing valid: OK closes as Cancel.
        ClearKeyCase{"KeyboardFireKeyWithoutAKeyIsNotStored", ButtonDialogKind::KeyboardFireKey,
                     kRecordKeyboardFire, nullptr, Qt::Key_unknown, kDialogCancel, Events{}, 0},
        // The field takes the next key; times 0 stores it as the single key.
        ClearKeyCase{"KeyboardFireKeyTakesTheNextKey", ButtonDialogKind::KeyboardFireKey, kRecordKeyboardFire,
                     nullptr, Qt::Key_G, kDialogOk, Events{}, 7}),
    [](const testing::TestParamInfo<ClearKeyCase>& p) { return std::string(p.param.name); });

TEST_F(ButtonDialogTest, MouseFireKeyRightButtonWithTimesZeroReopensAsRbAndZero) {
  StartConnected();
  TButtonSlot slot = SlotWithRecord(kRecordMouseFire);
  WhenActive([&](ButtonFunctionDialog& d) {
    EXPECT_EQ(d.Skin()->FindButton("btn")->Caption, u"LB");
    // The menu choice is arranged before the click that opens the menu; two Down steps lead to RB.
    ChooseFromNextMenu(d.ChoiceMenu(), Downs(2));
    ClickDialog("btn");
    EXPECT_EQ(d.Skin()->FindButton("btn")->Caption, u"RB");
    // Times 0 stores the button as the single key 136 with a repeat count of 0.
    d.TimesField().setText("0");
    ClickDialog("BUTTON_OK");
  });
  ASSERT_EQ(Run(ButtonDialogKind::MouseFireKey, slot), kDialogOk);
  EXPECT_EQ(slot.SingleKeyCode, 136);
  EXPECT_EQ(slot.RepeatCount, 0);
  EXPECT_EQ(SlotText(slot, ButtonDialogKind::MouseFireKey), u"RB Click");

  // Opened again on the same slot, the dialog has to read back what OK stored: RB and 0, not the
  // LB that a fresh slot shows.
  WhenActive([&](ButtonFunctionDialog& d) {
    EXPECT_EQ(d.Skin()->FindButton("btn")->Caption, u"RB");
    EXPECT_EQ(d.TimesField().text(), "0");
    ClickDialog("BUTTON_CANCEL");
  });
  // Copied after the first run, so the comparison covers only the reopened dialog and its Cancel.
  const TButtonSlot before = slot;
  EXPECT_EQ(Run(ButtonDialogKind::MouseFireKey, slot), kDialogCancel);
  EXPECT_EQ(slot, before);
}

TEST_F(ButtonDialogTest, IsPlacedCentredOnTheMainWindowWithoutAStartPosition) {
  StartConnected();
  TButtonSlot slot = SlotWithRecord(kRecordComboKey);
  QRect at;
  WhenActive([&](ButtonFunctionDialog& d) {
    // Taken while the dialog is open, before BUTTON_EXIT closes it; that button counts as Cancel.
    at = d.geometry();
    ClickDialog("BUTTON_EXIT");
  });
  EXPECT_EQ(Run(ButtonDialogKind::ComboKey, slot), kDialogCancel);
  const QRect main = window->geometry();
  EXPECT_EQ(at.center().x() - main.center().x(), 0);
  // QRect::center() gives whole pixels, so heights of different parity can put the two centres one
  // row apart.
  EXPECT_LE(std::abs(at.center().y() - main.center().y()), 1);
}

TEST_F(ButtonDialogTest, MacroManagerOpensWithItsSkinAndCloses) {
  StartConnected();
  TButtonSlot slot = SlotWithRecord(kRecordMacro);
  WhenActive([&](ButtonFunctionDialog& d) {
    EXPECT_EQ(d.Skin()->FindButton("Caption Title")->Caption, u"Macro Manager");
    EXPECT_TRUE(d.Skin()->IsChecked("BUTTON_LoopTimes_ON_OFF"));
    ClickDialog("BUTTON_CANCEL");
  });
  EXPECT_EQ(Run(ButtonDialogKind::MacroManager, slot), kDialogCancel);
  EXPECT_FALSE(Dialog().isVisible());
}

TEST_F(ButtonDialogTest, MacroSelectOfAMissingMacroShowsNoNameAndOkLeavesTheSlot) {
  StartConnected();
  TButtonSlot slot = SlotWithRecord(kRecordMacro);
  // No macro of this name is made in this test, so the dialog finds nothing to show and OK has
  // nothing to store.
  slot.SetName(u"gone");
  const TButtonSlot before = slot;
  WhenActive([&](ButtonFunctionDialog& d) {
    EXPECT_EQ(d.Skin()->FindButton("Macro")->Caption, u"");
    EXPECT_EQ(d.Skin()->FindButton("Caption Title")->Caption, u"Select");
    ClickDialog("BUTTON_OK");
  });
  EXPECT_EQ(Run(ButtonDialogKind::MacroSelect, slot), kDialogCancel);
  EXPECT_EQ(slot, before);
}

TEST_F(ButtonDialogTest, MacroSelectTakesTheChosenMacroAndTheRepeatMode) {
  StartConnected();
  // The dialog's own table, so the macros made here are the ones its choice menu offers.
  MacroTable& macros = Dialog().Macros();
  macros.LoadMacroFile();
  // NewMacro returns the index of the new macro; 0 and then 1 also show that the table was empty
  // after loading.
  ASSERT_EQ(macros.NewMacro(), 0);
  ASSERT_TRUE(macros.RenameMacro(0, u"first"));
  ASSERT_EQ(macros.NewMacro(), 1);
  TMacroRecord second = NewMacroRecord();
  // Only the second macro is given events, so the events found in the slot tell which macro was
  // taken.
  AppendEvent(second, 4, true);
  AppendEvent(second, 4, false);
  ASSERT_TRUE(macros.StoreMacro(1, second));
  ASSERT_TRUE(macros.RenameMacro(1, u"second"));
  ASSERT_TRUE(macros.SaveMacroFile());

  TButtonSlot slot = SlotWithRecord(kRecordMacro);
  WhenActive([&](ButtonFunctionDialog& d) {
    ChooseFromNextMenu(d.ChoiceMenu(), Downs(2));
    ClickDialog("Macro");
    EXPECT_EQ(d.Skin()->FindButton("Macro")->Caption, u"second");
    ClickDialog("repeat3");
    ClickDialog("BUTTON_OK");
  });
  ASSERT_EQ(Run(ButtonDialogKind::MacroSelect, slot), kDialogOk);
  EXPECT_EQ(slot.Name(), u"second");
  // The slot receives the macro's events as well as its name.
  EXPECT_EQ(EventsOf(slot), (Events{{4, true}, {4, false}}));
  // The three modes exclude one another: clicking repeat3 gives 0, 0, 1.
  EXPECT_EQ((std::array<int, 3>{slot.RepeatMode1, slot.RepeatMode2, slot.RepeatMode3}),
            (std::array<int, 3>{0, 0, 1}));
  EXPECT_EQ(slot.Category(), 7);
  EXPECT_EQ(SlotText(slot, ButtonDialogKind::MacroSelect), u"second");
}

// Every variant's controls are named for a screen reader in the window's language, none by its
// skin file's name (Simplified Chinese, where no such name matches a name by chance).
class DialogNamesTest : public ButtonPageTest, public testing::WithParamInterface<ButtonDialogKind> {};

TEST_P(DialogNamesTest, EveryControlHasANameOfTheWindowsLanguage) {
  StartConnected();
  // Set before the dialog opens, so that it comes up in this language.
  window->SetLanguage(kLanguageSimplifiedChinese);
  // The same combo key slot serves every variant, because only the control names matter and the
  // dialog is cancelled.
  TButtonSlot slot = SlotWithRecord(kRecordComboKey);
  int checked = 0;
  WhenActive([&](ButtonFunctionDialog& d) {
    QAccessibleInterface* tree = QAccessible::queryAccessibleInterface(d.Image());
    ASSERT_NE(tree, nullptr);
    int index = 0;
    for (const auto& button : d.Skin()->Buttons()) {
      if (!button->Visible) continue;
      // The tree has one child for each visible control, in skin order, so the index moves on only
      // for those; counting hidden ones would pair names with the wrong buttons.
      QAccessibleInterface* control = tree->child(index++);
      ASSERT_NE(control, nullptr);
      SCOPED_TRACE(button->Name);
      const QString name = control->text(QAccessible::Name);
      EXPECT_FALSE(name.isEmpty());
      EXPECT_NE(name.toStdString(), button->Name);
      ++checked;
    }
    ClickDialog("BUTTON_CANCEL");
  });
  Run(GetParam(), slot);
  // Fails the test if the loop looked at no control, which would otherwise pass unnoticed.
  EXPECT_GT(checked, 0);
}

// Turns the enum's value into an index, so the names must stand in the order of ButtonDialogKind,
// and a new kind needs its name here too.
std::string VariantName(const testing::TestParamInfo<ButtonDialogKind>& p) {
  constexpr std::array<const char*, 5> kNames = {"ComboKey", "MouseFireKey", "KeyboardFireKey",
                                                 "MacroManager", "MacroSelect"};
  return kNames[static_cast<std::size_t>(p.param)];
}

INSTANTIATE_TEST_SUITE_P(Variants, DialogNamesTest,
                         testing::Values(ButtonDialogKind::ComboKey, ButtonDialogKind::MouseFireKey,
                                         ButtonDialogKind::KeyboardFireKey, ButtonDialogKind::MacroManager,
                                         ButtonDialogKind::MacroSelect),
                         VariantName);

}  // namespace
}  // namespace korvane::test
