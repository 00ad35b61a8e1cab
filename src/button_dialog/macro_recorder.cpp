/*
 * Turns keystrokes from the keyboard hook into event rows of the selected macro. Toggle sets where
 * rows go and switches recording, RecordKey adds a row per accepted keystroke, and stopping stores
 * the rows through StoreMacroChoice. held_ lists the recorded presses still without a release; the
 * row limit is reckoned with it, so that those releases find room.
 */
#include "button_dialog/macro_recorder.h"

#include <algorithm>

#include "button_dialog/macro_choice.h"
#include "profile/function_records.h"

namespace korvane {

MacroRecorder::MacroRecorder(MacroTable& table, TMacroRecord& working, MacroEventRows& rows,
                             CaptureHook& hook, MacroRecorderView& view)
    : table_(table), working_(working), rows_(rows), hook_(hook), view_(view) {
  // The hook keeps a pointer to this object, which the destructor takes back.
  hook_.SetRecorder(this);
}

MacroRecorder::~MacroRecorder() {
  hook_.SetRecorder(nullptr);
}

std::size_t MacroRecorder::RowLimit() const {
  return working_.DelayOn != 0 ? kRowLimitWithDelay : kRowLimit;
}

void MacroRecorder::SetRecording(bool on, bool apply) {
  // Must come before recording_ is cleared, as ReleaseHeldKeys does nothing when not recording,
  // and before the rows are stored below.
  if (!on && recording_ && apply) ReleaseHeldKeys();
  recording_ = on;
  held_.clear();
  view_.ShowRecordButton(on);
  if (!apply) return;
  if (on) {
    if (insertPosition_ == -1) {
      // Replacing: the macro starts without events; the table keeps the old ones until the
      // recording stops with rows to store.
      const TButtonSlot& function = FunctionRecordSlot(kRecordMacro);
      std::ranges::copy(function.FunctionRecord(), working_.FunctionRecord().begin());
      rows_.ShowEvents(working_);
    }
    view_.EnableManagerControls(false, false);
    hook_.SetCaptureHook(true, true);
  } else {
    hook_.SetCaptureHook(false, true);
    view_.EnableManagerControls(true, false);
    // With no rows nothing is stored, and the selection below starts again from the macro in the
    // table.
    if (rows_.Count() > 0) StoreMacroChoice(table_, working_, rows_);
    view_.SelectMacro(table_.Selection());
  }
}

void MacroRecorder::Toggle(int insertPosition) {
  insertPosition_ = insertPosition;
  SetRecording(!recording_, true);
}

bool MacroRecorder::PressFits() const {
  // The press, its release and the releases of the keys already down.
  return rows_.Count() + held_.size() + 2 <= RowLimit();
}

void MacroRecorder::AddRow(std::string_view name, std::uint8_t keyCode, bool press) {
  const std::size_t row =
      rows_.AddEventRow(insertPosition_, name, EventRowData(keyCode, press),
                        press ? EventStatePicture::KeyPress : EventStatePicture::KeyRelease);
  if (insertPosition_ < 0) {
    view_.ScrollEventsToEnd();
  } else {
    rows_.SetSelection(static_cast<int>(row));
    // The next row goes below this one, which keeps the keys in typing order.
    ++insertPosition_;
    view_.ScrollEventRowNearMiddle(row);
  }
}

void MacroRecorder::RecordKey(std::string_view name, std::uint8_t keyCode, bool press) {
  if (!recording_) return;
  const auto down = std::find_if(held_.begin(), held_.end(),
                                 [keyCode](const HeldKey& key) { return key.keyCode == keyCode; });
  if (press) {
    // A repeated press of a key already down adds no row.
    if (down != held_.end()) return;
    if (!PressFits()) {
      // While keys are down recording goes on, so that their releases are still taken.
      if (held_.empty()) SetRecording(false, true);
      return;
    }
    held_.push_back({std::string(name), keyCode});
  } else {
    if (down == held_.end()) return;
    held_.erase(down);
  }
  AddRow(name, keyCode, press);
  if (held_.empty() && !PressFits()) SetRecording(false, true);
}

void MacroRecorder::ReleaseHeldKeys() {
  if (!recording_) return;
  for (const HeldKey& key : held_) AddRow(key.name, key.keyCode, false);
  held_.clear();
}

}  // namespace korvane
