#pragma once

#include <cstdint>

namespace korvane {

// A keystroke as the key name table knows it: the Windows virtual-key code and the extended-key
// flag, which tells the dedicated navigation keys, the keypad Enter, the right-hand modifiers and
// the media keys from their look-alikes on the main block and the keypad.
struct KeyStroke {
  unsigned virtualKey = 0;
  bool extended = false;
  friend bool operator==(const KeyStroke&, const KeyStroke&) = default;
};

// One press or release delivered by the key capture.
struct CapturedKey {
  KeyStroke stroke;
  bool pressed = false;
  friend bool operator==(const CapturedKey&, const CapturedKey&) = default;
};

}  // namespace korvane
