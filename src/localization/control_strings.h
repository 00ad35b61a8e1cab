#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace korvane {

// Names of controls that show no text of their own, for screen readers, in the three languages of
// the language strings (a table of its own beside the 140 rows). The comment gives the English.
enum class ControlString : std::uint8_t {
  Minimize = 0,     // "Minimize"
  Close = 1,        // "Close"
  Website = 2,      // "Website"
  Help = 3,         // "Help"
  MoveUp = 4,       // "Move up"
  MoveDown = 5,     // "Move down"
  SteadyLight = 6,  // "Steady light"
  NoModifier = 7,   // "No modifier key"
};
// Every row of the tables, in order, for the tests that look at all of them.
constexpr ControlString kControlStrings[] = {
    ControlString::Minimize, ControlString::Close,    ControlString::Website,     ControlString::Help,
    ControlString::MoveUp,   ControlString::MoveDown, ControlString::SteadyLight, ControlString::NoModifier};
constexpr std::size_t kControlStringCount = 8;

// The text in the current string list's language; empty before a list is chosen, as the language
// strings are.
std::u16string GetControlString(ControlString text);

}  // namespace korvane
