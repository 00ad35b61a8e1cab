/*
 * Routes the dialog's keystrokes to the key field or to a running recording. HandleCapturedKey
 * handles the chords of Tab first, then notes Shift and Ctrl, and lets only what passes the repeat
 * filter reach the field or recorder. Switching the hook through SetCaptureHook clears all of this
 * key state.
 */
#include "button_dialog/capture_hook.h"

#include "button_dialog/macro_recorder.h"

namespace korvane {
namespace {

constexpr unsigned kVkTab = 0x09;

// The bit of a Shift or Ctrl key in the held set (the side-less codes count as the left key).
std::uint8_t ModifierBit(unsigned vk) {
  switch (vk) {
    case 0x10:
    case 0xA0:
      return 0b0001;
    case 0xA1:
      return 0b0010;
    case 0x11:
    case 0xA2:
      return 0b0100;
    case 0xA3:
      return 0b1000;
    default:
      return 0;
  }
}

}  // namespace

void CaptureHook::SetCaptureHook(bool on, bool remember) {
  // While the hook is off no release is noted, so a modifier bit kept from before could stay set
  // and turn a plain Tab into a chord.
  repeats_.Clear();
  heldModifiers_ = 0;
  pendingModifier_.reset();
  if (remember) captureWish_ = on;
  SetKeyboardHook(on);
}

void CaptureHook::ApplicationDeactivated() {
  // The wish is left alone, so ApplicationActivated can restore the hook from it.
  SetCaptureHook(false, false);
  if (recorder_ != nullptr) recorder_->ReleaseHeldKeys();
}

CapturedKeyResult CaptureHook::HandleCapturedKey(const CapturedKey& key, KeyFocus focus) {
  CapturedKeyResult result;
  if (!hookOn_) return result;
  const bool recording = recorder_ != nullptr && recorder_->Recording();
  const unsigned vk = key.stroke.virtualKey;
  if (focus.keyField && key.pressed && vk == kVkTab && (ShiftHeld() || ControlHeld())) {
    pendingModifier_.reset();
    result.focusMove = ShiftHeld() ? FieldFocusMove::Backward : FieldFocusMove::Forward;
    result.swallowed = focus.dialogActive;
    return result;
  }
  NoteChordModifier(key);
  // A held key repeats its press: only the first one counts.
  if (repeats_.Pass(key)) {
    const KeyDescription described = DescribeVirtualKey(vk, key.stroke.extended);
    if (described.keyCode != 0) {
      if (focus.keyField) {
        const bool modifier = ModifierBit(vk) != 0;
        if (key.pressed && !modifier) result.keyFieldKey = described;
        if (key.pressed) {
          // Shift then A: Shift's press sets the pending key, A's press clears it and shows A, and
          // Shift's release then matches nothing. Shift alone is still pending at its release and
          // is shown.
          pendingModifier_.reset();
          if (modifier) pendingModifier_ = key.stroke;
        } else if (pendingModifier_ == key.stroke) {
          pendingModifier_.reset();
          result.keyFieldKey = described;
        }
      } else if (recording) {
        recorder_->RecordKey(described.name, described.keyCode, key.pressed);
      }
    }
  }
  if (!focus.keyField) pendingModifier_.reset();
  result.swallowed = focus.dialogActive && (focus.keyField || recording);
  return result;
}

void CaptureHook::NoteChordModifier(const CapturedKey& key) {
  const std::uint8_t bit = ModifierBit(key.stroke.virtualKey);
  // Other keys have bit 0 and leave the mask as it is. Left Ctrl with right Shift gives 0b0110;
  // releasing Shift leaves 0b0100.
  heldModifiers_ = static_cast<std::uint8_t>(key.pressed ? heldModifiers_ | bit : heldModifiers_ & ~bit);
}

}  // namespace korvane
