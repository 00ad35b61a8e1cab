/*
 * Turns a Qt key event into a Windows-style virtual key code plus an extended flag.
 * KeyStrokeOfKeyEvent picks one of two routes: the native keysym where the platform supplies one,
 * otherwise KeyStrokeOfQtKey. That fallback computes digits, letters and function keys by offset
 * and looks up the rest in two constant tables, the keypad's before the general one. An empty
 * result means the key has no known keystroke. Nothing is stored between calls.
 */
#include "qt/qt_key_translation.h"

#include <QGuiApplication>

#include "keystroke/keysym_translation.h"

namespace korvane {
namespace {

// One row of the lookup tables. Several Qt keys may share a virtual key, as Key_Minus and
// Key_Underscore share 0xBD, but a Qt key should appear once per table because Find stops at its
// first match.
struct QtKeyEntry {
  int key;
  std::uint8_t virtualKey;
  bool extended;
};

// Readable values for the extended column. kMainBlock only says that the flag is clear: the keypad
// rows use it too, while navigation keys in kMainKeys are kExtended.
constexpr bool kExtended = true;
constexpr bool kMainBlock = false;

// Keys of the main block, the navigation cluster and the media row. Shifted characters are listed
// with their key, as Windows reports the key that was struck.
constexpr QtKeyEntry kMainKeys[] = {
    {Qt::Key_Space, 0x20, kMainBlock},
    {Qt::Key_Exclam, 0x31, kMainBlock},
    {Qt::Key_At, 0x32, kMainBlock},
    {Qt::Key_NumberSign, 0x33, kMainBlock},
    {Qt::Key_Dollar, 0x34, kMainBlock},
    {Qt::Key_Percent, 0x35, kMainBlock},
    {Qt::Key_AsciiCircum, 0x36, kMainBlock},
    {Qt::Key_Ampersand, 0x37, kMainBlock},
    {Qt::Key_Asterisk, 0x38, kMainBlock},
    {Qt::Key_ParenLeft, 0x39, kMainBlock},
    {Qt::Key_ParenRight, 0x30, kMainBlock},
    {Qt::Key_QuoteLeft, 0xC0, kMainBlock},
    {Qt::Key_AsciiTilde, 0xC0, kMainBlock},
    {Qt::Key_Minus, 0xBD, kMainBlock},
    {Qt::Key_Underscore, 0xBD, kMainBlock},
    {Qt::Key_Equal, 0xBB, kMainBlock},
    {Qt::Key_Plus, 0xBB, kMainBlock},
    {Qt::Key_BracketLeft, 0xDB, kMainBlock},
    {Qt::Key_BraceLeft, 0xDB, kMainBlock},
    {Qt::Key_BracketRight, 0xDD, kMainBlock},
    {Qt::Key_BraceRight, 0xDD, kMainBlock},
    {Qt::Key_Backslash, 0xDC, kMainBlock},
    {Qt::Key_Bar, 0xDC, kMainBlock},
    {Qt::Key_Semicolon, 0xBA, kMainBlock},
    {Qt::Key_Colon, 0xBA, kMainBlock},
    {Qt::Key_Apostrophe, 0xDE, kMainBlock},
    {Qt::Key_QuoteDbl, 0xDE, kMainBlock},
    {Qt::Key_Comma, 0xBC, kMainBlock},
    {Qt::Key_Less, 0xBC, kMainBlock},
    {Qt::Key_Period, 0xBE, kMainBlock},
    {Qt::Key_Greater, 0xBE, kMainBlock},
    {Qt::Key_Slash, 0xBF, kMainBlock},
    {Qt::Key_Question, 0xBF, kMainBlock},
    {Qt::Key_Escape, 0x1B, kMainBlock},
    {Qt::Key_Tab, 0x09, kMainBlock},
    {Qt::Key_Backtab, 0x09, kMainBlock},
    {Qt::Key_Backspace, 0x08, kMainBlock},
    {Qt::Key_Return, 0x0D, kMainBlock},
    {Qt::Key_Enter, 0x0D, kExtended},  // Qt's name for the keypad Enter
    {Qt::Key_Insert, 0x2D, kExtended},
    {Qt::Key_Delete, 0x2E, kExtended},
    {Qt::Key_Pause, 0x13, kMainBlock},
    {Qt::Key_Print, 0x2C, kExtended},
    {Qt::Key_SysReq, 0x2C, kExtended},
    {Qt::Key_Home, 0x24, kExtended},
    {Qt::Key_End, 0x23, kExtended},
    {Qt::Key_Left, 0x25, kExtended},
    {Qt::Key_Up, 0x26, kExtended},
    {Qt::Key_Right, 0x27, kExtended},
    {Qt::Key_Down, 0x28, kExtended},
    {Qt::Key_PageUp, 0x21, kExtended},
    {Qt::Key_PageDown, 0x22, kExtended},
    {Qt::Key_Clear, 0x0C, kMainBlock},
    {Qt::Key_Shift, 0xA0, kMainBlock},
    {Qt::Key_Control, 0xA2, kMainBlock},
    {Qt::Key_Alt, 0xA4, kMainBlock},
    {Qt::Key_AltGr, 0xA5, kExtended},
    {Qt::Key_Meta, 0x5B, kExtended},  // Qt's name for Super on X11
    {Qt::Key_Super_L, 0x5B, kExtended},
    {Qt::Key_Super_R, 0x5C, kExtended},
    {Qt::Key_Menu, 0x5D, kExtended},
    {Qt::Key_CapsLock, 0x14, kMainBlock},
    {Qt::Key_NumLock, 0x90, kExtended},
    {Qt::Key_ScrollLock, 0x91, kMainBlock},
    {Qt::Key_VolumeDown, 0xAE, kExtended},
    {Qt::Key_VolumeMute, 0xAD, kExtended},
    {Qt::Key_VolumeUp, 0xAF, kExtended},
    {Qt::Key_MediaPlay, 0xB3, kExtended},
    {Qt::Key_MediaPause, 0xB3, kExtended},
    {Qt::Key_MediaTogglePlayPause, 0xB3, kExtended},
    {Qt::Key_MediaStop, 0xB2, kExtended},
    {Qt::Key_MediaPrevious, 0xB1, kExtended},
    {Qt::Key_MediaNext, 0xB0, kExtended},
    {Qt::Key_LaunchMedia, 0xB5, kExtended},
    {Qt::Key_Tools, 0xB5, kExtended},
    {Qt::Key_LaunchMail, 0xB4, kExtended},
    {Qt::Key_Calculator, 0xB7, kExtended},
    {Qt::Key_Launch0, 0xB6, kExtended},  // Qt's name for the "My Computer" key
    {Qt::Key_Explorer, 0xB6, kExtended},
    {Qt::Key_HomePage, 0xAC, kExtended},
    {Qt::Key_Search, 0xAA, kExtended},
    {Qt::Key_Back, 0xA6, kExtended},
    {Qt::Key_Forward, 0xA7, kExtended},
    {Qt::Key_Stop, 0xA9, kExtended},
    {Qt::Key_Refresh, 0xA8, kExtended},
    {Qt::Key_Favorites, 0xAB, kExtended},
    {Qt::Key_Sleep, 0x5F, kExtended},
};

// Keys of the keypad, told by the keypad modifier. With NumLock off the keypad reports the
// navigation keys, which Windows gives as the same virtual keys without the extended flag.
constexpr QtKeyEntry kKeypadKeys[] = {
    {Qt::Key_Asterisk, 0x6A, kMainBlock}, {Qt::Key_Plus, 0x6B, kMainBlock},
    {Qt::Key_Minus, 0x6D, kMainBlock},    {Qt::Key_Period, 0x6E, kMainBlock},
    {Qt::Key_Comma, 0x6E, kMainBlock},    {Qt::Key_Slash, 0x6F, kExtended},
    {Qt::Key_Enter, 0x0D, kExtended},     {Qt::Key_Return, 0x0D, kExtended},
    {Qt::Key_Insert, 0x2D, kMainBlock},   {Qt::Key_Delete, 0x2E, kMainBlock},
    {Qt::Key_Home, 0x24, kMainBlock},     {Qt::Key_End, 0x23, kMainBlock},
    {Qt::Key_Left, 0x25, kMainBlock},     {Qt::Key_Up, 0x26, kMainBlock},
    {Qt::Key_Right, 0x27, kMainBlock},    {Qt::Key_Down, 0x28, kMainBlock},
    {Qt::Key_PageUp, 0x21, kMainBlock},   {Qt::Key_PageDown, 0x22, kMainBlock},
    {Qt::Key_Clear, 0x0C, kMainBlock},
};

// Scans the table from the top; the auto parameter lets one function take both arrays, whose
// lengths differ.
std::optional<KeyStroke> Find(const auto& table, int key) {
  for (const QtKeyEntry& entry : table) {
    if (entry.key == key) return KeyStroke{entry.virtualKey, entry.extended};
  }
  return std::nullopt;
}

// The platforms whose native virtual key is an X keysym.
bool NativeKeyIsKeysym() {
  const QString platform = QGuiApplication::platformName();
  // Wayland is matched by prefix, since its plugin names can carry a suffix such as "wayland-egl".
  // The offscreen platform matches neither test.
  return platform == QLatin1String("xcb") || platform.startsWith(QLatin1String("wayland"));
}

}  // namespace

std::optional<KeyStroke> KeyStrokeOfQtKey(int key, Qt::KeyboardModifiers modifiers) {
  const bool keypad = modifiers.testFlag(Qt::KeypadModifier);
  // The ranges come before the tables, which hold no rows for digits, letters or F1 to F24. Key_5
  // becomes 0x35, or 0x65 with the keypad modifier.
  if (key >= Qt::Key_0 && key <= Qt::Key_9) {
    const unsigned digit = static_cast<unsigned>(key - Qt::Key_0);
    return KeyStroke{(keypad ? 0x60u : 0x30u) + digit, false};
  }
  // Letters ignore the modifiers: Key_C gives 0x43 with or without Shift.
  if (key >= Qt::Key_A && key <= Qt::Key_Z)
    return KeyStroke{0x41u + static_cast<unsigned>(key - Qt::Key_A), false};
  // Key_F5 gives 0x74, and the last of the range, Key_F24, gives 0x87.
  if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
    return KeyStroke{0x70u + static_cast<unsigned>(key - Qt::Key_F1), false};
  // Must run before the general lookup, because many keys are in both tables with different
  // results: Key_Plus is 0x6B here and 0xBB there, and Key_Home keeps 0x24 but loses the extended
  // flag. A keypad key without a row here, such as Key_Equal, falls through to the general table.
  if (keypad) {
    if (auto stroke = Find(kKeypadKeys, key)) return stroke;
  }
  // Keys without a row, such as Key_F25, end here with an empty result.
  return Find(kMainKeys, key);
}

std::optional<KeyStroke> KeyStrokeOfKeyEvent(const QKeyEvent& event) {
  // Both conditions are needed: a nonzero native key on another platform is not a keysym and would
  // be misread as one.
  if (event.nativeVirtualKey() != 0 && NativeKeyIsKeysym()) {
    // This answer is final: if it is empty, the Qt key is not tried.
    return KeyStrokeOfKeysym(event.nativeVirtualKey());
  }
  return KeyStrokeOfQtKey(event.key(), event.modifiers());
}

}  // namespace korvane
