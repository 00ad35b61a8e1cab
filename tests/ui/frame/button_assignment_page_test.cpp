// The Button page driven as a user would: clicks on its entries, the assignment menu chosen with
// the keyboard, the dialogs answered on their skins.
#include <QElapsedTimer>

#include "button_dialog/slot_text.h"
#include "localization/localization.h"
#include "skin/window_button_names.h"
#include "ui/button_page_fixture.h"

namespace korvane::test {
namespace {

// Steps to the entries of a slot's menu when none of the four slot-only entries is shown.
constexpr int kMacroManagerEntry = 1;
// These count key presses, not identifiers: an entry added, removed or moved above one of them
// shifts it, and the tests would then pick a neighbour.
constexpr int kClickEntry = 2;
constexpr int kDoubleClickEntry = 7;
constexpr int kComboKeyEntry = 8;
constexpr int kKeyboardKeysEntry = 9;
constexpr int kDisableEntry = 14;

// Takes a slot through the page as a user does and reads the outcome in two places, the caption on
// the entry and the slot in the edited profile. Anything that answers a menu, dialog or hint box
// is set up before the click that opens it.
class ButtonPageEntryTest : public ButtonPageTest {
 protected:
  TSkin* Page() { return window->Buttons().Skin(); }
  QMenu& AssignmentMenu() { return window->Buttons().AssignmentMenu().Menu(); }
  // Gives the live slot, so a test that compares before and after has to keep a copy. An index
  // outside the profile throws, a negative one included, since the cast turns it into a huge
  // number.
  TButtonSlot& EditedSlot(int slot) {
    return window->Table().Edited().ButtonSlots.at(static_cast<std::size_t>(slot));
  }
  // A failed wait leaves only this helper: the failure is recorded, the click is not made, and the
  // calling test runs on.
  void ClickEntry(int slot) {
    // A menu or dialog that just closed hands the activation back only in the event loop, and the
    // page reacts only in the active window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    ClickPage(window->Buttons(), button_names::kButtonEntries.at(static_cast<std::size_t>(slot)));
  }
  // Opens the menu of `slot` and picks the entry `downs` steps below its top.
  void Assign(int slot, int downs) {
    // Set up first, because it waits for the menu that the click below opens.
    ChooseFromNextMenu(AssignmentMenu(), Downs(downs));
    ClickEntry(slot);
  }
  std::u16string EntryCaption(int slot) {
    return Caption(Page(), button_names::kButtonEntries.at(static_cast<std::size_t>(slot)));
  }
  // Whether the hint box came up (answered with OK) during `action`.
  bool HintShownDuring(const std::function<void()>& action) {
    // Stays empty unless the box was read and answered, so it also serves as the result.
    std::u16string message;
    SkinMessageBox& box = window->MessageBox();
    // The box has to come and go while the action is still running, so a timer looks for it from
    // within the event loop that runs meanwhile. The timer is deleted as soon as the action
    // returns, before the locals its handler refers to go out of scope.
    auto* watch = new QTimer(window.get());
    QElapsedTimer shownFor;
    QObject::connect(watch, &QTimer::timeout, window.get(), [&box, watch, &message, &shownFor] {
      if (!box.isVisible() || box.Skin() == nullptr) return;
      // The clock starts at the first tick that sees the box, so the time the action needs to
      // bring it up does not count against the limit.
      if (!shownFor.isValid()) shownFor.start();
      // The click waits until the box is the active window. If that does not happen in time, the
      // box is rejected, so that the action can return and the test fails instead of hanging; the
      // result is then false.
      if (!box.isActiveWindow()) {
        if (shownFor.elapsed() < kWaitMs) return;
        ADD_FAILURE() << "the hint box did not become the active window within " << kWaitMs << " ms";
        box.reject();
      } else {
        // Read before the click, which closes the box.
        message = box.Skin()->FindButton("Caption Message")->Caption;
        Click(box.Image(), box.Skin(), "BUTTON_OK1");
      }
      watch->stop();
    });
    watch->start(1);
    action();
    delete watch;
    const bool shown = !message.empty();
    // Having no box is no failure here, as the callers decide whether one was due; but a box with
    // another text fails in each of them.
    EXPECT_TRUE(!shown || message == u"At least one key must be \"click.\"")
        << QString::fromStdU16String(message).toStdString();
    return shown;
  }
};

TEST_F(ButtonPageEntryTest, EntriesNameTheFactoryFunctionsAndTheMousePicturesLightTheButtons) {
  StartConnected();
  const std::u16string expected[13] = {u"Click",    u"Right Click", u"Middle Button", u"CPI -",   u"CPI +",
                                       u"Disable",  u"Disable",     u"Disable",       u"Disable", u"Disable",
                                       u"Backward", u"Forward",     u"CPI cycle"};
  for (int j = 0; j < 13; ++j) EXPECT_EQ(EntryCaption(j), expected[j]) << j;
  // The hidden MouseImage only lends its place: each of the 13 entries has a picture of its own,
  // and its image rectangle must be exactly this one.
  const Rect area = Page()->FindButton("MouseImage")->Bounds();
  EXPECT_FALSE(Page()->FindButton("MouseImage")->Visible);
  for (std::size_t n = 0; n < 13; ++n) {
    const TSkinButton* entry = Page()->FindButton(button_names::kButtonEntries[n]);
    EXPECT_EQ(entry->ImageRect, area) << n;
    EXPECT_NE(entry->OwnNormal, nullptr) << n;
    EXPECT_FALSE(Page()->FindButton(button_names::kButtonCompanions[n])->Visible) << n;
  }
  EXPECT_EQ(Caption(Page(), "Macro Edit"), u"Macro Setting");
}

// In the factory profile slot 0 alone has the click, so its entry brings the hint instead of the
// menu. Slot 1 can be given away freely and opens its menu.
TEST_F(ButtonPageEntryTest, TheOnlyClickRefusesItsMenuAndAnotherEntryOpensIt) {
  StartConnected();
  EXPECT_TRUE(HintShownDuring([&] { ClickEntry(0); }));
  EXPECT_FALSE(AssignmentMenu().isVisible());

  bool opened = false;
  // Escape closes the menu without a choice, so the slot keeps its function and only the opening
  // is tested.
  ChooseFromNextMenu(AssignmentMenu(), {Qt::Key_Escape});
  QObject::connect(&AssignmentMenu(), &QMenu::aboutToShow, window.get(), [&] { opened = true; });
  EXPECT_FALSE(HintShownDuring([&] { ClickEntry(1); }));
  EXPECT_TRUE(opened);
  EXPECT_EQ(window->Buttons().AssignmentMenu().Slot(), 1);
}

// The order matters: slot 5 has to get the click before slot 0 can give it up. Once slot 0 is
// disabled, slot 5 is the only one left with it, and the refusal moves there.
TEST_F(ButtonPageEntryTest, ClickMovesToAnotherButtonAndThenThatOneKeepsIt) {
  StartConnected();
  Assign(5, kClickEntry);
  EXPECT_EQ(EntryCaption(5), u"Click");
  EXPECT_EQ(EditedSlot(5).FunctionId, 13);
  // Slot 0 may now take anything.
  EXPECT_FALSE(HintShownDuring([&] { Assign(0, kDisableEntry); }));
  EXPECT_EQ(EntryCaption(0), u"Disable");
  EXPECT_EQ(EditedSlot(0).FunctionId, 56);
  EXPECT_TRUE(HintShownDuring([&] { ClickEntry(5); }));
  EXPECT_EQ(EditedSlot(5).FunctionId, 13);
}

TEST_F(ButtonPageEntryTest, ANonClickChoiceIsRefusedWhileNoOtherButtonHasTheClick) {
  StartConnected();
  ButtonAssignmentMenu& menu = window->Buttons().AssignmentMenu();
  // Preparing the menu directly goes round the check made when an entry is clicked. What is tested
  // is the second check, made when a choice is triggered: Disable would leave no button with the
  // click, so the slot must stay as it was.
  menu.PrepareForSlot(0);
  const TButtonSlot before = EditedSlot(0);
  EXPECT_TRUE(HintShownDuring([&] { menu.Entry("KeyDisable")->trigger(); }));
  EXPECT_EQ(EditedSlot(0), before);
  // The click itself may always be chosen.
  EXPECT_FALSE(HintShownDuring([&] { menu.Entry("MouseBtnLeft")->trigger(); }));
}

struct SlotOnlyCase {
  const char* name;
  int slot;
  // The order is that of the names array in the test below; the two have to be changed together.
  std::array<bool, 4> shown;  // DpiInc, DpiDec, FireKey, DpiCycle
};

class SlotOnlyEntriesTest : public ButtonPageEntryTest, public testing::WithParamInterface<SlotOnlyCase> {};

TEST_P(SlotOnlyEntriesTest, OnlyTheSlotsOwnEntriesAreListed) {
  StartConnected();
  // Slot 0 opens its menu only once another button has the click.
  EditedSlot(1) = FunctionRecordSlot(kRecordClick);
  std::array<bool, 4> shown{};
  ButtonAssignmentMenu& menu = window->Buttons().AssignmentMenu();
  // The entries are looked at while the menu is open, since it is filled for the slot on opening.
  // Closing it afterwards picks nothing.
  WhenReady(
      window.get(), [&menu] { return menu.Menu().isVisible(); },
      [&] {
        const char* names[] = {"DpiInc", "DpiDec", "FireKey", "DpiCycle"};
        for (std::size_t i = 0; i < 4; ++i) shown[i] = menu.Entry(names[i])->isVisible();
        menu.Menu().close();
      },
      "the menu opening", nullptr);
  ClickEntry(GetParam().slot);
  EXPECT_EQ(shown, GetParam().shown);
  EXPECT_FALSE(menu.Entry("Macro")->isVisible());
}

// The names count from 1 and the slots from 0, so Btn10 is slot 9. Btn1 stands for a slot with
// none of the four entries, and each other case shows exactly one.
INSTANTIATE_TEST_SUITE_P(Slots, SlotOnlyEntriesTest,
                         testing::Values(SlotOnlyCase{"Btn1", 0, {false, false, false, false}},
                                         SlotOnlyCase{"Btn4", 3, {false, true, false, false}},
                                         SlotOnlyCase{"Btn5", 4, {true, false, false, false}},
                                         SlotOnlyCase{"Btn10", 9, {false, false, true, false}},
                                         SlotOnlyCase{"Btn13", 12, {false, false, false, true}}),
                         [](const testing::TestParamInfo<SlotOnlyCase>& p) {
                           return std::string(p.param.name);
                         });

TEST_F(ButtonPageEntryTest, ComboKeyFromTheMenuNamesItsKeysOnTheEntry) {
  StartConnected();
  // Registered before Assign, which opens the dialog; the handler runs once the dialog is active.
  WhenActive([&](ButtonFunctionDialog& d) {
    EXPECT_EQ(d.Kind(), ButtonDialogKind::ComboKey);
    ClickDialog("Ctrl");
    ClickDialog("Shift");
    QTest::keyClick(d.windowHandle(), Qt::Key_A);
    ClickDialog("BUTTON_OK");
  });
  Assign(2, kComboKeyEntry);
  EXPECT_EQ(EntryCaption(2), u"Ctrl+Shift+A");
  // The keys nest: 127, 129 and 1 go down in the order of the caption, and come up in reverse as
  // 1, 129, 127, so both modifiers are held for the whole stroke of the A.
  EXPECT_EQ(EventsOf(EditedSlot(2)),
            (Events{{127, true}, {129, true}, {1, true}, {1, false}, {129, false}, {127, false}}));
  EXPECT_EQ(EditedSlot(2).FunctionId, 19);
  // The activation has to come back to the main window once the dialog is gone, or the page would
  // not react to further clicks.
  EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
}

TEST_F(ButtonPageEntryTest, CancelInADialogLeavesTheSlotAsItWas) {
  StartConnected();
  const TButtonSlot before = EditedSlot(2);
  WhenActive([&](ButtonFunctionDialog& d) {
    // A key is entered first, so that Cancel has something to discard.
    QTest::keyClick(d.windowHandle(), Qt::Key_F);
    ClickDialog("BUTTON_CANCEL");
  });
  Assign(2, kKeyboardKeysEntry);
  EXPECT_EQ(EditedSlot(2), before);
  EXPECT_EQ(EntryCaption(2), u"Middle Button");
}

TEST_F(ButtonPageEntryTest, DoubleClickGoesIntoTheEditedProfileOnly) {
  StartConnected();
  Assign(2, kDoubleClickEntry);
  EXPECT_EQ(EntryCaption(2), u"Double Click");
  // 16 is the double click's number, which the next test finds again as the FunctionId in the
  // saved file.
  EXPECT_EQ(EditedSlot(2).FunctionRecord()[1], 16);
  EXPECT_EQ(EventsOf(EditedSlot(2)), (Events{{135, true}, {135, false}, {135, true}, {135, false}}));
}

TEST_F(ButtonPageEntryTest, ApplySendsTheNewFunctionAndSavesItsProfile) {
  StartConnected();
  Assign(2, kDoubleClickEntry);
  // Marks the end of what was traced so far, so that earlier uploads are left out of the
  // comparison.
  const std::size_t before = TraceLines().size();
  ClickPage(window->Buttons(), "BUTTON_APPLY");
  // Both conditions are needed. Just after the click the window may not be transferring yet, which
  // looks the same as being finished, and new lines alone may be only the start of the upload.
  ASSERT_TRUE(
      QTest::qWaitFor([&] { return !window->Transferring() && TraceLines().size() > before; }, 10000));
  const std::vector<std::string> all = TraceLines();
  const std::vector<std::string> sent(all.begin() + static_cast<std::ptrdiff_t>(before), all.end());
  // Button 2 as a macro of four events: a press and a release of the left button, twice.
  EXPECT_NE(std::find(sent.begin(), sent.end(), "51 08 b5 b5 b5 b5"), sent.end());
  EXPECT_NE(std::find(sent.begin(), sent.end(), "52 80 00 00 00 00"), sent.end());
  // What was sent is the upload of the profile as it was saved.
  ProfileTable saved(Folder().ConfigDir(), [this] { return LoadCurrentDpi(Folder()); });
  // A table of its own reads the profiles from the config folder, so the expected lines come from
  // the file and not from the window's memory.
  saved.LoadProfiles(-1);
  EXPECT_EQ(saved.Profile(0).ButtonSlots[2].FunctionId, 16);
  EXPECT_EQ(sent, UploadLines(saved.Profile(0), false));
}

// The path is counted from the bottom of the menu: the first Up goes to the last entry and the
// second to the one above it. Right opens that submenu on its first entry, and three Downs lead to
// the fourth. An entry added at the end of the menu would break this path.
TEST_F(ButtonPageEntryTest, SubMenuEntriesAreChosenToo) {
  StartConnected();
  // Windows, then its fourth entry: "WWW Search".
  ChooseFromNextMenu(AssignmentMenu(), {Qt::Key_Up, Qt::Key_Up, Qt::Key_Right, Qt::Key_Down, Qt::Key_Down,
                                        Qt::Key_Down, Qt::Key_Return});
  ClickEntry(6);
  EXPECT_EQ(EntryCaption(6), u"WWW Search");
  EXPECT_EQ(EditedSlot(6).SingleKeyCode, 113);
}

TEST_F(ButtonPageEntryTest, ALanguageChangeRecaptionsEveryEntryAndTheMenu) {
  StartConnected();
  WhenActive([&](ButtonFunctionDialog& d) {
    ClickDialog("Alt");
    QTest::keyClick(d.windowHandle(), Qt::Key_F4);
    ClickDialog("BUTTON_OK");
  });
  // A combination is captioned with its key names, not with a text of the language, so this entry
  // must read the same after the change while the others are translated.
  Assign(5, kComboKeyEntry);
  ASSERT_EQ(EntryCaption(5), u"Alt+F4");

  QAction* chinese = window->LanguageMenu().actions().at(1);
  window->OnLanguageMenuItem(*chinese);
  // The expected texts come from a string list loaded for this language alone, independent of the
  // one the window has switched to.
  const StringList zh(LanguageList::SimplifiedChinese);
  EXPECT_EQ(EntryCaption(0), zh.Get(LanguageString::Click));
  EXPECT_EQ(EntryCaption(1), zh.Get(LanguageString::RightClick));
  EXPECT_EQ(EntryCaption(5), u"Alt+F4");
  EXPECT_EQ(EntryCaption(12), zh.Get(LanguageString::CpiCycle));
  EXPECT_EQ(window->Buttons().AssignmentMenu().Entry("KeyDisable")->text().toStdU16String(),
            zh.Get(LanguageString::Disable));
  for (int j = 0; j < 13; ++j) EXPECT_FALSE(EntryCaption(j).empty()) << j;
}

TEST_F(ButtonPageEntryTest, MacroEditOpensTheManagerAndChangesNoButton) {
  StartConnected();
  // A copy of all slots, not a reference, or the comparison at the end would hold whatever
  // happened.
  const auto before = window->Table().Edited().ButtonSlots;
  bool opened = false;
  WhenActive([&](ButtonFunctionDialog& d) {
    opened = d.Kind() == ButtonDialogKind::MacroManager;
    // Closed with OK rather than Cancel: even an accepted manager must leave the buttons alone
    // when it was opened from "Macro Edit" and not for a slot.
    ClickDialog("BUTTON_OK");
  });
  ClickPage(window->Buttons(), "Macro Edit");
  EXPECT_TRUE(opened);
  EXPECT_EQ(window->Table().Edited().ButtonSlots, before);
}

TEST_F(ButtonPageEntryTest, AMacroManagerChoiceFromTheMenuOpensTheManagerForTheSlot) {
  StartConnected();
  // Set only inside the handler, so the test also fails if no dialog comes up at all; an unchanged
  // slot alone would not show that.
  bool opened = false;
  WhenActive([&](ButtonFunctionDialog& d) {
    opened = d.Kind() == ButtonDialogKind::MacroManager;
    ClickDialog("BUTTON_CANCEL");
  });
  const TButtonSlot before = EditedSlot(3);
  Assign(3, kMacroManagerEntry);
  EXPECT_TRUE(opened);
  EXPECT_EQ(EditedSlot(3), before);
}

}  // namespace
}  // namespace korvane::test
