#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace korvane {

// The texts of the low-battery notice, in the three languages of the language strings: a table
// of its own beside the 140 rows, which stay as they are. The comment gives the English text; %1
// is filled in by the caller.
enum class BatteryString : std::uint8_t {
  BatteryNotices = 0,  // "Battery notices"
  LowTitle = 1,        // "Mouse battery low"
  LowText = 2,         // "The battery is at %1%. Please charge the mouse."
};
// Every row of the tables, in order, for the tests that look at all of them.
constexpr BatteryString kBatteryStrings[] = {BatteryString::BatteryNotices, BatteryString::LowTitle,
                                             BatteryString::LowText};
constexpr std::size_t kBatteryStringCount = 3;

// The text in the current string list's language; empty before a list is chosen, as the language
// strings are.
std::u16string GetBatteryString(BatteryString text);

}  // namespace korvane
