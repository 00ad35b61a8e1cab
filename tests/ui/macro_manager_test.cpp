/*
 * Drives the macro manager with clicks on its skin buttons and with keys sent to its window, then
 * compares what the panel shows with the macro table in memory and with the macro file read back
 * from disk. A typical test names a macro, records keys as rows of presses and releases, and may
 * edit rows from the context menu before it ends with OK or Cancel. Stopping a recording puts the
 * rows into the macro at once, while a mouse click inserted from the menu stays in the panel until
 * OK. The answer to a message box has to be armed before the click that raises it.
 */
#include <QAction>
#include <QKeyEvent>
#include <QWindow>

#include "macro/macro_file.h"
#include "macro/macro_record.h"
#include "platform/file_io.h"
#include "ui/macro_manager_fixture.h"

namespace korvane::test {
namespace {

TEST_F(MacroManagerTest, NewNameEnterGivesAnEmptyMacroWithTheDefaults) {
  Open();
  EXPECT_FALSE(Enabled("BUTTON_Delete")) << "nothing to delete yet";
  NewMacro("m1");
  MacroTable& table = window->table;
  ASSERT_EQ(table.Count(), 1u);
  EXPECT_EQ(table.MacroName(0), u"m1");
  EXPECT_EQ(table.Selection(), 0);
  const TMacroRecord& macro = table.Macro(0);
  EXPECT_EQ(macro.EventCount, 0);
  EXPECT_EQ(macro.RepeatCount, 1);
  EXPECT_EQ(macro.DelayOn, 1);
  EXPECT_EQ(macro.RepeatMode1, 1);
  EXPECT_FALSE(window->panel.NameEntry().isVisible());
  EXPECT_EQ(window->panel.MacroList().currentIndex().row(), 0);
  EXPECT_EQ(window->panel.MacroList().currentIndex().data().toString(), QStringLiteral("m1"));
  EXPECT_EQ(window->panel.TimesField().text(), QStringLiteral("1"));
  EXPECT_TRUE(Checked("BUTTON_Delay_ON_OFF"));
  EXPECT_TRUE(Enabled("BUTTON_Delete"));
  EXPECT_TRUE(Enabled("BUTTON_OK"));
}

// Naming is a state of its own: until the name is confirmed, nothing else may change the list or
// close the manager with OK.
TEST_F(MacroManagerTest, WhileNamingTheListsAndCommandsAreLockedAndTheNameTakes15Characters) {
  Open();
  Click("BUTTON_New");
  EXPECT_FALSE(window->panel.MacroList().isEnabled());
  EXPECT_FALSE(window->panel.EventList().isEnabled());
  for (std::string_view name : {"BUTTON_New", "BUTTON_Delete", "BUTTON_Delay_ON_OFF", "BUTTON_OK"})
    EXPECT_FALSE(Enabled(name)) << name;
  // 20 letters are typed; the first 15, a to o, are kept and the other five are dropped.
  QTest::keyClicks(&window->panel.NameEntry(), QStringLiteral("abcdefghijklmnopqrst"));
  // The keypad's Enter confirms a name just as Return does, which NewMacro sends.
  Key(Qt::Key_Enter);
  EXPECT_EQ(window->table.MacroName(0), u"abcdefghijklmno");
  EXPECT_TRUE(window->panel.MacroList().isEnabled());
  EXPECT_TRUE(Enabled("BUTTON_New"));
}

struct DropCase {
  const char* name;
  int macrosBefore;
  Qt::Key key;
  // The last line, macrosBefore - 1: 1 after two macros, and -1, no selection, for an empty list.
  int selectedAfter;
};

class NewMacroDropped : public MacroManagerTest, public testing::WithParamInterface<DropCase> {};

TEST_P(NewMacroDropped, EscapeOrAnEmptyNameRestoresTheListAndSelectsItsLastLine) {
  Open();
  for (int i = 0; i < GetParam().macrosBefore; ++i) NewMacro(QStringLiteral("k%1").arg(i));
  // Starts from the first line, so that ending on row 1 of two shows a real move to the last line
  // and not a selection that was merely left alone.
  window->panel.SelectMacro(0);
  Click("BUTTON_New");
  Key(GetParam().key);
  EXPECT_EQ(window->table.Count(), static_cast<std::size_t>(GetParam().macrosBefore));
  EXPECT_EQ(window->table.Selection(), GetParam().selectedAfter);
  EXPECT_EQ(window->panel.MacroList().currentIndex().row(), GetParam().selectedAfter);
  EXPECT_FALSE(window->panel.NameEntry().isVisible());
}

INSTANTIATE_TEST_SUITE_P(Cases, NewMacroDropped,
                         testing::Values(DropCase{"EscapeOnAnEmptyList", 0, Qt::Key_Escape, -1},
                                         DropCase{"EscapeAfterTwo", 2, Qt::Key_Escape, 1},
                                         DropCase{"EmptyNameAfterTwo", 2, Qt::Key_Return, 1}),
                         [](const testing::TestParamInfo<DropCase>& p) { return p.param.name; });

TEST_F(MacroManagerTest, ADuplicateNameSelectsTheExistingMacro) {
  Open();
  NewMacro("first");
  NewMacro("second");
  // The name is taken, so nothing is added: the count stays at 2 and the selection goes from the
  // second macro back to row 0.
  NewMacro("first");
  EXPECT_EQ(window->table.Count(), 2u);
  EXPECT_EQ(window->table.Selection(), 0);
  EXPECT_EQ(window->panel.MacroList().currentIndex().row(), 0);
}

TEST_F(MacroManagerTest, RecordingABGivesFourRowsAndAHeldKeyAddsNothing) {
  Open();
  NewMacro("m1");
  Click("BUTTON_Start_Record");
  ASSERT_TRUE(window->panel.Recording());
  EXPECT_EQ(window->skin->FindButton("BUTTON_Start_Record")->Caption, u"Stop Recording");
  EXPECT_FALSE(window->panel.MacroList().isEnabled());
  EXPECT_FALSE(Enabled("BUTTON_OK"));
  QWindow* handle = window->windowHandle();
  // Only the press is sent here; the real release follows after the repeats, so the key counts as
  // held in between.
  QTest::keyPress(handle, Qt::Key_A);
  // A held key: X11 repeats it as release and press pairs marked as repeats.
  for (int i = 0; i < 5; ++i) {
    for (QEvent::Type type : {QEvent::KeyRelease, QEvent::KeyPress}) {
      // The repeat flag is all that tells these events from real strokes. Taken as real, the five
      // pairs would add ten rows.
      QKeyEvent repeat(type, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"), /*autorep=*/true);
      QCoreApplication::sendEvent(handle, &repeat);
    }
  }
  QTest::keyRelease(handle, Qt::Key_A);
  Type("b");
  Click("BUTTON_Start_Record");
  EXPECT_FALSE(window->panel.Recording());
  EXPECT_EQ(window->skin->FindButton("BUTTON_Start_Record")->Caption, u"Start Recording");
  EXPECT_EQ(EventCaptions(), (std::vector<std::string>{"A+", "A-", "B+", "B-"}));
  // The four rows are in the macro as soon as recording stops, without OK.
  EXPECT_EQ(window->table.Macro(0).EventCount, 4);
  EXPECT_TRUE(window->panel.MacroList().isEnabled());
}

TEST_F(MacroManagerTest, RecordingWithoutASelectedMacroAsksForOneAndStaysOff) {
  Open();
  // Armed before the click, as the message is expected to be answered by the time Click returns.
  AnswerNextMessageBox("BUTTON_OK1");
  Click("BUTTON_Start_Record");
  EXPECT_EQ(answeredMessage, u"Before you start recording, please select the macro!");
  EXPECT_FALSE(window->panel.Recording());
  // The button must not stay pressed in when the recording it stands for was refused.
  EXPECT_FALSE(Checked("BUTTON_Start_Record"));
}

TEST_F(MacroManagerTest, RecordingStopsByItselfAt40RowsWithoutTheDelay) {
  Open();
  NewMacro("m1");
  // A new macro has its delay on, so one click turns it off.
  Click("BUTTON_Delay_ON_OFF");
  ASSERT_FALSE(Checked("BUTTON_Delay_ON_OFF"));
  Click("BUTTON_Start_Record");
  // 25 letters would give 50 rows. The 20th, t, fills row 40 with its release, and the letters
  // after it find recording stopped.
  Type("abcdefghijklmnopqrstuvwxy");
  EXPECT_FALSE(window->panel.Recording());
  EXPECT_EQ(window->panel.Rows().Count(), 40u);
  EXPECT_EQ(window->table.Macro(0).EventCount, 40);
  // The keyboard hook has to go with the recording, also when no button was clicked to end it.
  EXPECT_FALSE(window->hook.HookOn());
}

TEST_F(MacroManagerTest, DeactivatingTheApplicationStopsCaptureAndActivatingResumesIt) {
  Open();
  NewMacro("m1");
  Click("BUTTON_Start_Record");
  ASSERT_TRUE(window->hook.HookOn());
  // The offscreen platform has no other application to switch to: the test tells the change as
  // the windowing system would.
  emit qApp->applicationStateChanged(Qt::ApplicationInactive);
  // Recording and capture are separate states: losing the application drops the hook but keeps the
  // recording, and that is how activation knows to resume it.
  EXPECT_FALSE(window->hook.HookOn());
  EXPECT_TRUE(window->panel.Recording());
  emit qApp->applicationStateChanged(Qt::ApplicationActive);
  EXPECT_TRUE(window->hook.HookOn());
  Type("c");
  EXPECT_EQ(EventCaptions(), (std::vector<std::string>{"C+", "C-"}));
}

TEST_F(MacroManagerTest, RightClickClickInsertsAPressAndAReleaseBeforeTheSelectedRow) {
  Open();
  NewMacro("m1");
  Record("ab");
  ASSERT_EQ(window->panel.Rows().Count(), 4u);
  // Row 1 is the release of A, so the new pair lands between A's press and its release.
  RightClickEventRow(1, [](QMenu& menu) {
    QAction* click = menu.findChild<QAction*>(QStringLiteral("RightClick"));
    ASSERT_NE(click, nullptr);
    click->trigger();
    menu.close();
  });
  EXPECT_TRUE(menuSeen);
  EXPECT_EQ(EventCaptions(), (std::vector<std::string>{"A+", "Right+", "Right-", "A-", "B+", "B-"}));
  // The selection stays with A's release, which two inserted rows push from row 1 to row 3.
  EXPECT_EQ(window->panel.Rows().Selection(), 3);
  EXPECT_EQ(window->table.Macro(0).EventCount, 4) << "edits reach the macro on OK";
}

TEST_F(MacroManagerTest, With39RowsTheMenuOffersOnlyDelete) {
  Open();
  NewMacro("m1");
  Click("BUTTON_Start_Record");
  // With the delay on, 19 letters fill 38 rows and the press of the 20th, t, is row 39. Its
  // release is not recorded, nor is the letter u.
  Type("abcdefghijklmnopqrstu");
  ASSERT_FALSE(window->panel.Recording()) << "with the delay on recording stops at 39 rows";
  ASSERT_EQ(window->panel.Rows().Count(), 39u);
  QStringList visible;
  // Row 38 is the last of the 39, counted from zero. The visible items are collected before Delete
  // is triggered, while the count is still 39.
  RightClickEventRow(38, [&visible](QMenu& menu) {
    for (QAction* action : menu.actions())
      if (action->isVisible()) visible << action->objectName();
    QAction* remove = menu.findChild<QAction*>(QStringLiteral("Delete"));
    ASSERT_NE(remove, nullptr);
    remove->trigger();
    menu.close();
  });
  // A mouse click needs two rows, and 39 + 2 = 41 would pass the limit of 40; deleting is still
  // possible.
  EXPECT_EQ(visible, QStringList{QStringLiteral("Delete")});
  EXPECT_EQ(window->panel.Rows().Count(), 38u);
  // One row fewer is enough to bring the items back: 38 + 2 = 40 just fits.
  RightClickEventRow(0, [&visible](QMenu& menu) {
    visible.clear();
    for (QAction* action : menu.actions())
      if (action->isVisible()) visible << action->objectName();
    menu.close();
  });
  EXPECT_EQ(visible, (QStringList{QStringLiteral("StartRecordBefore"), QStringLiteral("StartRecordAfter"),
                                  QStringLiteral("InsertMouseEvent"), QStringLiteral("Delete")}));
}

TEST_F(MacroManagerTest, NoMenuWhileRecording) {
  Open();
  NewMacro("m1");
  Record("a");
  // A row is selected, so the missing menu is due to the recording and not to an empty selection.
  window->panel.Rows().SetSelection(0);
  Click("BUTTON_Start_Record");
  // Closes the menu should one open after all, so that a failure is reported through menuSeen and
  // does not leave a popup up.
  RightClickEventRow(0, [](QMenu& menu) { menu.close(); });
  EXPECT_FALSE(menuSeen);
}

TEST_F(MacroManagerTest, RecordAfterARowInsertsTheKeysThere) {
  Open();
  NewMacro("m1");
  Record("ab");
  // Row 1 is A's release, so the new keys belong between it and B's press.
  RightClickEventRow(1, [](QMenu& menu) {
    menu.findChild<QAction*>(QStringLiteral("StartRecordAfter"))->trigger();
    menu.close();
  });
  ASSERT_TRUE(window->panel.Recording());
  Type("c");
  Click("BUTTON_Start_Record");
  EXPECT_EQ(EventCaptions(), (std::vector<std::string>{"A+", "A-", "C+", "C-", "B+", "B-"}));
  // Unlike a mouse click from the menu, recorded keys reach the macro when recording stops: 4 rows
  // and 2 new ones.
  EXPECT_EQ(window->table.Macro(0).EventCount, 6);
}

TEST_F(MacroManagerTest, DeleteAsksAndRemovesTheSelectedMacro) {
  Open();
  NewMacro("one");
  NewMacro("two");
  // Refused first, to show that the question alone removes nothing.
  AnswerNextMessageBox("BUTTON_CANCEL");
  Click("BUTTON_Delete");
  EXPECT_EQ(answeredMessage, u"Sure to delete the selected macro?");
  EXPECT_EQ(window->table.Count(), 2u);
  // Each arming answers one box only, so the second question needs its own.
  AnswerNextMessageBox("BUTTON_OK");
  Click("BUTTON_Delete");
  ASSERT_EQ(window->table.Count(), 1u);
  // The newest macro, "two", was the selected one; once it is gone, the selection falls to the one
  // that remains.
  EXPECT_EQ(window->table.MacroName(0), u"one");
  EXPECT_EQ(window->table.Selection(), 0);
}

TEST_F(MacroManagerTest, OkSavesTheMacroFileAtomically) {
  Open();
  NewMacro("m1");
  Record("ab");
  Click("BUTTON_OK");
  EXPECT_EQ(window->closedWith, 1);
  // A second table on the same folder sees only what reached the disk, not what the window holds
  // in memory.
  MacroTable reread(ConfigDir());
  ASSERT_EQ(reread.LoadMacroFile().state, MacroFileState::Loaded);
  ASSERT_EQ(reread.Count(), 1u);
  EXPECT_EQ(reread.MacroName(0), u"m1");
  EXPECT_EQ(reread.Macro(0).EventCount, 4);
  // OK also puts the chosen macro, with its name and rows, into the working slot.
  EXPECT_EQ(window->table.WorkingSlot().EventCount, 4);
  EXPECT_EQ(window->table.WorkingSlot().Name(), u"m1");
  // Nothing but the file itself is left in the folder.
  std::size_t files = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(ConfigDir())) ++files;
  EXPECT_EQ(files, 1u);
}

TEST_F(MacroManagerTest, OkWith41RowsSavesTheFileButLeavesTheButton) {
  Open();
  NewMacro("m1");
  // The rows are added directly, because recording would stop by itself at 39 or 40 and never
  // reach 41.
  for (int i = 0; i < 41; ++i)
    window->panel.Rows().AddEventRow(-1, "A", EventRowData(1, true), EventStatePicture::KeyPress);
  Click("BUTTON_OK");
  // The same result as Cancel, although the file has been written.
  EXPECT_EQ(window->closedWith, 2);
  MacroTable reread(ConfigDir());
  ASSERT_EQ(reread.LoadMacroFile().state, MacroFileState::Loaded);
  ASSERT_EQ(reread.Count(), 1u) << "the new macro is saved";
  EXPECT_EQ(reread.Macro(0).EventCount, 0) << "without the rows it could not take";
}

TEST_F(MacroManagerTest, CancelLeavesTheFileUnchanged) {
  Open();
  NewMacro("m1");
  // This first run creates the file whose bytes the second run must leave alone.
  Click("BUTTON_OK");
  const auto saved = ReadFileBytes(MacroFile());
  ASSERT_TRUE(saved);
  // Opened anew, the manager has to find m1 in the file saved by the first run.
  Open();
  EXPECT_EQ(window->table.Count(), 1u);
  NewMacro("m2");
  Record("x");
  Click("BUTTON_CANCEL");
  EXPECT_EQ(window->closedWith, 2);
  // Compared byte by byte: neither the new macro nor its recorded rows may have touched the file.
  EXPECT_EQ(ReadFileBytes(MacroFile()), saved);
}

TEST_F(MacroManagerTest, ADamagedMacroFileIsReplacedByAnEmptyOneAndTheManagerOpens) {
  std::filesystem::create_directories(ConfigDir());
  // One byte longer than a macro file, so its size alone rules it out.
  const std::vector<std::uint8_t> damaged(kMacroFileSize + 1, 7);
  ASSERT_TRUE(WriteFileAtomically(MacroFile(), damaged));
  Open();
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(window->table.Count(), 0u);
  EXPECT_EQ(window->panel.MacroList().model()->rowCount(), 0);
  const auto bytes = ReadFileBytes(MacroFile());
  ASSERT_TRUE(bytes);
  ASSERT_EQ(bytes->size(), kMacroFileSize);
  EXPECT_EQ((*bytes)[8802], 0x51);
  EXPECT_EQ((*bytes)[8803], 0x38);
  // The manager must be usable after the replacement, not merely open.
  NewMacro("m1");
  EXPECT_EQ(window->table.Count(), 1u);
}

struct NumberCase {
  const char* name;
  int minimum;
  int maximum;
  const char* typed;
  const char* shown;
};

class NumberFieldTest : public MacroManagerTest, public testing::WithParamInterface<NumberCase> {};

TEST_P(NumberFieldTest, TypingIsLimitedToDigitsAndTheRange) {
  // The field is tested on its own, without the manager or a parent widget.
  NumberField field(GetParam().minimum, GetParam().maximum, nullptr);
  field.show();
  // Keys arrive one by one, so the limits act on each intermediate text and not just on the final
  // one.
  QTest::keyClicks(&field, QString::fromLatin1(GetParam().typed));
  EXPECT_EQ(field.text(), QString::fromLatin1(GetParam().shown));
}

// Too large a value is pulled to the maximum: 25 becomes 20 in the range 0 to 20, and 999 becomes
// 255. A fourth digit is refused before the range matters, so 1234 leaves 123 and not 255.
INSTANTIATE_TEST_SUITE_P(Cases, NumberFieldTest,
                         testing::Values(NumberCase{"SevenInTimes", 0, 20, "7", "7"},
                                         NumberCase{"TwentyFiveInTimes", 0, 20, "25", "20"},
                                         NumberCase{"ZeroInTheLoopCount", 1, 255, "0", "1"},
                                         NumberCase{"LettersAreDropped", 1, 255, "1a2", "12"},
                                         NumberCase{"AtMostThreeDigits", 1, 255, "1234", "123"},
                                         NumberCase{"AboveTheMaximum", 2, 255, "999", "255"}),
                         [](const testing::TestParamInfo<NumberCase>& p) { return p.param.name; });

TEST_F(MacroManagerTest, TheLoopCountIsKeptWithTheMacro) {
  Open();
  NewMacro("m1");
  // Selects the default 1 so that the typed 5 replaces it instead of joining it.
  window->panel.TimesField().selectAll();
  QTest::keyClicks(&window->panel.TimesField(), QStringLiteral("5"));
  Click("BUTTON_OK");
  MacroTable reread(ConfigDir());
  reread.LoadMacroFile();
  EXPECT_EQ(reread.Macro(0).RepeatCount, 5);
}

}  // namespace
}  // namespace korvane::test
