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
constexpr std::uint32_t kDown = KeyFlags(false, false);
constexpr std::uint32_t kUp = KeyFlags(false, true);

struct FakeSwitch : KeyboardHookSwitch {
  void SetKeyHook(bool on) override { calls.push_back(on); }
  std::vector<bool> calls;
};

// The manager as recording sees it: records what it was asked to show.
struct FakeView : MacroRecorderView {
  explicit FakeView(MacroTable& t, MacroEventRows& r) : table(t), rows(r) {}
  void ShowRecordButton(bool recording) override { recordButton.push_back(recording); }
  void EnableManagerControls(bool enable, bool alsoEventList) override {
    controlsEnabled = enable;
    eventListToo = alsoEventList;
  }
  void ScrollEventsToEnd() override { ++scrolledToEnd; }
  void ScrollEventRowNearMiddle(std::size_t row) override { centred.push_back(row); }
  void SelectMacro(int index) override {
    SelectMacroRecord(table, index);
    rows.ShowEvents(table.WorkingSlot());
    ++reselected;
  }
  MacroTable& table;
  MacroEventRows& rows;
  std::vector<bool> recordButton;
  bool controlsEnabled = true;
  bool eventListToo = false;
  int scrolledToEnd = 0;
  std::vector<std::size_t> centred;
  int reselected = 0;
};

// The manager as the capture hook sees it.
struct FakeTarget : CaptureTarget {
  explicit FakeTarget(MacroRecorder& r) : recorder(r) {}
  bool DialogActive() const override { return active; }
  bool KeyFieldCapturing() const override { return keyField; }
  void ShowCapturedKey(std::string_view name, std::uint8_t code) override {
    shownKey = std::string(name);
    shownCode = code;
  }
  bool Recording() const override { return recorder.Recording(); }
  void RecordKey(std::string_view name, std::uint8_t code, bool press) override {
    recorder.RecordKey(name, code, press);
  }
  MacroRecorder& recorder;
  bool active = true;
  bool keyField = false;
  std::string shownKey;
  std::uint8_t shownCode = 0;
};

class RecordingTest : public testing::Test {
 protected:
  RecordingTest() {
    table.LoadMacroFile();
    hook.SetTarget(&target);
  }

  // A selected macro "m" with the given events, loaded into the working slot.
  void SelectMacroWith(std::initializer_list<std::pair<std::uint8_t, bool>> events, bool delayOn = true) {
    const int index = table.NewMacro();
    table.RenameMacro(index, u"m");
    for (auto [code, press] : events) table.AppendEvent(code, press);
    table.WorkingSlot().DelayOn = delayOn ? 1 : 0;
    table.StoreWorkingMacro(index);
    view.SelectMacro(index);
  }

  // Press and release of a key, as the platform delivers them.
  void Type(unsigned vk) {
    hook.HandleCapturedKey(vk, kDown);
    hook.HandleCapturedKey(vk, kUp);
  }

  std::vector<std::string> Captions() const {
    std::vector<std::string> out;
    for (const MacroEventRow& row : rows.Rows()) out.push_back(row.caption + (row.IsPress() ? "+" : "-"));
    return out;
  }

  test::TempDir dir;
  MacroTable table{dir / "config"};
  MacroEventRows rows;
  FakeSwitch platform;
  CaptureHook hook{platform};
  FakeView view{table, rows};
  MacroRecorder recorder{table, rows, hook, view};
  FakeTarget target{recorder};
};

TEST_F(RecordingTest, RecordingABGivesFourRowsAndStoresThemInTheMacro) {
  SelectMacroWith({{kKeyCodeMouseLeft, true}, {kKeyCodeMouseLeft, false}});
  recorder.Toggle(-1);
  EXPECT_TRUE(recorder.Recording());
  EXPECT_TRUE(rows.Count() == 0) << "recording at the end starts from an empty list";
  EXPECT_TRUE(hook.HookOn());
  EXPECT_FALSE(view.controlsEnabled);
  EXPECT_FALSE(view.eventListToo);
  Type(kVkA);
  Type(kVkB);
  EXPECT_EQ(Captions(), (std::vector<std::string>{"A+", "A-", "B+", "B-"}));
  EXPECT_EQ(view.scrolledToEnd, 4);
  recorder.Toggle(-1);
  EXPECT_FALSE(recorder.Recording());
  EXPECT_FALSE(hook.HookOn());
  EXPECT_TRUE(view.controlsEnabled);
  const TMacroRecord& stored = table.Macro(0);
  ASSERT_EQ(stored.EventCount, 4);
  EXPECT_EQ(stored.EventCodes[0], 1);  // A
  EXPECT_EQ(stored.EventCodes[2], 2);  // B
  EXPECT_TRUE(stored.EventIsDown(0));
  EXPECT_FALSE(stored.EventIsDown(1));
  EXPECT_EQ(stored.Name(), u"m");
  EXPECT_EQ(view.recordButton, (std::vector<bool>{true, false}));
}

TEST_F(RecordingTest, AHeldKeyRecordsOnePressAndOneRelease) {
  SelectMacroWith({});
  recorder.Toggle(-1);
  for (int i = 0; i < 30; ++i) EXPECT_TRUE(hook.HandleCapturedKey(kVkA, kDown));
  hook.HandleCapturedKey(kVkA, kUp);
  hook.HandleCapturedKey(kVkA, kDown);
  EXPECT_EQ(Captions(), (std::vector<std::string>{"A+", "A-", "A+"}));
}

TEST_F(RecordingTest, TheKeypadFiveWithNumLockOffIsRecordedAsTheKeypadKey) {
  SelectMacroWith({});
  recorder.Toggle(-1);
  Type(kVkClear);
  EXPECT_EQ(Captions(), (std::vector<std::string>{"NPAD 5+", "NPAD 5-"}));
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

class SwallowTest : public RecordingTest, public testing::WithParamInterface<SwallowCase> {};

TEST_P(SwallowTest, KeysAreSwallowedOnlyForTheActiveDialogThatWantsThem) {
  const SwallowCase& c = GetParam();
  SelectMacroWith({});
  if (c.recording) recorder.Toggle(-1);
  target.active = c.active;
  target.keyField = c.keyField;
  EXPECT_EQ(hook.HandleCapturedKey(c.vk, kDown), c.swallowed);
  // Keys without a key code never reach the list, whoever gets them.
  if (c.vk == kVkF13) {
    EXPECT_EQ(rows.Count(), 0u);
    EXPECT_TRUE(target.shownKey.empty());
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, SwallowTest,
                         testing::Values(SwallowCase{"RecordingActive", true, true, false, kVkA, true},
                                         SwallowCase{"RecordingInactive", false, true, false, kVkA, false},
                                         SwallowCase{"IdleActive", true, false, false, kVkA, false},
                                         SwallowCase{"KeyFieldActive", true, false, true, kVkA, true},
                                         SwallowCase{"F13WhileRecording", true, true, false, kVkF13, true},
                                         SwallowCase{"F13Idle", true, false, false, kVkF13, false}),
                         [](const testing::TestParamInfo<SwallowCase>& p) { return p.param.name; });

TEST_F(RecordingTest, TheKeyFieldGetsPressesOnlyAndNothingIsRecorded) {
  target.keyField = true;
  hook.HandleCapturedKey(kVkB, kDown);
  EXPECT_EQ(target.shownKey, "B");
  EXPECT_EQ(target.shownCode, 2);
  target.shownKey.clear();
  hook.HandleCapturedKey(kVkB, kUp);
  EXPECT_TRUE(target.shownKey.empty());
  EXPECT_EQ(rows.Count(), 0u);
}

struct LimitCase {
  const char* name;
  bool delayOn;
  std::size_t rowsAtStop;
};

class RecordingLimitTest : public RecordingTest, public testing::WithParamInterface<LimitCase> {};

TEST_P(RecordingLimitTest, RecordingStopsByItselfAtTheLimit) {
  SelectMacroWith({}, GetParam().delayOn);
  recorder.Toggle(-1);
  for (unsigned i = 0; i < 30 && recorder.Recording(); ++i) Type(kVkA + i % 26);
  EXPECT_FALSE(recorder.Recording());
  EXPECT_FALSE(hook.HookOn());
  EXPECT_EQ(rows.Count(), GetParam().rowsAtStop);
  EXPECT_EQ(table.Macro(0).EventCount, GetParam().rowsAtStop);
}

INSTANTIATE_TEST_SUITE_P(Delay, RecordingLimitTest,
                         testing::Values(LimitCase{"DelayOn", true, 39}, LimitCase{"DelayOff", false, 40}),
                         [](const testing::TestParamInfo<LimitCase>& p) { return p.param.name; });

TEST_F(RecordingTest, RecordingAroundARowInsertsThereSelectsAndCentresEachNewRow) {
  SelectMacroWith({{kKeyCodeMouseLeft, true}, {kKeyCodeMouseLeft, false}});
  ASSERT_EQ(rows.Count(), 2u);
  recorder.Toggle(1);  // "Start Record after" row 0
  EXPECT_EQ(rows.Count(), 2u) << "recording around a row keeps the events";
  Type(kVkA);
  EXPECT_EQ(Captions(), (std::vector<std::string>{"Left+", "A+", "A-", "Left-"}));
  EXPECT_EQ(rows.Selection(), 2);
  EXPECT_EQ(recorder.InsertPosition(), 3);
  EXPECT_EQ(view.centred, (std::vector<std::size_t>{1, 2}));
  recorder.Toggle(-1);
  EXPECT_EQ(table.Macro(0).EventCount, 4);
  EXPECT_EQ(table.Macro(0).EventCodes[1], 1);
}

TEST_F(RecordingTest, StoppingWithoutAKeystrokeKeepsTheStoredEvents) {
  SelectMacroWith({{kKeyCodeMouseRight, true}, {kKeyCodeMouseRight, false}});
  recorder.Toggle(-1);
  EXPECT_EQ(rows.Count(), 0u);
  recorder.Toggle(-1);
  EXPECT_EQ(table.Macro(0).EventCount, 2);
  EXPECT_EQ(Captions(), (std::vector<std::string>{"Right+", "Right-"}));
  EXPECT_EQ(view.reselected, 2);
}

TEST_F(RecordingTest, DeactivationRemovesTheHookAndActivationBringsItBackWhileRecording) {
  SelectMacroWith({});
  recorder.Toggle(-1);
  hook.ApplicationDeactivated();
  EXPECT_FALSE(hook.HookOn());
  EXPECT_TRUE(hook.CaptureWish());
  hook.ApplicationActivated();
  EXPECT_TRUE(hook.HookOn());
  Type(kVkA);
  EXPECT_EQ(rows.Count(), 2u);
  recorder.Toggle(-1);
  hook.ApplicationDeactivated();
  hook.ApplicationActivated();
  EXPECT_FALSE(hook.HookOn());
  EXPECT_EQ(platform.calls, (std::vector<bool>{true, false, true, false}));
}

TEST_F(RecordingTest, SwitchingTheHookForgetsTheLastKey) {
  SelectMacroWith({});
  recorder.Toggle(-1);
  hook.HandleCapturedKey(kVkA, kDown);
  hook.ApplicationDeactivated();
  hook.ApplicationActivated();
  hook.HandleCapturedKey(kVkA, kDown);
  EXPECT_EQ(rows.Count(), 2u);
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
  table.WorkingSlot().RepeatMode1 = 0;
  table.WorkingSlot().RepeatMode3 = 1;
  table.WorkingSlot().DelayOn = 0;
  EXPECT_TRUE(SelectMacroRecord(table, 0));
  EXPECT_EQ(table.WorkingSlot().RepeatMode1, 0);
  EXPECT_EQ(table.WorkingSlot().RepeatMode3, 1);
  EXPECT_EQ(table.WorkingSlot().DelayOn, 1) << "the rest comes from the macro";
  EXPECT_FALSE(SelectMacroRecord(table, 5));
  EXPECT_EQ(table.WorkingSlot(), NewMacroRecord());
}

TEST_F(RecordingTest, MoreThan40RowsOrNoSelectionStoreNothing) {
  SelectMacroWith({{1, true}});
  for (int i = 0; i < 41; ++i) rows.AddEventRow(-1, "B", EventRowData(2, true), EventStatePicture::KeyPress);
  EXPECT_FALSE(StoreMacroChoice(table, rows));
  EXPECT_EQ(table.Macro(0).EventCount, 1);
  rows.ShowEvents(table.WorkingSlot());
  table.SetSelection(-1);
  EXPECT_FALSE(StoreMacroChoice(table, rows));
}

}  // namespace
}  // namespace korvane
