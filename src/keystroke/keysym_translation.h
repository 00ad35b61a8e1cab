#pragma once

#include <cstdint>
#include <optional>

#include "keystroke/key_stroke.h"

namespace korvane {

// The keystroke of an X keysym (the value X11 and Wayland report for a key, with the layout and
// the modifiers already applied) on a full-size keyboard with a US layout: letters and digits in
// either case or shift state, punctuation with its shifted characters, F1..F24, the navigation
// cluster (extended) and the keypad with NumLock off (the same virtual keys, not extended), the
// keypad digits with NumLock on, keypad Enter, both sides of Ctrl, Shift, Alt and Super, Menu,
// Print, Pause, the locks, and the media and browser keys. Nothing for a keysym no such key
// gives.
std::optional<KeyStroke> KeyStrokeOfKeysym(std::uint32_t keysym);

}  // namespace korvane
