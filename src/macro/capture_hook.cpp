#include "macro/capture_hook.h"

#include "macro/key_names.h"

namespace korvane {

void CaptureHook::SetKeyboardHook(bool on) {
  if (on == hookOn_) return;
  hookOn_ = on;
  platform_.SetKeyHook(on);
}

void CaptureHook::SetCaptureHook(bool on, bool remember) {
  last_ = {};
  if (remember) captureWish_ = on;
  SetKeyboardHook(on);
}

bool CaptureHook::HandleCapturedKey(unsigned virtualKey, std::uint32_t flags) {
  if (target_ == nullptr) return false;
  const bool active = target_->DialogActive();
  const bool capturing = target_->KeyFieldCapturing();
  const std::uint32_t kept = flags & (kKeyFlagExtended | kKeyFlagUp);
  // A held key repeats its press: only the first one counts. Its release differs in the key-up
  // bit and always passes.
  const bool repeated = last_.valid && last_.virtualKey == virtualKey && last_.flags == kept;
  if (!repeated) {
    last_ = {virtualKey, kept, true};
    const bool press = (kept & kKeyFlagUp) == 0;
    const KeyDescription key = DescribeVirtualKey(virtualKey, (kept & kKeyFlagExtended) != 0);
    if (key.keyCode != 0) {
      if (capturing) {
        if (press) target_->ShowCapturedKey(key.name, key.keyCode);
      } else if (target_->Recording()) {
        target_->RecordKey(key.name, key.keyCode, press);
      }
    }
  }
  return active && (capturing || target_->Recording());
}

}  // namespace korvane
