#include "button_dialog/macro_recorder.h"

#include <algorithm>

#include "button_dialog/macro_choice.h"
#include "profile/function_records.h"

namespace korvane {

void MacroRecorder::SetRecording(bool on, bool apply) {
  recording_ = on;
  view_.ShowRecordButton(on);
  if (!apply) return;
  if (on) {
    if (insertPosition_ == -1) {
      // Replacing: the macro starts without events; the table keeps the old ones until the
      // recording stops with rows to store.
      const TButtonSlot& function = FunctionRecordSlot(kRecordMacro);
      std::ranges::copy(function.FunctionRecord(), table_.WorkingSlot().FunctionRecord().begin());
      rows_.ShowEvents(table_.WorkingSlot());
    }
    view_.EnableManagerControls(false, false);
    hook_.SetCaptureHook(true, true);
  } else {
    hook_.SetCaptureHook(false, true);
    view_.EnableManagerControls(true, false);
    if (rows_.Count() > 0) StoreMacroChoice(table_, rows_);
    view_.SelectMacro(table_.Selection());
  }
}

void MacroRecorder::Toggle(int insertPosition) {
  insertPosition_ = insertPosition;
  SetRecording(!recording_, true);
}

void MacroRecorder::RecordKey(std::string_view name, std::uint8_t keyCode, bool press) {
  if (!recording_) return;
  const std::size_t row =
      rows_.AddEventRow(insertPosition_, name, EventRowData(keyCode, press),
                        press ? EventStatePicture::KeyPress : EventStatePicture::KeyRelease);
  if (insertPosition_ < 0) {
    view_.ScrollEventsToEnd();
  } else {
    rows_.SetSelection(static_cast<int>(row));
    ++insertPosition_;
    view_.ScrollEventRowNearMiddle(row);
  }
  const std::size_t limit = table_.WorkingSlot().DelayOn != 0 ? kRowLimitWithDelay : kRowLimit;
  if (rows_.Count() >= limit) SetRecording(false, true);
}

}  // namespace korvane
