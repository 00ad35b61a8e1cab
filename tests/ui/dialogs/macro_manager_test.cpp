// The macro manager driven as a user would: clicks on its skin, keys on its window, right clicks
// on its event list.
#include <QAction>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QScrollBar>
#include <QToolTip>
#include <QWindow>

#include "macro/key_codes.h"
#include "macro/macro_file.h"
#include "platform/file_io.h"
#include "ui/macro_manager_fixture.h"

namespace korvane::test {
namespace {

TEST_F(MacroManagerTest, TheIconOnlySwitchesAndRepeatModesNameWhatTheyDoInTheirTooltips) {
  const std::vector<std::pair<std::string_view, LanguageString>> cases = {
      {"BUTTON_Delay_ON_OFF", LanguageString::RecordDelays},
      {"BUTTON_LoopTimes_ON_OFF", LanguageString::RepeatCount},
      {"repeat1", LanguageString::RepeatCount},
      {"repeat2", LanguageString::RepeatUntilPressedAgain},
      {"repeat3", LanguageString::RepeatUntilReleased},
  };
  // The checks run inside the lambda because the skin, its buttons and their state are looked at
  // while the manager is open.
  RunManager([&] {
    for (const auto& [element, hint] : cases) {
      const TSkinButton* button = dialog.Skin()->FindButton(element);
      ASSERT_NE(button, nullptr) << element;
      const Rect& b = button->Bounds();
      ASSERT_NE(dialog.Image(), nullptr);
      // The centre of the button is in the coordinates of the image widget, while the event goes
      // to the dialog, so it has to be mapped once to the dialog and once to the screen.
      const QPoint local((b.Left + b.Right) / 2, (b.Top + b.Bottom) / 2);
      QHelpEvent help(QEvent::ToolTip, dialog.Image()->mapTo(&dialog, local),
                      dialog.Image()->mapToGlobal(local));
      // Sending the help event directly avoids waiting for the hover delay, and the tooltip text
      // can be read as soon as the call returns.
      QCoreApplication::sendEvent(&dialog, &help);
      EXPECT_EQ(QToolTip::text().toStdU16String(), GetLanguageString(hint)) << element;
    }
    // An element without a hint gives an empty optional rather than an empty text.
    EXPECT_FALSE(ElementHint("BUTTON_New").has_value());
    EXPECT_EQ(ElementHint("speed"), LanguageString::RepeatDelayTime);
  });
}

// Ending the naming puts the macro in the table at once and selects it, before any OK. The list
// line, the times field and the switches must then all show the values of the new record: one
// repeat, the delay on and the first repeat mode.
TEST_F(MacroManagerTest, NewNameEnterGivesAnEmptyMacroWithTheDefaults) {
  RunManager([&] {
    EXPECT_FALSE(Enabled("BUTTON_Delete")) << "nothing to delete yet";
    EXPECT_TRUE(panel->MacroList().isVisible());
    EXPECT_TRUE(panel->EventList().isVisible());
    NewMacro("m1");
    ASSERT_EQ(Table().Count(), 1u);
    EXPECT_EQ(Table().MacroName(0), u"m1");
    EXPECT_EQ(Table().Selection(), 0);
    const TMacroRecord& macro = Table().Macro(0);
    EXPECT_EQ(macro.EventCount, 0);
    EXPECT_EQ(macro.RepeatCount, 1);
    EXPECT_EQ(macro.DelayOn, 1);
    EXPECT_EQ(macro.RepeatMode1, 1);
    EXPECT_FALSE(panel->NameEntry().isVisible());
    EXPECT_EQ(panel->MacroList().currentIndex().row(), 0);
    EXPECT_EQ(panel->MacroList().currentIndex().data().toString(), QStringLiteral("m1"));
    EXPECT_EQ(panel->TimesField().text(), QStringLiteral("1"));
    EXPECT_TRUE(Checked("BUTTON_Delay_ON_OFF"));
    EXPECT_TRUE(Checked("repeat1"));
    EXPECT_TRUE(Enabled("BUTTON_Delete"));
    EXPECT_TRUE(Enabled("BUTTON_OK"));
  });
}

TEST_F(MacroManagerTest, WhileNamingTheListsAndCommandsAreLockedAndTheNameTakes15Characters) {
  RunManager([&] {
    Click("BUTTON_New");
    EXPECT_FALSE(panel->MacroList().isEnabled());
    EXPECT_FALSE(panel->EventList().isEnabled());
    for (std::string_view name :
         {"BUTTON_New", "BUTTON_Delete", "BUTTON_Delay_ON_OFF", "repeat2", "BUTTON_OK"})
      EXPECT_FALSE(Enabled(name)) << name;
    // Twenty letters are typed, a to t, and the entry takes the first fifteen, so the name ends at
    // o.
    QTest::keyClicks(&panel->NameEntry(), QStringLiteral("abcdefghijklmnopqrst"));
    // This is the Enter of the number pad; the other tests confirm with Return, and both have to
    // work.
    Key(Qt::Key_Enter);
    EXPECT_EQ(Table().MacroName(0), u"abcdefghijklmno");
    EXPECT_TRUE(panel->MacroList().isEnabled());
    EXPECT_TRUE(Enabled("BUTTON_New"));
    EXPECT_TRUE(dialog.isVisible()) << "Enter in the name entry does not close the dialog";
  });
}

struct DropCase {
  const char* name;
  int macrosBefore;
  Qt::Key key;
  // A row of the list counted from 0, or -1 when nothing is selected.
  int selectedAfter;
};

class NewMacroDropped : public MacroManagerTest, public testing::WithParamInterface<DropCase> {};

TEST_P(NewMacroDropped, EscapeOrAnEmptyNameRestoresTheListAndSelectsItsLastLine) {
  RunManager([&] {
    for (int i = 0; i < GetParam().macrosBefore; ++i) NewMacro(QStringLiteral("k%1").arg(i));
    panel->SelectMacro(0);
    Click("BUTTON_New");
    Key(GetParam().key);
    EXPECT_EQ(Table().Count(), static_cast<std::size_t>(GetParam().macrosBefore));
    EXPECT_EQ(Table().Selection(), GetParam().selectedAfter);
    EXPECT_EQ(panel->MacroList().currentIndex().row(), GetParam().selectedAfter);
    EXPECT_FALSE(panel->NameEntry().isVisible());
    EXPECT_TRUE(dialog.isVisible()) << "Escape in the name entry does not close the dialog";
  });
}

INSTANTIATE_TEST_SUITE_P(Cases, NewMacroDropped,
                         testing::Values(DropCase{"EscapeOnAnEmptyList", 0, Qt::Key_Escape, -1},
                                         DropCase{"EscapeAfterTwo", 2, Qt::Key_Escape, 1},
                                         DropCase{"EmptyNameAfterTwo", 2, Qt::Key_Return, 1}),
                         [](const testing::TestParamInfo<DropCase>& p) { return p.param.name; });

TEST_F(MacroManagerTest, ADuplicateNameSelectsTheExistingMacro) {
  RunManager([&] {
    NewMacro("first");
    NewMacro("second");
    NewMacro("first");
    EXPECT_EQ(Table().Count(), 2u);
    EXPECT_EQ(Table().Selection(), 0);
    EXPECT_EQ(panel->MacroList().currentIndex().row(), 0);
  });
}

struct RenameCase {
  const char* name;
  const char* typed;  // replaces the selected name; empty: the entry is cleared
  Qt::Key key;
  // The names expected in the table afterwards, in list order; the second one is also what the
  // button must hold after OK.
  std::vector<std::u16string> names;
};

class RenameMacro : public MacroManagerTest, public testing::WithParamInterface<RenameCase> {};

// A double click on a macro's line names it anew, with the rules of a new name.
TEST_P(RenameMacro, ADoubleClickedMacroTakesANewNameByTheRulesOfANewOne) {
  const int result = RunManager([&] {
    NewMacro("one");
    NewMacro("two");
    // The events go to two, the macro just made and selected, so that the end of the test can show
    // that a rename leaves them alone.
    Record("q");
    QListView& list = panel->MacroList();
    // visualRect gives viewport coordinates, which is why the mouse events below go to the
    // viewport and not to the list itself.
    const QRect line = list.visualRect(list.model()->index(1, 0));
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, line.center());
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, line.center());
    ASSERT_TRUE(panel->NameEntry().isVisible());
    EXPECT_EQ(panel->NameEntry().selectedText(), QStringLiteral("two"));
    EXPECT_FALSE(Enabled("BUTTON_OK")) << "naming locks the controls";
    // The case with nothing typed needs this: the entry opens with the old name in it, so Return
    // would confirm two unchanged and the case would pass without ever trying an empty name.
    panel->NameEntry().clear();
    for (const char* c = GetParam().typed; *c != 0; ++c) QTest::keyClick(&panel->NameEntry(), *c);
    Key(GetParam().key);
    EXPECT_FALSE(panel->NameEntry().isVisible());
    ASSERT_EQ(Table().Count(), GetParam().names.size());
    for (std::size_t i = 0; i < GetParam().names.size(); ++i)
      EXPECT_EQ(Table().MacroName(i), GetParam().names[i]);
    // A refused rename keeps its own line selected, also when another macro has the name. This
    // differs from naming a new macro, where the selection moves to the macro that already has it.
    EXPECT_EQ(Table().Selection(), 1);
    EXPECT_EQ(EventCaptions(), (std::vector<std::string>{"Q+", "Q-"})) << "the macro keeps its events";
    Click("BUTTON_OK");
  });
  EXPECT_EQ(result, kDialogOk);
  EXPECT_EQ(slot.Name(), GetParam().names[1]);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RenameMacro,
    testing::Values(RenameCase{"Enter", "three", Qt::Key_Return, {u"one", u"three"}},
                    RenameCase{"AtMost15Characters",
                               "abcdefghijklmnopqrst",
                               Qt::Key_Return,
                               {u"one", u"abcdefghijklmno"}},
                    RenameCase{"ANameAnotherMacroHasKeepsTheOld", "one", Qt::Key_Return, {u"one", u"two"}},
                    RenameCase{"AnEmptyNameKeepsTheOld", "", Qt::Key_Return, {u"one", u"two"}},
                    RenameCase{"EscapeKeepsTheOld", "three", Qt::Key_Escape, {u"one", u"two"}}),
    [](const testing::TestParamInfo<RenameCase>& p) { return p.param.name; });

TEST_F(MacroManagerTest, F2RenamesTheSelectedMacro) {
  RunManager([&] {
    NewMacro("one");
    panel->MacroList().setFocus();
    QTest::keyClick(&panel->MacroList(), Qt::Key_F2);
    ASSERT_TRUE(panel->NameEntry().isVisible());
    // Nothing is cleared first here: the entry opens with the old name selected, so the first
    // letter typed replaces it.
    QTest::keyClicks(&panel->NameEntry(), QStringLiteral("uno"));
    Key(Qt::Key_Return);
    EXPECT_EQ(Table().MacroName(0), u"uno");
  });
}

// The held key sends five release and press pairs between its real press and its real release.
// These ten events must add no row, so A gives two rows and B two more.
TEST_F(MacroManagerTest, RecordingABGivesFourRowsAndAHeldKeyAddsNothing) {
  RunManager([&] {
    NewMacro("m1");
    Click("BUTTON_Start_Record");
    ASSERT_TRUE(panel->Recording());
    EXPECT_EQ(Caption("BUTTON_Start_Record"), u"Stop Recording");
    EXPECT_EQ(dialog.Skin()->FindButton("BUTTON_Start_Record")->TextColor, 0x00FFFFu);
    EXPECT_FALSE(panel->MacroList().isEnabled());
    EXPECT_TRUE(panel->EventList().isEnabled());
    EXPECT_FALSE(Enabled("BUTTON_OK"));
    // The keys are sent to the native window rather than to a widget, so they take the way real
    // keyboard input takes through the dialog.
    QWindow* handle = dialog.windowHandle();
    QTest::keyPress(handle, Qt::Key_A);
    // A held key: X11 repeats it as release and press pairs marked as repeats.
    for (int i = 0; i < 5; ++i) {
      for (QEvent::Type type : {QEvent::KeyRelease, QEvent::KeyPress}) {
        QKeyEvent repeat(type, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"), /*autorep=*/true);
        QCoreApplication::sendEvent(handle, &repeat);
      }
    }
    QTest::keyRelease(handle, Qt::Key_A);
    Type("b");
    Click("BUTTON_Start_Record");
    EXPECT_FALSE(panel->Recording());
    EXPECT_EQ(Caption("BUTTON_Start_Record"), u"Start Recording");
    EXPECT_EQ(EventCaptions(), (std::vector<std::string>{"A+", "A-", "B+", "B-"}));
    // Stopping the recording writes the rows to the table without waiting for OK, unlike an edit
    // made through the menu of the event list.
    const TMacroRecord& stored = Table().Macro(0);
    ASSERT_EQ(stored.EventCount, 4);
    EXPECT_EQ(stored.EventCodes[0], 1);  // A
    EXPECT_EQ(stored.EventCodes[2], 2);  // B
    EXPECT_TRUE(stored.EventIsDown(0));
    EXPECT_FALSE(stored.EventIsDown(1));
    EXPECT_EQ(stored.Name(), u"m1");
    EXPECT_TRUE(panel->MacroList().isEnabled());
    EXPECT_TRUE(dialog.isVisible()) << "the recorded keys went nowhere else";
  });
}

TEST_F(MacroManagerTest, RecordingWithoutASelectedMacroAsksForOneAndStaysOff) {
  RunManager([&] {
    // The answer has to be arranged before the click, because the box opens while the click is
    // being handled.
    AnswerNextMessageBox("BUTTON_OK1");
    Click("BUTTON_Start_Record");
    EXPECT_EQ(answeredMessage, u"Before you start recording, please select the macro!");
    EXPECT_FALSE(panel->Recording());
    // The click alone would leave the button looking pressed, so a refused start has to take its
    // checked state back.
    EXPECT_FALSE(Checked("BUTTON_Start_Record"));
  });
}

struct LimitCase {
  const char* name;
  bool delayOn;
  // Each key takes two rows, so the 38 rows are 19 keys and the 40 rows are 20.
  std::size_t rowsAtStop;
};

class RecordingLimit : public MacroManagerTest, public testing::WithParamInterface<LimitCase> {};

// 25 letters typed, more than the macro takes: recording stops by itself with every press
// released. With the delay on the limit is 39 rows, so a key stops at 38: a 39th row would be a
// press without its release, a key the mouse would keep down.
TEST_P(RecordingLimit, RecordingStopsByItselfWithEveryPressReleased) {
  RunManager([&] {
    NewMacro("m1");
    if (!GetParam().delayOn) Click("BUTTON_Delay_ON_OFF");
    ASSERT_EQ(Checked("BUTTON_Delay_ON_OFF"), GetParam().delayOn);
    Click("BUTTON_Start_Record");
    // All 25 letters would need 50 rows. The ones typed after the stop arrive with recording off
    // and must not reach the macro.
    Type("abcdefghijklmnopqrstuvwxy");
    EXPECT_FALSE(panel->Recording());
    EXPECT_EQ(panel->Rows().Count(), GetParam().rowsAtStop);
    const TMacroRecord& macro = Table().Macro(0);
    ASSERT_EQ(macro.EventCount, GetParam().rowsAtStop);
    // Type sends one key after the other, so a press at an even row has its own release right
    // behind it and the rows can be checked in pairs.
    for (std::size_t i = 0; i < macro.EventCount; i += 2) {
      EXPECT_TRUE(macro.EventIsDown(i));
      EXPECT_FALSE(macro.EventIsDown(i + 1));
      EXPECT_EQ(macro.EventCodes[i], macro.EventCodes[i + 1]) << "row " << i;
    }
    EXPECT_FALSE(dialog.Capture().HookOn());
    // The list shows its end, where the keys went, with no row picked for the user, also when
    // the hand goes on typing (a held key goes on repeating) after the stop.
    QTest::keyClicks(&panel->EventList(), QStringLiteral("a"));
    QTest::qWait(10);
    QScrollBar* bar = panel->EventList().verticalScrollBar();
    EXPECT_GT(bar->maximum(), 0);
    EXPECT_EQ(bar->value(), bar->maximum());
    EXPECT_EQ(panel->Rows().Selection(), -1);
  });
}

INSTANTIATE_TEST_SUITE_P(Delay, RecordingLimit,
                         testing::Values(LimitCase{"DelayOn", true, 38}, LimitCase{"DelayOff", false, 40}),
                         [](const testing::TestParamInfo<LimitCase>& p) { return p.param.name; });

// Losing the application's focus pauses the capture but does not end the recording. The hook goes
// off, a key still held gets its release row, and x, typed meanwhile, is lost. Once the
// application is active again, c is added to the same recording.
TEST_F(MacroManagerTest, DeactivatingTheApplicationStopsCaptureAndActivatingResumesIt) {
  RunManager([&] {
    NewMacro("m1");
    Click("BUTTON_Start_Record");
    // Only the press is sent, so S is still held when the application becomes inactive.
    QTest::keyPress(dialog.windowHandle(), Qt::Key_S);
    // The offscreen platform has no other application to switch to: the test tells the change
    // as the windowing system would.
    emit qApp->applicationStateChanged(Qt::ApplicationInactive);
    EXPECT_FALSE(dialog.Capture().HookOn());
    EXPECT_TRUE(panel->Recording());
    EXPECT_EQ(EventCaptions(), (std::vector<std::string>{"S+", "S-"}))
        << "the held key is released where the keyboard went";
    Type("x");
    emit qApp->applicationStateChanged(Qt::ApplicationActive);
    EXPECT_TRUE(dialog.Capture().HookOn());
    Type("c");
    EXPECT_EQ(EventCaptions(), (std::vector<std::string>{"S+", "S-", "C+", "C-"}));
  });
}

TEST_F(MacroManagerTest, RightClickClickInsertsAPressAndAReleaseBeforeTheSelectedRow) {
  RunManager([&] {
    NewMacro("m1");
    Record("ab");
    ASSERT_EQ(panel->Rows().Count(), 4u);
    RightClickEventRow(1, [](QMenu& menu) {
      QAction* click = menu.findChild<QAction*>(QStringLiteral("RightClick"));
      ASSERT_NE(click, nullptr);
      EXPECT_EQ(click->text(), QStringLiteral("Click"));
      // Triggering an action from code does not close its menu, so the test has to close it as
      // well.
      click->trigger();
      menu.close();
    });
    EXPECT_TRUE(menuSeen);
    EXPECT_EQ(EventCaptions(), (std::vector<std::string>{"A+", "Right+", "Right-", "A-", "B+", "B-"}));
    // The selection stays with the row that was clicked: A- was row 1 and is row 3 after two rows
    // went in before it.
    EXPECT_EQ(panel->Rows().Selection(), 3);
    EXPECT_EQ(Table().Macro(0).EventCount, 4) << "edits reach the macro on OK";
  });
}

TEST_F(MacroManagerTest, With39RowsTheMenuOffersOnlyDelete) {
  RunManager([&] {
    NewMacro("m1");
    Click("BUTTON_Start_Record");
    Type("abcdefghijklmnopqrstu");
    ASSERT_FALSE(panel->Recording()) << "with the delay on recording stops at 38 rows";
    // Recording with the delay on cannot reach 39 rows, so the last one, a press without its
    // release, is added by hand.
    panel->Rows().AddEventRow(-1, "Left", EventRowData(kKeyCodeMouseLeft, true),
                              EventStatePicture::MouseButtonPress);
    ASSERT_EQ(panel->Rows().Count(), 39u);
    QStringList visible;
    // Hidden actions are still listed by actions(), so they are filtered out here. Object names
    // are compared, not captions, which keeps the check free of the language shown.
    const auto visibleItems = [&visible](QMenu& menu) {
      visible.clear();
      for (QAction* action : menu.actions())
        if (action->isVisible()) visible << action->objectName();
    };
    RightClickEventRow(38, [&](QMenu& menu) {
      visibleItems(menu);
      menu.findChild<QAction*>(QStringLiteral("Delete"))->trigger();
      menu.close();
    });
    EXPECT_EQ(visible, QStringList{QStringLiteral("Delete")});
    EXPECT_EQ(panel->Rows().Count(), 38u);
    // With the extra row deleted there are 38 again, and the entries that add rows must be back.
    RightClickEventRow(0, [&](QMenu& menu) {
      visibleItems(menu);
      menu.close();
    });
    EXPECT_EQ(visible, (QStringList{QStringLiteral("StartRecordBefore"), QStringLiteral("StartRecordAfter"),
                                    QStringLiteral("InsertMouseEvent"), QStringLiteral("Delete")}));
  });
}

TEST_F(MacroManagerTest, NoMenuWhileRecording) {
  RunManager([&] {
    NewMacro("m1");
    Record("a");
    panel->Rows().SetSelection(0);
    Click("BUTTON_Start_Record");
    // No menu is expected. The callback closes one that comes up all the same, so that a failure
    // does not leave the test stuck in it.
    RightClickEventRow(0, [](QMenu& menu) { menu.close(); });
    EXPECT_FALSE(menuSeen);
  });
}

// Recording starts behind row 1, the release of A, so C takes the rows 2 and 3 and B moves down to
// 4 and 5. The selection follows each new row, which puts the next key behind the last one and
// keeps the keys in the order typed.
TEST_F(MacroManagerTest, RecordAfterARowInsertsTheKeysThere) {
  RunManager([&] {
    NewMacro("m1");
    Record("ab");
    RightClickEventRow(1, [](QMenu& menu) {
      menu.findChild<QAction*>(QStringLiteral("StartRecordAfter"))->trigger();
      menu.close();
    });
    ASSERT_TRUE(panel->Recording());
    Type("c");
    EXPECT_EQ(panel->Rows().Selection(), 3) << "each new row is selected";
    Click("BUTTON_Start_Record");
    EXPECT_EQ(EventCaptions(), (std::vector<std::string>{"A+", "A-", "C+", "C-", "B+", "B-"}));
    EXPECT_EQ(Table().Macro(0).EventCount, 6);
  });
}

// The menu is chosen with the keyboard: Return's press goes to the menu, which starts recording,
// and its release comes to the dialog. A release without its press is no row.
TEST_F(MacroManagerTest, TheReturnThatChoseTheMenuEntryIsNotRecorded) {
  RunManager([&] {
    NewMacro("m1");
    Record("ab");
    RightClickEventRow(1, [](QMenu& menu) {
      menu.setActiveAction(menu.findChild<QAction*>(QStringLiteral("StartRecordAfter")));
      // Just the press is sent. A full key click would deliver the release to the menu too, and
      // the dialog would never see the stray release this test is about.
      QTest::keyPress(&menu, Qt::Key_Return);
    });
    ASSERT_TRUE(panel->Recording());
    QTest::keyRelease(dialog.windowHandle(), Qt::Key_Return);
    Type("c");
    ClickStraight("BUTTON_Start_Record");
    EXPECT_EQ(EventCaptions(), (std::vector<std::string>{"A+", "A-", "C+", "C-", "B+", "B-"}));
  });
}

TEST_F(MacroManagerTest, StopAfterStartRecordAfterTakesOneClick) {
  RunManager([&] {
    NewMacro("m1");
    Record("ab");
    RightClickEventRow(1, [](QMenu& menu) {
      menu.findChild<QAction*>(QStringLiteral("StartRecordAfter"))->trigger();
      menu.close();
    });
    ASSERT_TRUE(panel->Recording());
    // One click must be enough: if the click were spent on anything left over from the menu, the
    // panel would still be recording on the next line.
    ClickStraight("BUTTON_Start_Record");
    EXPECT_FALSE(panel->Recording());
    EXPECT_EQ(Caption("BUTTON_Start_Record"), u"Start Recording");
    EXPECT_TRUE(Enabled("BUTTON_OK"));
  });
}

TEST_F(MacroManagerTest, DeleteAsksAndRemovesTheSelectedMacro) {
  RunManager([&] {
    NewMacro("one");
    NewMacro("two");
    AnswerNextMessageBox("BUTTON_CANCEL");
    Click("BUTTON_Delete");
    EXPECT_EQ(answeredMessage, u"Sure to delete the selected macro?");
    EXPECT_EQ(Table().Count(), 2u);
    AnswerNextMessageBox("BUTTON_OK");
    Click("BUTTON_Delete");
    ASSERT_EQ(Table().Count(), 1u);
    EXPECT_EQ(Table().MacroName(0), u"one");
    EXPECT_EQ(Table().Selection(), 0);
  });
}

TEST_F(MacroManagerTest, OkSavesTheMacroFileAndHandsTheMacroToTheButton) {
  const int result = RunManager([&] {
    NewMacro("m1");
    Record("ab");
    Click("BUTTON_OK");
  });
  EXPECT_EQ(result, kDialogOk);
  // A second table reads the folder anew, so these checks see what is in the file and not what the
  // dialog holds in memory.
  MacroTable reread(ConfigDir());
  ASSERT_EQ(reread.LoadMacroFile().state, MacroFileState::Loaded);
  ASSERT_EQ(reread.Count(), 1u);
  EXPECT_EQ(reread.MacroName(0), u"m1");
  EXPECT_EQ(reread.Macro(0).EventCount, 4);
  EXPECT_EQ(slot.Name(), u"m1");
  EXPECT_EQ(slot.EventCount, 4);
  EXPECT_EQ(slot.Category(), 7);
  // Written through a temporary file: nothing but the file itself is left in the folder.
  std::size_t files = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(ConfigDir())) ++files;
  EXPECT_EQ(files, 1u);
}

TEST_F(MacroManagerTest, OkThatCannotSaveTheMacroFileSaysSoAndTheButtonStillGetsTheMacro) {
  const int result = RunManager([&] {
    NewMacro("m1");
    Record("ab");
    // Something that is not a file takes the macro file's place while the manager is open.
    std::filesystem::remove(MacroFilePath());
    std::filesystem::create_directory(MacroFilePath());
    AnswerNextMessageBox("BUTTON_OK1");
    Click("BUTTON_OK");
  });
  // A failed save does not turn OK into a cancel: the user gets the notice, and the macro still
  // goes to the button.
  EXPECT_EQ(result, kDialogOk);
  EXPECT_NE(answeredMessage.find(u"macro.qvd"), std::u16string::npos) << "the notice names the file";
  EXPECT_TRUE(std::filesystem::is_directory(MacroFilePath()));
  EXPECT_EQ(slot.Name(), u"m1");
}

TEST_F(MacroManagerTest, ReopeningSelectsTheButtonsMacro) {
  RunManager([&] {
    NewMacro("m1");
    NewMacro("m2");
    Record("q");
    Click("BUTTON_OK");
  });
  RunManager([&] {
    EXPECT_EQ(Table().Selection(), 1);
    EXPECT_EQ(EventCaptions(), (std::vector<std::string>{"Q+", "Q-"}));
  });
}

TEST_F(MacroManagerTest, OkWith41RowsSavesTheFileButLeavesTheButton) {
  const TButtonSlot before = slot;
  const int result = RunManager([&] {
    NewMacro("m1");
    // Rows are added to the list directly, since a recording stops by itself at 40 at the latest.
    // The 41st is one more than a macro takes.
    for (int i = 0; i < 41; ++i)
      panel->Rows().AddEventRow(-1, "A", EventRowData(1, true), EventStatePicture::KeyPress);
    Click("BUTTON_OK");
  });
  // Although OK was clicked, the run counts as cancelled for the button, whose slot must stay
  // exactly as it was. The file is still written, with m1 as it was before these rows: empty.
  EXPECT_EQ(result, kDialogCancel);
  EXPECT_EQ(slot, before);
  MacroTable reread(ConfigDir());
  ASSERT_EQ(reread.LoadMacroFile().state, MacroFileState::Loaded);
  ASSERT_EQ(reread.Count(), 1u) << "the new macro is saved";
  EXPECT_EQ(reread.Macro(0).EventCount, 0) << "without the rows it could not take";
}

TEST_F(MacroManagerTest, CancelLeavesTheFileAndTheButtonUnchanged) {
  RunManager([&] {
    NewMacro("m1");
    Click("BUTTON_OK");
  });
  // The first run leaves a file with one macro. Its bytes are kept, so that the comparison at the
  // end notices a change anywhere in it.
  const auto saved = ReadFileBytes(MacroFilePath());
  ASSERT_TRUE(saved);
  const TButtonSlot before = slot;
  const int result = RunManager([&] {
    EXPECT_EQ(Table().Count(), 1u);
    NewMacro("m2");
    // Stopping this recording stores the events in the dialog's table, so Cancel has to discard
    // more than the rows on show.
    Record("x");
    Click("BUTTON_CANCEL");
  });
  EXPECT_EQ(result, kDialogCancel);
  EXPECT_EQ(slot, before);
  EXPECT_EQ(ReadFileBytes(MacroFilePath()), saved);
}

TEST_F(MacroManagerTest, ClosingWhileRecordingEndsTheRecordingAndTheHook) {
  RunManager([&] {
    NewMacro("m1");
    Click("BUTTON_Start_Record");
    Click("BUTTON_EXIT");
  });
  EXPECT_FALSE(panel->Recording());
  EXPECT_FALSE(dialog.Capture().HookOn());
  EXPECT_FALSE(dialog.Capture().CaptureWish());
  // The dialog object is used again, so a second run would show whatever the interrupted recording
  // left behind, such as the button's caption or the locked lists.
  RunManager([&] {
    EXPECT_EQ(Caption("BUTTON_Start_Record"), u"Start Recording");
    EXPECT_TRUE(panel->MacroList().isEnabled());
    EXPECT_TRUE(Enabled("BUTTON_OK"));
  });
}

TEST_F(MacroManagerTest, ADamagedMacroFileIsReplacedByAnEmptyOneAndTheManagerOpens) {
  std::filesystem::create_directories(ConfigDir());
  // One byte longer than a macro file should be, and filled with the same value throughout.
  const std::vector<std::uint8_t> damaged(kMacroFileSize + 1, 7);
  ASSERT_TRUE(WriteFileAtomically(MacroFilePath(), damaged));
  // The checks in the lambda would be skipped without a word if the manager did not open; this
  // flag makes that a failure.
  bool opened = false;
  RunManager([&] {
    opened = true;
    EXPECT_EQ(Table().Count(), 0u);
    EXPECT_EQ(panel->MacroList().model()->rowCount(), 0);
    NewMacro("m1");
    EXPECT_EQ(Table().Count(), 1u);
  });
  EXPECT_TRUE(opened);
  const auto bytes = ReadFileBytes(MacroFilePath());
  ASSERT_TRUE(bytes);
  ASSERT_EQ(bytes->size(), kMacroFileSize);
  EXPECT_EQ((*bytes)[8802], 0x51);
  EXPECT_EQ((*bytes)[8803], 0x38);
}

TEST_F(MacroManagerTest, TheLoopCountIsKeptWithTheMacro) {
  RunManager([&] {
    NewMacro("m1");
    // The field already shows 1, so it is selected first to have the 5 replace it instead of
    // joining it.
    panel->TimesField().selectAll();
    QTest::keyClicks(&panel->TimesField(), QStringLiteral("5"));
    Click("BUTTON_OK");
  });
  MacroTable reread(ConfigDir());
  reread.LoadMacroFile();
  EXPECT_EQ(reread.Macro(0).RepeatCount, 5);
  EXPECT_EQ(slot.RepeatCount, 5);
}

// Beside the event list: its rows against the most a recording reaches with the delay setting,
// yellow once no further key fits.
TEST_F(MacroManagerTest, TheRowCounterShowsTheRowsAndTheLimitOfTheDelaySetting) {
  RunManager([&] {
    NewMacro("m1");
    EXPECT_EQ(Caption("Caption Event Count"), u"0 / 39");
    Record("ab");
    EXPECT_EQ(Caption("Caption Event Count"), u"4 / 39");
    const Rgb normal = dialog.Skin()->FindButton("Caption Event Count")->TextColor;
    // Switching the delay off changes the limit at once, without a new row. It is switched on
    // again below, because the recording that follows must stop at 38.
    Click("BUTTON_Delay_ON_OFF");
    EXPECT_EQ(Caption("Caption Event Count"), u"4 / 40");
    Click("BUTTON_Delay_ON_OFF");
    Click("BUTTON_Start_Record");
    // Four rows are there already, so 34 are left up to 38. That is 17 keys, c to s, and the
    // letters after them find the recording stopped.
    Type("cdefghijklmnopqrstuvw");
    ASSERT_FALSE(panel->Recording());
    EXPECT_EQ(Caption("Caption Event Count"), u"38 / 39");
    EXPECT_EQ(dialog.Skin()->FindButton("Caption Event Count")->TextColor, 0x00FFFFu);
    EXPECT_NE(normal, 0x00FFFFu);
  });
}

TEST_F(MacroManagerTest, TheLoopFieldBehavesAsANumberField) {
  RunManager([&] {
    NewMacro("m1");
    NumberField& field = panel->TimesField();
    ASSERT_EQ(field.text(), QStringLiteral("1"));
    // A click near the right edge of a plain line edit would put the cursor behind the 1, and
    // typing 5 would then give 15.
    QTest::mouseClick(&field, Qt::LeftButton, {}, QPoint(field.width() - 3, field.height() / 2));
    QTest::qWait(5);
    QTest::keyClicks(&field, QStringLiteral("5"));
    EXPECT_EQ(field.text(), QStringLiteral("5")) << "the number typed replaces the one shown";
    QTest::keyClick(&field, Qt::Key_Up);
    EXPECT_EQ(field.text(), QStringLiteral("6"));
    // Ten steps down from 6 would end at -4, so this shows that the field holds at its minimum
    // instead of going below it or wrapping round.
    for (int i = 0; i < 10; ++i) QTest::keyClick(&field, Qt::Key_Down);
    EXPECT_EQ(field.text(), QStringLiteral("1")) << "the steps stay within the range";
    field.clear();
    // Return is handled by the field, which corrects its text and leaves the dialog open; it must
    // not act as a click on OK.
    QTest::keyClick(&field, Qt::Key_Return);
    EXPECT_EQ(field.text(), QStringLiteral("1")) << "Enter confirms an empty field as its minimum";
    EXPECT_TRUE(dialog.isVisible());
    QTest::keyClicks(&field, QStringLiteral("7"));
    EXPECT_EQ(field.text(), QStringLiteral("7")) << "after Enter the next number replaces it too";
    Click("BUTTON_OK");
  });
  EXPECT_EQ(slot.RepeatCount, 7);
}

TEST_F(MacroManagerTest, TheHundredthMacroSwitchesNewOffForGood) {
  {
    // This block ends before the manager opens, so the dialog reads the 99 macros from the saved
    // file.
    MacroTable full(ConfigDir());
    full.LoadMacroFile();
    // Only 26 different names come out of this, ka to kz, and the table accepts the repeats. The
    // rule that a name may occur once is therefore kept by the panel when the user types one, not
    // by RenameMacro.
    for (int i = 0; i < 99; ++i)
      ASSERT_TRUE(
          full.RenameMacro(full.NewMacro(), std::u16string{u'k', static_cast<char16_t>(u'a' + i % 26)}));
    ASSERT_TRUE(full.SaveMacroFile());
  }
  RunManager([&] {
    ASSERT_EQ(Table().Count(), 99u);
    EXPECT_TRUE(Enabled("BUTTON_New"));
    NewMacro("last");
    EXPECT_EQ(Table().Count(), 100u);
    EXPECT_FALSE(Enabled("BUTTON_New")) << "naming ends with the controls enabled, but not New at 100 macros";
    EXPECT_TRUE(Enabled("BUTTON_Delete"));
    AnswerNextMessageBox("BUTTON_OK");
    // Deleting one of the 100 macros makes room again, so New has to be enabled once more.
    Click("BUTTON_Delete");
    EXPECT_EQ(Table().Count(), 99u);
    EXPECT_TRUE(Enabled("BUTTON_New"));
  });
}

struct NumberCase {
  const char* name;
  int minimum;
  int maximum;
  const char* typed;
  const char* shown;
};

class NumberFieldTest : public testing::TestWithParam<NumberCase> {
 protected:
  // A widget needs an application object. As a member it exists before the test body runs and
  // outlives the field, which is local to that body.
  TestApplication application;
};

TEST_P(NumberFieldTest, TypingIsLimitedToDigitsAndTheRange) {
  NumberField field(GetParam().minimum, GetParam().maximum, nullptr);
  field.show();
  // The keys arrive one by one, so the field applies its limits while the number grows: with a
  // maximum of 20, the 2 is accepted and the 5 that follows would make 25, which becomes 20.
  QTest::keyClicks(&field, QString::fromLatin1(GetParam().typed));
  EXPECT_EQ(field.text(), QString::fromLatin1(GetParam().shown));
}

// A number out of range is moved to the nearest limit, as with 999 and 255 or 0 and 1. Letters and
// a fourth digit are dropped instead, so 1234 stays at 123.
INSTANTIATE_TEST_SUITE_P(Cases, NumberFieldTest,
                         testing::Values(NumberCase{"SevenInTimes", 0, 20, "7", "7"},
                                         NumberCase{"TwentyFiveInTimes", 0, 20, "25", "20"},
                                         NumberCase{"ZeroInTheLoopCount", 1, 255, "0", "1"},
                                         NumberCase{"LettersAreDropped", 1, 255, "1a2", "12"},
                                         NumberCase{"AtMostThreeDigits", 1, 255, "1234", "123"},
                                         NumberCase{"AboveTheMaximum", 2, 255, "999", "255"}),
                         [](const testing::TestParamInfo<NumberCase>& p) { return p.param.name; });

}  // namespace
}  // namespace korvane::test
