#pragma once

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

// What became of one keystroke.
struct CapturedKeyResult {
  bool swallowed = false;                     // it goes no further: it was the dialog's
  std::optional<KeyDescription> keyFieldKey;  // a press the key field shows
};

// The keyboard hook of the dialogs: whether it is on, whether the open dialog wants it (kept
// while the application is inactive), and the routing and repeat filtering of keystrokes into the
// key field or the recording. The hook exists only while the application is active; while it is
// off the keys are not the dialog's.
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
  KeyRepeatFilter repeats_;
};

}  // namespace korvane
