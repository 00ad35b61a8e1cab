#pragma once

#include <cstdint>
#include <optional>

#include "keystroke/key_repeat_filter.h"
#include "keystroke/key_stroke.h"
#include "macro/key_names.h"

namespace korvane {

class MacroRecorder;

// Where the dialog's keys could go when one arrives.
struct KeyFocus {
  bool dialogActive = false;  // the dialog is the program's active window
  bool keyField = false;      // the key field is shown and has the focus
};

// Where a keystroke moves the keyboard focus out of the key field.
enum class FieldFocusMove : std::uint8_t { None, Forward, Backward };

// What became of one keystroke.
struct CapturedKeyResult {
  bool swallowed = false;                     // it goes no further: it was the dialog's
  std::optional<KeyDescription> keyFieldKey;  // a key the key field shows
  FieldFocusMove focusMove = FieldFocusMove::None;
};

// The keyboard hook of the dialogs: whether it is on, whether the open dialog wants it (kept
// while the application is inactive), and the routing and repeat filtering of keystrokes into the
// key field or the recording. The hook exists only while the application is active; while it is
// off the keys are not the dialog's.
//
// The key field holds one key and takes every key as it, Tab, Escape and Enter included. A chord
// is not a key it can hold, so the chords of Tab move the focus out of it: Ctrl+Tab on, Shift+Tab
// (and Ctrl+Shift+Tab) back. For that Shift and Ctrl are the field's key when they are let go
// without another key pressed meanwhile, not when they go down; every other key counts when
// pressed.
class CaptureHook {
 public:
  // The recording keys go to while it runs (the macro manager's); not owned, may be none.
  void SetRecorder(MacroRecorder* recorder) { recorder_ = recorder; }

  bool HookOn() const { return hookOn_; }
  bool CaptureWish() const { return captureWish_; }

  void SetKeyboardHook(bool on) { hookOn_ = on; }
  // Forgets the last key; with `remember` the wish follows `on`.
  void SetCaptureHook(bool on, bool remember);
  void ApplicationActivated() { SetCaptureHook(captureWish_, false); }
  // The keys held now are released in another application: a recording lets them go.
  void ApplicationDeactivated();

  // Every keystroke of the dialog's window comes here, from the window system as from tests.
  CapturedKeyResult HandleCapturedKey(const CapturedKey& key, KeyFocus focus);

 private:
  MacroRecorder* recorder_ = nullptr;
  bool hookOn_ = false;
  bool captureWish_ = false;
  void NoteChordModifier(const CapturedKey& key);
  bool ShiftHeld() const { return (heldModifiers_ & kShiftBits) != 0; }
  bool ControlHeld() const { return (heldModifiers_ & kControlBits) != 0; }

  static constexpr std::uint8_t kShiftBits = 0b0011;  // left, right
  static constexpr std::uint8_t kControlBits = 0b1100;

  KeyRepeatFilter repeats_;
  std::uint8_t heldModifiers_ = 0;  // the Shift and Ctrl keys down, one bit each
  // A Shift or Ctrl pressed in the key field with no key after it yet: its release shows it.
  std::optional<KeyStroke> pendingModifier_;
};

}  // namespace korvane
