#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "button_dialog/capture_hook.h"
#include "button_dialog/macro_event_rows.h"
#include "macro/macro_table.h"

namespace korvane {

// What recording changes on the macro manager's window besides the rows.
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
//
// Only what is typed during the recording counts: a release whose press was not recorded (the
// Return that chose "Start Record after" in the menu, a key held when recording began) is left
// out. Every recorded press keeps room for its release, so the limit never leaves a key down: a
// press that would leave no room is not recorded, and recording stops once no further press fits
// and every key is released. When recording ends otherwise (Stop, the dialog closing) or the
// application loses the keyboard, the keys still down are released in the macro.
class MacroRecorder {
 public:
  // The rows a macro may reach by recording: one is kept free for the delay when it is on.
  static constexpr std::size_t kRowLimitWithDelay = 39;
  static constexpr std::size_t kRowLimit = 40;

  MacroRecorder(MacroTable& table, TMacroRecord& working, MacroEventRows& rows, CaptureHook& hook,
                MacroRecorderView& view);
  ~MacroRecorder();
  MacroRecorder(const MacroRecorder&) = delete;
  MacroRecorder& operator=(const MacroRecorder&) = delete;

  bool Recording() const { return recording_; }
  // The row recorded keys go to; -1 appends.
  int InsertPosition() const { return insertPosition_; }
  // The row limit of the working slot's delay setting.
  std::size_t RowLimit() const;

  // Switches recording; without `apply` only the record button is shown (the initial state).
  void SetRecording(bool on, bool apply);
  // Starts (or stops, when recording) with keys going to `insertPosition` (-1: the events are
  // replaced by what is recorded).
  void Toggle(int insertPosition);
  // One keystroke while recording.
  void RecordKey(std::string_view name, std::uint8_t keyCode, bool press);
  // Releases the recorded keys that are still down, in the order they were pressed.
  void ReleaseHeldKeys();

 private:
  struct HeldKey {
    std::string name;
    std::uint8_t keyCode;
  };

  void AddRow(std::string_view name, std::uint8_t keyCode, bool press);
  bool PressFits() const;

  MacroTable& table_;
  TMacroRecord& working_;
  MacroEventRows& rows_;
  CaptureHook& hook_;
  MacroRecorderView& view_;
  bool recording_ = false;
  int insertPosition_ = -1;
  std::vector<HeldKey> held_;
};

}  // namespace korvane
