#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "profile/button_slot.h"

namespace korvane {

// How the button function dialog reads a slot back, shared by the dialog and by SlotText.
// Every reader stays within the 40 stored events whatever EventCount claims.

// Combo key: the modifiers in the order Ctrl, Shift, Alt, Win as they are stored on the left side.
constexpr std::array<std::uint8_t, 4> kComboModifierKeyCodes = {127, 129, 131, 133};

struct ComboKeyChoice {
  bool none = false;                // the "None" box: no modifiers, the key alone
  std::array<bool, 4> modifiers{};  // Ctrl, Shift, Alt, Win (all false when `none`)
  std::uint8_t keyCode = 0;         // 0: only modifiers were stored
};
ComboKeyChoice ReadComboKey(const TButtonSlot& slot);

// Fire keys: the key or button, and the times value the dialog shows.
struct FireKeyChoice {
  std::uint8_t keyCode = 0;
  std::uint8_t times = 0;
};
// Keyboard fire key: SingleKeyCode when set (times 0), else the first event's key.
FireKeyChoice ReadKeyboardFireKey(const TButtonSlot& slot);
// Mouse fire key: SingleKeyCode when set (times 0), else the first event's button, else left.
FireKeyChoice ReadMouseFireKey(const TButtonSlot& slot);
// The entry of the "LB"/"RB"/"MB" choice for a button code: 1 right, 2 middle, 0 anything else.
std::size_t MouseFireChoiceOf(std::uint8_t keyCode);

// The macro name of a slot, at most 15 characters: the last character position counts as the
// terminator even when the slot does not hold one there.
std::u16string MacroNameOf(const TButtonSlot& slot);

}  // namespace korvane
