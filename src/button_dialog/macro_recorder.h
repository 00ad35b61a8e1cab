#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "button_dialog/capture_hook.h"
#include "button_dialog/macro_event_rows.h"
#include "macro/macro_table.h"

namespace korvane {

// What recording changes on the macro manager besides the rows.
class MacroRecorderView {
 public:
  virtual ~MacroRecorderView() = default;
  // The record button's caption, colour and checked state.
  virtual void ShowRecordButton(bool recording) = 0;
  virtual void EnableManagerControls(bool enable, bool alsoEventList) = 0;
  virtual void ScrollEventsToEnd() = 0;
  // Scrolls so that the row is near the middle of the list.
  virtual void ScrollEventRowNearMiddle(std::size_t row) = 0;
  // Selects the macro again: working slot, lists and the controls that follow the selection.
  virtual void SelectMacro(int index) = 0;
};

// Recording keys into the selected macro: at the end (replacing its events) or from a chosen
// row on, up to the row limit, with the keyboard hook on while it lasts.
class MacroRecorder {
 public:
  // Rows at which recording stops by itself: one is kept free for the delay when it is on.
  static constexpr std::size_t kRowLimitWithDelay = 39;
  static constexpr std::size_t kRowLimit = 40;

  MacroRecorder(MacroTable& table, MacroEventRows& rows, CaptureHook& hook, MacroRecorderView& view)
      : table_(table), rows_(rows), hook_(hook), view_(view) {}

  bool Recording() const { return recording_; }
  // The row recorded keys go to; -1 appends.
  int InsertPosition() const { return insertPosition_; }

  // Switches recording; without `apply` only the record button is shown (the initial state).
  void SetRecording(bool on, bool apply);
  // Starts (or stops, when recording) with keys going to `insertPosition` (-1: the events are
  // replaced by what is recorded).
  void Toggle(int insertPosition);
  // One keystroke while recording.
  void RecordKey(std::string_view name, std::uint8_t keyCode, bool press);

 private:
  MacroTable& table_;
  MacroEventRows& rows_;
  CaptureHook& hook_;
  MacroRecorderView& view_;
  bool recording_ = false;
  int insertPosition_ = -1;
};

}  // namespace korvane
