#include "button_dialog/capture_hook.h"

#include "button_dialog/macro_recorder.h"

namespace korvane {

void CaptureHook::SetCaptureHook(bool on, bool remember) {
  repeats_.Clear();
  if (remember) captureWish_ = on;
  SetKeyboardHook(on);
}

void CaptureHook::ApplicationDeactivated() {
  SetCaptureHook(false, false);
  if (recorder_ != nullptr) recorder_->ReleaseHeldKeys();
}

CapturedKeyResult CaptureHook::HandleCapturedKey(const CapturedKey& key, KeyFocus focus) {
  CapturedKeyResult result;
  if (!hookOn_) return result;
  const bool recording = recorder_ != nullptr && recorder_->Recording();
  // A held key repeats its press: only the first one counts.
  if (repeats_.Pass(key)) {
    const KeyDescription described = DescribeVirtualKey(key.stroke.virtualKey, key.stroke.extended);
    if (described.keyCode != 0) {
      if (focus.keyField) {
        if (key.pressed) result.keyFieldKey = described;
      } else if (recording) {
        recorder_->RecordKey(described.name, described.keyCode, key.pressed);
      }
    }
  }
  result.swallowed = focus.dialogActive && (focus.keyField || recording);
  return result;
}

}  // namespace korvane
