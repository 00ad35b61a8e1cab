#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "keystroke/key_stroke.h"

namespace korvane {

// How the window system repeats a held key.
enum class RepeatForm {
  // As presses of a key that is already down: X11 with detectable auto-repeat (XKB), Windows,
  // and the platforms that repeat in the client.
  RepeatedPresses,
  // As a release and a press of the key with the same time stamp: plain X11 without XKB.
  ReleasePressPairs,
};

// Takes the auto-repeat out of a window's key events by knowing which keys are down: a press of
// a key already down is a repeat, and with release-press pairs a release waits for the next key
// event to tell whether it began a repeat. A held key thus gives one press and one release,
// however late the events arrive, whether or not the platform marked them as repeats. Keys
// without a virtual key are passed on as they come.
class HeldKeyFilter {
 public:
  explicit HeldKeyFilter(RepeatForm form) : form_(form) {}

  RepeatForm Form() const { return form_; }

  // One key event of the window, in order, with its time stamp (milliseconds of the window
  // system): the keystrokes that pass, in order (a release held back before may come first).
  std::vector<CapturedKey> Take(const CapturedKey& key, std::uint64_t time);
  // A release held back until the next key event shows whether a press pairs with it.
  bool HoldsRelease() const { return held_.has_value(); }
  // The held release, when no press came to pair with it in time.
  std::optional<CapturedKey> ReleaseHeld();
  // The window lost the keyboard: the releases of the keys down now go to another window, so no
  // key counts as down any more. A held release is dropped with them.
  void Forget();

  bool IsDown(const KeyStroke& stroke) const;

 private:
  struct HeldRelease {
    CapturedKey key;
    std::uint64_t time;
  };

  void SetUp(const KeyStroke& stroke);

  RepeatForm form_;
  std::vector<KeyStroke> down_;
  std::optional<HeldRelease> held_;
};

}  // namespace korvane
