#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "localization/localization.h"

namespace korvane {

// The texts of assigning functions to the mouse's buttons that the 140 language strings do not
// have, in their three languages: a table of its own beside the 140 rows, which stay as they are.
// The comment gives the English text; %1 and %2 stand for the parts filled in.
enum class AssignmentString : std::uint8_t {
  ClearKey = 0,            // "Clear the key"
  MouseButtonKind = 1,     // "Mouse button"
  KeyboardFireKind = 2,    // "Keyboard fire key"
  MouseFireKind = 3,       // "Mouse fire key"
  MouseFunctionKind = 4,   // "Mouse function"
  KindAndFunction = 5,     // "%1: %2"
  FiredTimes = 6,          // "%1, fired %2 times"
  PressedOnce = 7,         // "%1, pressed once (no repeat)"
  NoKey = 8,               // "no key"
  ComboKeyEntry = 9,       // "a key pressed together with Ctrl, Shift, Alt or Win"
  KeyboardFireEntry = 10,  // "a key pressed once or fired up to 20 times"
  MouseFireEntry = 11,     // "a mouse button clicked once or fired up to 20 times"
  MacroManagerEntry = 12,  // "record, edit and choose this button's macro"
  MacroSelectEntry = 13,   // "one of the recorded macros"
  EditorMenu = 14,         // "editor commands sent as keys"
  MultimediaMenu = 15,     // "media player and volume keys"
  WindowsMenu = 16,        // "desktop and window commands"
  NowOnButton = 17,        // "This button now: %1"
  KeyFieldHint = 18,       // "Press the key to assign: every key counts, Tab and Esc too. ..."
};
// Every row of the tables, in order, for the tests that look at all of them.
constexpr AssignmentString kAssignmentStrings[] = {
    AssignmentString::ClearKey,
    AssignmentString::MouseButtonKind,
    AssignmentString::KeyboardFireKind,
    AssignmentString::MouseFireKind,
    AssignmentString::MouseFunctionKind,
    AssignmentString::KindAndFunction,
    AssignmentString::FiredTimes,
    AssignmentString::PressedOnce,
    AssignmentString::NoKey,
    AssignmentString::ComboKeyEntry,
    AssignmentString::KeyboardFireEntry,
    AssignmentString::MouseFireEntry,
    AssignmentString::MacroManagerEntry,
    AssignmentString::MacroSelectEntry,
    AssignmentString::EditorMenu,
    AssignmentString::MultimediaMenu,
    AssignmentString::WindowsMenu,
    AssignmentString::NowOnButton,
    AssignmentString::KeyFieldHint,
};
constexpr std::size_t kAssignmentStringCount = 19;

// The text in the language of strings (the one-argument form: the current list); empty before a
// list is chosen, as the language strings are.
std::u16string GetAssignmentString(AssignmentString text, const StringList& strings);
std::u16string GetAssignmentString(AssignmentString text);

}  // namespace korvane
