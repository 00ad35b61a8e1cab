/*
 * Feeds keystrokes through the capture hook and checks what the recorder makes of them. While a
 * recording runs, a key goes from the hook to the recorder, which adds a row to the event list;
 * when it stops, the rows become the selected macro's events in the table. Selecting a macro goes
 * the other way, from the table into the working slot and from there into the rows. The fixture
 * joins the real hook, recorder, rows and table, with only the window replaced. Later tests use
 * the row list and the selection functions directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "button_dialog/capture_hook.h"
#include "button_dialog/macro_choice.h"
#include "button_dialog/macro_event_rows.h"
#include "button_dialog/macro_recorder.h"
#include "macro/key_codes.h"
#include "macro/macro_record.h"
#include "macro/macro_table.h"
#include "support/temp_dir.h"

namespace korvane {
namespace {

constexpr unsigned kVkA = 0x41;
constexpr unsigned kVkB = 0x42;
constexpr unsigned kVkClear = 0x0C;  // the keypad 5 key with NumLock off
constexpr unsigned kVkF13 = 0x7C;

CapturedKey Press(unsigned vk) {
  return {{vk, false}, true};
}
CapturedKey Release(unsigned vk) {
  return {{vk, false}, false};
}

constexpr KeyFocus kActive{.dialogActive = true, .keyField = false};

// The manager's window as recording sees it: selecting the macro again shows it, as the panel
// does; the rest does not change what is recorded.
struct ManagerView : MacroRecorderView {
  ManagerView(MacroTable& t, TMacroRecord& w, MacroEventRows& r) : table(t), working(w), rows(r) {}
  void ShowRecordButton(bool) override {}
  void EnableManagerControls(bool, bool) override {}
  void ScrollEventsToEnd() override {}
  void ScrollEventRowNearMiddle(std::size_t) override {}
  // The rows are drawn from the working slot, so it has to be loaded first; the other way round
  // the list would show the previous macro's events.
  void SelectMacro(int index) override {
    SelectMacroRecord(table, working, index);
    rows.ShowEvents(working);
  }
  MacroTable& table;
  TMacroRecord& working;
  MacroEventRows& rows;
};

// Tests read the selected macro as table.Macro(0), which relies on each test starting with a new
// directory and creating just one macro.
class RecordingTest : public testing::Test {
 protected:
  RecordingTest() { table.LoadMacroFile(); }

  // A selected macro "m" with the given events, loaded into the working slot.
  void SelectMacroWith(std::initializer_list<std::pair<std::uint8_t, bool>> events, bool delayOn = true) {
    // The record is stored before it is selected, because selecting copies the table's entry into
    // the working slot.
    const int index = table.NewMacro();
    TMacroRecord record = NewMacroRecord();
    record.SetName(u"m");
    for (auto [code, press] : events) AppendEvent(record, code, press);
    record.DelayOn = delayOn ? 1 : 0;
    table.StoreMacro(index, record);
    view.SelectMacro(index);
  }

  // Press and release of a key, as the window delivers them.
  void Type(unsigned vk) {
    hook.HandleCapturedKey(Press(vk), kActive);
    hook.HandleCapturedKey(Release(vk), kActive);
  }

  // Gives each row as its caption and a sign, "A+" for a press and "A-" for a release.
  std::vector<std::string> Captions() const {
    std::vector<std::string> out;
    for (const MacroEventRow& row : rows.Rows()) out.push_back(row.caption + (row.IsPress() ? "+" : "-"));
    return out;
  }

  // The order of these members matters: the table needs the directory, and the view and the
  // recorder are built on the members above them. Destruction runs backwards, so the recorder goes
  // first.
  test::TempDir dir;
  MacroTable table{dir / "config"};
  TMacroRecord working = NewMacroRecord();
  MacroEventRows rows;
  CaptureHook hook;
  ManagerView view{table, working, rows};
  MacroRecorder recorder{table, working, rows, hook, view};
};

TEST_F(RecordingTest, TheKeypadFiveWithNumLockOffIsRecordedAsTheKeypadKey) {
  SelectMacroWith({});
  recorder.Toggle(-1);
  Type(kVkClear);
  EXPECT_EQ(Captions(), (std::vector<std::string>{"NPAD 5+", "NPAD 5-"}));
  // Row 0 is the press, yet KeyCode() gives the bare code 98, without the press mark that the
  // row's data carries.
  EXPECT_EQ(rows.Row(0).KeyCode(), 98);
}

struct SwallowCase {
  const char* name;
  bool active;
  bool recording;
  bool keyField;
  unsigned vk;
  bool swallowed;
};

// Only the active dialog may keep a key from the window, and only while it records or its key
// field has the focus. F13 during a recording is swallowed too, although it adds no row.
class SwallowTest : public RecordingTest, public testing::WithParamInterface<SwallowCase> {};

TEST_P(SwallowTest, KeysAreSwallowedOnlyForTheActiveDialogThatWantsThem) {
  const SwallowCase& c = GetParam();
  SelectMacroWith({});
  // Starting a recording switches the hook on by itself, so these cases need no SetCaptureHook
  // call.
  if (c.recording) recorder.Toggle(-1);
  // The combo and keyboard fire key dialogs switch the hook on for their key field.
  if (c.keyField) hook.SetCaptureHook(true, true);
  const CapturedKeyResult result = hook.HandleCapturedKey(Press(c.vk), {c.active, c.keyField});
  EXPECT_EQ(result.swallowed, c.swallowed);
  // Keys without a key code never reach the list or the key field, whoever gets them.
  if (c.vk == kVkF13) {
    EXPECT_EQ(rows.Count(), 0u);
    EXPECT_FALSE(result.keyFieldKey.has_value());
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, SwallowTest,
                         testing::Values(SwallowCase{"RecordingActive", true, true, false, kVkA, true},
                                         SwallowCase{"RecordingInactive", false, true, false, kVkA, false},
                                         SwallowCase{"HookOffActive", true, false, false, kVkA, false},
                                         SwallowCase{"KeyFieldActive", true, false, true, kVkA, true},
                                         SwallowCase{"F13WhileRecording", true, true, false, kVkF13, true},
                                         SwallowCase{"F13Idle", true, false, false, kVkF13, false}),
                         [](const testing::TestParamInfo<SwallowCase>& p) { return p.param.name; });

TEST_F(RecordingTest, TheKeyFieldGetsPressesOnlyAndNothingIsRecorded) {
  hook.SetCaptureHook(true, true);
  const KeyFocus keyField{.dialogActive = true, .keyField = true};
  const CapturedKeyResult press = hook.HandleCapturedKey(Press(kVkB), keyField);
  ASSERT_TRUE(press.keyFieldKey.has_value());
  EXPECT_EQ(press.keyFieldKey->name, "B");
  EXPECT_EQ(press.keyFieldKey->keyCode, 2);
  // A letter counts when it is pressed; reporting its release as well would give the field the
  // same key twice.
  EXPECT_FALSE(hook.HandleCapturedKey(Release(kVkB), keyField).keyFieldKey.has_value());
  EXPECT_EQ(rows.Count(), 0u);
}

TEST_F(RecordingTest, WithTheHookOffNoKeyIsTheDialogs) {
  hook.SetCaptureHook(false, true);
  // The focus claims an active dialog and a key field, but the switched-off hook outweighs both.
  const CapturedKeyResult result = hook.HandleCapturedKey(Press(kVkB), {true, true});
  EXPECT_FALSE(result.swallowed);
  EXPECT_FALSE(result.keyFieldKey.has_value());
}

// What one recording makes of the keystrokes: "+A" a press, "-A" a release of A.
struct RecordCase {
  const char* name;
  // With the delay on, the last of the 40 rows stays free, which leaves 39 for events.
  bool delayOn;
  std::size_t rowsBefore;  // rows the macro has; the keys go after them ("Start Record after")
  std::vector<std::string> keys;
  bool stopAfterwards;            // Stop is clicked after the keys (when recording still runs)
  std::vector<std::string> rows;  // the recorded rows, without those the macro had
  // True when the recorder ended the recording for lack of room, without a click on Stop.
  bool stoppedByItself;
};

class RecordCaseTest : public RecordingTest, public testing::WithParamInterface<RecordCase> {};

TEST_P(RecordCaseTest, OnlyKeysTypedDuringTheRecordingCountAndNoneIsLeftDown) {
  const RecordCase& c = GetParam();
  SelectMacroWith({}, c.delayOn);
  for (std::size_t i = 0; i < c.rowsBefore; ++i)
    rows.AddEventRow(-1, "Left", EventRowData(kKeyCodeMouseLeft, i % 2 == 0),
                     EventStatePicture::MouseButtonPress);
  // With 36 rows present the recording starts at 36, right behind the last of them; -1 starts with
  // an empty list.
  recorder.Toggle(c.rowsBefore > 0 ? static_cast<int>(c.rowsBefore) : -1);
  bool stoppedByItself = false;
  for (const std::string& key : c.keys) {
    if (!recorder.Recording()) break;
    // The virtual key codes of letters equal their capital ASCII characters, so the character
    // after the sign can be used as the code.
    const CapturedKey stroke =
        key[0] == '+' ? Press(static_cast<unsigned>(key[1])) : Release(static_cast<unsigned>(key[1]));
    hook.HandleCapturedKey(stroke, kActive);
    stoppedByItself = !recorder.Recording();
  }
  // Toggle both starts and stops, so calling it after the recorder has stopped by itself would
  // begin a new recording.
  if (c.stopAfterwards && recorder.Recording()) recorder.Toggle(-1);
  EXPECT_EQ(stoppedByItself, c.stoppedByItself);
  std::vector<std::string> recorded;
  for (std::size_t i = c.rowsBefore; i < rows.Count(); ++i)
    recorded.push_back((rows.Row(i).IsPress() ? "+" : "-") + rows.Row(i).caption);
  EXPECT_EQ(recorded, c.rows);
  EXPECT_LE(rows.Count(), recorder.RowLimit());
  // Both sides include the rows present beforehand, and the check needs a finished recording, so
  // each case must either stop by itself or set stopAfterwards.
  EXPECT_EQ(table.Macro(0).EventCount, rows.Count()) << "the rows are the macro once recording stops";
}

// `count` letters from A on, each typed once.
std::vector<std::string> Letters(int count) {
  std::vector<std::string> keys;
  for (int i = 0; i < count; ++i) {
    const char letter = static_cast<char>('A' + i);
    keys.push_back(std::string("+") + letter);
    keys.push_back(std::string("-") + letter);
  }
  return keys;
}

// A press is taken only if there is room for it, its release and the releases of keys still held.
// From 36 rows, S and A need four more and end at 40. From 37, S takes row 38 and keeps one for
// its release; A would need two more, 41 in all, so it is left out and the recording ends at 39.
// With the delay on and 38 rows, one row is free and no key fits.
INSTANTIATE_TEST_SUITE_P(
    Cases, RecordCaseTest,
    testing::Values(
        RecordCase{
            "AReleaseWithoutItsPressIsLeftOut", true, 0, {"-R", "+A", "-A"}, true, {"+A", "-A"}, false},
        RecordCase{"ARepeatedPressCountsOnce", true, 0, {"+A", "+A", "+A", "-A"}, true, {"+A", "-A"}, false},
        RecordCase{
            "KeysHeldAtStopAreReleased", true, 0, {"+S", "+A", "-A"}, true, {"+S", "+A", "-A", "-S"}, false},
        RecordCase{"WithTheDelayTheLastRowStaysFree", true, 0, Letters(20), false, Letters(19), true},
        RecordCase{"WithoutTheDelayFortyRows", false, 0, Letters(20), false, Letters(20), true},
        RecordCase{"AHeldKeyKeepsRoomForItsRelease",
                   false,
                   36,
                   {"+S", "+A", "-A", "-S"},
                   false,
                   {"+S", "+A", "-A", "-S"},
                   true},
        RecordCase{"APressWithoutRoomForItsReleaseIsLeftOut",
                   false,
                   37,
                   {"+S", "+A", "-A", "-S"},
                   false,
                   {"+S", "-S"},
                   true},
        RecordCase{"NoRoomForAnyKeyStopsAtTheFirstPress", true, 38, {"+A", "-A"}, false, {}, true}),
    [](const testing::TestParamInfo<RecordCase>& p) { return p.param.name; });

TEST_F(RecordingTest, StoppingWithoutAKeystrokeKeepsTheStoredEvents) {
  SelectMacroWith({{kKeyCodeMouseRight, true}, {kKeyCodeMouseRight, false}});
  recorder.Toggle(-1);
  // Starting clears the list only; the stored macro keeps its two events, and stopping without a
  // keystroke brings them back into view.
  EXPECT_EQ(rows.Count(), 0u);
  recorder.Toggle(-1);
  EXPECT_EQ(table.Macro(0).EventCount, 2);
  EXPECT_EQ(Captions(), (std::vector<std::string>{"Right+", "Right-"}));
}

TEST_F(RecordingTest, SwitchingTheHookForgetsTheLastKey) {
  SelectMacroWith({});
  recorder.Toggle(-1);
  hook.HandleCapturedKey(Press(kVkA), kActive);
  // Without this switch the second press of A would count as a repeat and be left out. Instead the
  // held A gets its release row, and the next press is a new one.
  hook.ApplicationDeactivated();
  hook.ApplicationActivated();
  hook.HandleCapturedKey(Press(kVkA), kActive);
  EXPECT_EQ(Captions(), (std::vector<std::string>{"A+", "A-", "A+"}));
}

TEST(MacroEventRowsTest, ShowingASlotNamesKeysAndMouseButtonsAndLeavesOutUnknownCodes) {
  TMacroRecord slot = NewMacroRecord();
  AppendEvent(slot, 1, true);                     // A press
  AppendEvent(slot, 40, true);                    // a code without a key
  AppendEvent(slot, kKeyCodeKeypadEnter, false);  // keypad Enter release
  AppendEvent(slot, kKeyCodeMouseMiddle, true);
  AppendEvent(slot, kKeyCodeMouseForward, false);
  MacroEventRows rows;
  rows.ShowEvents(slot);
  // A press is the key code plus 0x100, so A, code 1, becomes 0x101; a release is the bare code.
  // Code 40 has no key and gets no row, which leaves four rows from five events.
  const std::vector<MacroEventRow> expected = {
      {"A", 0x101, EventStatePicture::KeyPress},
      {"NPAD Enter", 108, EventStatePicture::KeyRelease},
      {"Middle", 0x100 + kKeyCodeMouseMiddle, EventStatePicture::MouseButtonPress},
      {"Forward", kKeyCodeMouseForward, EventStatePicture::MouseButtonRelease},
  };
  EXPECT_EQ(rows.Rows(), expected);
}

TEST(MacroEventRowsTest, AClickBeforeRowTwoMovesTheSelectedRowToRowFour) {
  MacroEventRows rows;
  for (std::uint8_t code = 1; code <= 3; ++code)
    rows.AddEventRow(-1, "k", code, EventStatePicture::KeyRelease);
  // Row 1 holds code 2. The press goes in before it and moves the selection to 2, then the release
  // goes in before row 2 and moves it to 3. So the two clicks stay in order and the selection
  // stays on the same event.
  rows.SetSelection(1);
  EXPECT_TRUE(rows.InsertMouseEvent(EventRowData(kKeyCodeMouseRight, true), false));
  EXPECT_TRUE(rows.InsertMouseEvent(kKeyCodeMouseRight, false));
  ASSERT_EQ(rows.Count(), 5u);
  EXPECT_EQ(rows.Row(1).caption, "Right");
  EXPECT_EQ(rows.Row(1).picture, EventStatePicture::MouseButtonPress);
  EXPECT_EQ(rows.Row(2).picture, EventStatePicture::MouseButtonRelease);
  EXPECT_EQ(rows.Selection(), 3);
  EXPECT_EQ(rows.Row(3).data, 2);
  EXPECT_FALSE(rows.InsertMouseEvent(EventRowData(1, true), false)) << "a key code is no mouse button";
  EXPECT_EQ(rows.Count(), 5u);
}

TEST(MacroEventRowsTest, StoringRowsKeepsTheirOrderAndAtMost40) {
  MacroEventRows rows;
  for (int i = 0; i < 41; ++i)
    rows.AddEventRow(-1, "A", EventRowData(1, i % 2 == 0), EventStatePicture::KeyPress);
  // Removing the first of 41 rows leaves 40 that begin with a release, and the B in front makes 41
  // again. The list may hold more than a slot can; StoreInto keeps the first 40 and drops the
  // last.
  rows.RemoveRow(0);
  rows.AddEventRow(0, "B", EventRowData(2, false), EventStatePicture::KeyRelease);
  TMacroRecord slot = NewMacroRecord();
  rows.StoreInto(slot);
  EXPECT_EQ(slot.EventCount, 40);
  EXPECT_EQ(slot.EventCodes[0], 2);
  EXPECT_FALSE(slot.EventIsDown(0));
  EXPECT_FALSE(slot.EventIsDown(1));  // the second A was a release
  EXPECT_TRUE(slot.EventIsDown(2));
}

TEST_F(RecordingTest, SelectingAMacroKeepsTheDialogsRepeatModes) {
  SelectMacroWith({{1, true}});
  working.RepeatMode1 = 0;
  working.RepeatMode3 = 1;
  // The stored macro has its delay on, so a 0 that survived here would show that the slot had not
  // been loaded.
  working.DelayOn = 0;
  EXPECT_TRUE(SelectMacroRecord(table, working, 0));
  EXPECT_EQ(working.RepeatMode1, 0);
  EXPECT_EQ(working.RepeatMode3, 1);
  EXPECT_EQ(working.DelayOn, 1) << "the rest comes from the macro";
  // There is one macro, so index 5 does not exist: the call fails and leaves a blank record, with
  // the dialog's repeat modes reset as well.
  EXPECT_FALSE(SelectMacroRecord(table, working, 5));
  EXPECT_EQ(working, NewMacroRecord());
}

TEST_F(RecordingTest, MoreThan40RowsOrNoSelectionStoreNothing) {
  SelectMacroWith({{1, true}});
  // One row is already shown, so this makes 42. StoreMacroChoice refuses such a list as a whole,
  // where StoreInto would cut it at 40.
  for (int i = 0; i < 41; ++i) rows.AddEventRow(-1, "B", EventRowData(2, true), EventStatePicture::KeyPress);
  EXPECT_FALSE(StoreMacroChoice(table, working, rows));
  EXPECT_EQ(table.Macro(0).EventCount, 1);
  // Brings the list back to a single row, so that the missing selection is the only reason left
  // for the second refusal.
  rows.ShowEvents(working);
  table.SetSelection(-1);
  EXPECT_FALSE(StoreMacroChoice(table, working, rows));
}

}  // namespace
}  // namespace korvane
