#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "profile/button_slot.h"

namespace korvane {

// What the button function dialog writes into its working slot when OK is pressed, apart from
// its controls. Each store returns false when nothing valid was chosen; the dialog then closes as
// if cancelled.

// Combo key: the captured key (0: none) and the five boxes as the dialog shows them.
struct ComboKeyBoxes {
  std::uint8_t keyCode = 0;
  bool none = false;
  std::array<bool, 4> modifiers{};  // Ctrl, Shift, Alt, Win
};

// Unless "None" is checked, the modifier flags of the slot follow the boxes. The events become
// a press of each chosen modifier (Ctrl, Shift, Alt, Win, always the left-hand key), a press and a
// release of the key, and the modifiers' releases in reverse order. False, and the slot
// untouched, when neither a key nor a modifier is chosen.
bool StoreComboKey(TButtonSlot& slot, const ComboKeyBoxes& boxes);

// Fire keys: the times value of the "times" field as the slot stores it, 0 to 20 (0 for a text
// that is not a number).
std::uint8_t FireKeyTimes(std::u16string_view timesText);

// RepeatCount := times. Times 0: the key is the slot's single key and the events stay as they
// were. Otherwise the events are `times` presses and releases of the key and the single key is 0.
// False, and the slot untouched, for key code 0.
bool StoreFireKey(TButtonSlot& slot, std::uint8_t keyCode, std::uint8_t times);

// The button of a mouse fire key for the entry chosen in the "LB"/"RB"/"MB" menu (left for any
// other entry).
std::uint8_t MouseFireButtonOfChoice(int choice);

// The limits of the dialog's number fields while typing.
struct NumberRange {
  int minimum;
  int maximum;
};
inline constexpr NumberRange kSpeedRange{2, 255};
inline constexpr NumberRange kFireTimesRange{0, 20};
inline constexpr NumberRange kMacroTimesRange{1, 255};

// The text a number field must show instead of `text`, or nothing when it may stay: a text that
// is not a number counts as the minimum, a number outside the range becomes its nearest limit.
// An empty field stays empty.
std::optional<std::u16string> LimitedNumberText(std::u16string_view text, NumberRange range);

}  // namespace korvane
