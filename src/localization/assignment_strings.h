#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "localization/localization.h"

namespace korvane {

// The texts of assigning functions to the mouse's buttons that the 140 language strings do not
// have, in their three languages: a table of its own beside the 140 rows, which stay as they are.
// The comment gives the English text.
enum class AssignmentString : std::uint8_t {
  ClearKey = 0,  // "Clear the key"
};
// Every row of the tables, in order, for the tests that look at all of them.
constexpr AssignmentString kAssignmentStrings[] = {AssignmentString::ClearKey};
constexpr std::size_t kAssignmentStringCount = 1;

// The text in the language of strings (the one-argument form: the current list); empty before a
// list is chosen, as the language strings are.
std::u16string GetAssignmentString(AssignmentString text, const StringList& strings);
std::u16string GetAssignmentString(AssignmentString text);

}  // namespace korvane
