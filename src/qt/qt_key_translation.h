#pragma once

#include <QKeyEvent>
#include <optional>

#include "keystroke/key_stroke.h"

namespace korvane {

// The keystroke of a Qt key event. On X11 and Wayland the event's native virtual key is the
// keysym, which tells left from right modifiers and the keypad with NumLock off from the
// navigation keys: KeyStrokeOfKeysym. Where it is 0 (the offscreen platform of the tests,
// synthetic events) or not a keysym (other platforms), the Qt key and the keypad modifier are
// mapped instead: modifiers then count as the left-hand key.
std::optional<KeyStroke> KeyStrokeOfKeyEvent(const QKeyEvent& event);

// The Qt key fallback on its own.
std::optional<KeyStroke> KeyStrokeOfQtKey(int key, Qt::KeyboardModifiers modifiers);

}  // namespace korvane
