#pragma once

#include <cstdint>
#include <string_view>

#include "keystroke/key_repeat_filter.h"

namespace korvane {

// Flag bits of a keystroke as the capture hook sees them.
constexpr std::uint32_t kKeyFlagExtended = 0x01;
constexpr std::uint32_t kKeyFlagUp = 0x80;

constexpr std::uint32_t KeyFlags(bool extended, bool release) {
  return (extended ? kKeyFlagExtended : 0) | (release ? kKeyFlagUp : 0);
}

// The platform side of the hook: starts or stops handing the dialog's keystrokes to
// CaptureHook::HandleCapturedKey.
class KeyboardHookSwitch {
 public:
  virtual ~KeyboardHookSwitch() = default;
  virtual void SetKeyHook(bool on) = 0;
};

// Where captured keys go: the key field of a dialog, or the macro being recorded.
class CaptureTarget {
 public:
  virtual ~CaptureTarget() = default;
  // The dialog is the program's active window.
  virtual bool DialogActive() const = 0;
  // The key field is shown and has the focus.
  virtual bool KeyFieldCapturing() const { return false; }
  // A key pressed while the key field captures.
  virtual void ShowCapturedKey(std::string_view /*name*/, std::uint8_t /*keyCode*/) {}
  virtual bool Recording() const { return false; }
  // A keystroke to record (a press or a release).
  virtual void RecordKey(std::string_view /*name*/, std::uint8_t /*keyCode*/, bool /*press*/) {}
};

// The keyboard hook of the dialogs: whether it is on, whether the open dialog wants it (kept
// while the application is inactive), and the routing and repeat filtering of keystrokes. The
// hook exists only while the application is active.
class CaptureHook {
 public:
  explicit CaptureHook(KeyboardHookSwitch& platform) : platform_(platform) {}

  // Who gets the keys; none drops them. Not owned.
  void SetTarget(CaptureTarget* target) { target_ = target; }

  bool HookOn() const { return hookOn_; }
  bool CaptureWish() const { return captureWish_; }

  void SetKeyboardHook(bool on);
  // Forgets the last key; with `remember` the wish follows `on`.
  void SetCaptureHook(bool on, bool remember);
  void ApplicationActivated() { SetCaptureHook(captureWish_, false); }
  void ApplicationDeactivated() { SetCaptureHook(false, false); }

  // One keystroke: the Windows virtual key and the flag bits above. True when it is to be
  // swallowed (it was meant for the active dialog's key field or for the recording).
  bool HandleCapturedKey(unsigned virtualKey, std::uint32_t flags);
  bool HandleCapturedKey(const CapturedKey& key);

 private:
  KeyboardHookSwitch& platform_;
  CaptureTarget* target_ = nullptr;
  bool hookOn_ = false;
  bool captureWish_ = false;
  KeyRepeatFilter repeats_;
};

}  // namespace korvane
