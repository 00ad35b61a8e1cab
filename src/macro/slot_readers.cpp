#include "macro/slot_readers.h"

#include "macro/key_codes.h"

namespace korvane {

ComboKeyChoice ReadComboKey(const TButtonSlot& slot) {
  constexpr std::size_t kNoneBox = 0;
  ComboKeyChoice choice;
  choice.none = slot.ComboFlag(kNoneBox);
  std::size_t chosen = 0;
  if (!choice.none) {
    for (std::size_t m = 0; m < choice.modifiers.size(); ++m) {
      choice.modifiers[m] = slot.ComboFlag(m + 1);
      if (choice.modifiers[m]) ++chosen;
    }
  }
  // The events are the modifier presses, the key's press and release, the modifier releases:
  // the key follows the modifiers unless only the modifiers were stored.
  const std::size_t events = slot.UsableEventCount();
  const bool onlyModifiers = !choice.none && 2 * chosen == slot.EventCount;
  if (!onlyModifiers && chosen < events) choice.keyCode = slot.EventCodes[chosen];
  return choice;
}

FireKeyChoice ReadKeyboardFireKey(const TButtonSlot& slot) {
  if (slot.SingleKeyCode != kKeyCodeNone) return {slot.SingleKeyCode, 0};
  if (slot.UsableEventCount() == 0) return {kKeyCodeNone, slot.RepeatCount};
  return {slot.EventCodes[0], slot.RepeatCount};
}

FireKeyChoice ReadMouseFireKey(const TButtonSlot& slot) {
  if (slot.SingleKeyCode != kKeyCodeNone) return {slot.SingleKeyCode, 0};
  if (slot.UsableEventCount() == 0) return {kKeyCodeMouseLeft, 0};
  return {slot.EventCodes[0], slot.RepeatCount};
}

std::size_t MouseFireChoiceOf(std::uint8_t keyCode) {
  switch (keyCode) {
    case kKeyCodeMouseRight:
      return 1;
    case kKeyCodeMouseMiddle:
      return 2;
    default:
      return 0;
  }
}

std::u16string MacroNameOf(const TButtonSlot& slot) {
  TButtonSlot copy = slot;
  auto& raw = copy.MacroName.Raw();
  raw[raw.size() - 2] = 0;
  raw[raw.size() - 1] = 0;
  return copy.Name();
}

}  // namespace korvane
