#include "button_dialog/capture_hook.h"

#include "macro/key_names.h"

namespace korvane {

void CaptureHook::SetKeyboardHook(bool on) {
  if (on == hookOn_) return;
  hookOn_ = on;
  platform_.SetKeyHook(on);
}

void CaptureHook::SetCaptureHook(bool on, bool remember) {
  repeats_.Clear();
  if (remember) captureWish_ = on;
  SetKeyboardHook(on);
}

bool CaptureHook::HandleCapturedKey(unsigned virtualKey, std::uint32_t flags) {
  return HandleCapturedKey(
      CapturedKey{KeyStroke{virtualKey, (flags & kKeyFlagExtended) != 0}, (flags & kKeyFlagUp) == 0});
}

bool CaptureHook::HandleCapturedKey(const CapturedKey& key) {
  if (target_ == nullptr) return false;
  const bool active = target_->DialogActive();
  const bool capturing = target_->KeyFieldCapturing();
  // A held key repeats its press: only the first one counts.
  if (repeats_.Pass(key)) {
    const KeyDescription described = DescribeVirtualKey(key.stroke.virtualKey, key.stroke.extended);
    if (described.keyCode != 0) {
      if (capturing) {
        if (key.pressed) target_->ShowCapturedKey(described.name, described.keyCode);
      } else if (target_->Recording()) {
        target_->RecordKey(described.name, described.keyCode, key.pressed);
      }
    }
  }
  return active && (capturing || target_->Recording());
}

}  // namespace korvane
