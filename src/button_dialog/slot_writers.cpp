/*
 * Turns the choices of the button function dialog into slot contents, and keeps its number fields
 * within their limits. The two stores check the choice before the first write, so a refused one
 * leaves the slot as it was. Both rebuild the events with ClearEvents and then AppendEvent, in the
 * order in which they are to be played.
 */
#include "button_dialog/slot_writers.h"

#include <algorithm>

#include "macro/key_codes.h"
#include "macro/macro_record.h"
#include "macro/slot_readers.h"

namespace korvane {
namespace {

// The number a field's text stands for: nothing when it is not a plain decimal number. Digits
// beyond what an int holds saturate, as they are over every range anyway.
std::optional<long long> NumberOf(std::u16string_view text) {
  if (text.empty()) return std::nullopt;
  long long value = 0;
  for (const char16_t c : text) {
    if (c < u'0' || c > u'9') return std::nullopt;
    // Capping at each digit keeps the product at 10,000,009 or less, however long the text is.
    value = std::min<long long>(value * 10 + (c - u'0'), 1'000'000);
  }
  return value;
}

std::u16string DecimalText(int value) {
  std::u16string text;
  for (const char c : std::to_string(value)) text.push_back(static_cast<char16_t>(c));
  return text;
}

}  // namespace

bool StoreComboKey(TButtonSlot& slot, const ComboKeyBoxes& boxes) {
  std::array<bool, 4> chosen{};
  if (!boxes.none) chosen = boxes.modifiers;
  // Taken from `chosen`, so boxes still checked beside "None" do not count.
  const bool anyModifier = std::find(chosen.begin(), chosen.end(), true) != chosen.end();
  if (boxes.keyCode == kKeyCodeNone && !anyModifier) return false;

  if (!boxes.none) {
    // The combo flags are numbered from 1, the boxes from 0.
    for (std::size_t i = 0; i < chosen.size(); ++i) slot.SetComboFlag(i + 1, chosen[i]);
  }
  ClearEvents(slot);
  for (std::size_t i = 0; i < chosen.size(); ++i) {
    if (chosen[i]) AppendEvent(slot, kComboModifierKeyCodes[i], true);
  }
  if (boxes.keyCode != kKeyCodeNone) {
    AppendEvent(slot, boxes.keyCode, true);
    AppendEvent(slot, boxes.keyCode, false);
  }
  // Counts 3 down to 0; the test comes before the decrement, so the unsigned index is never used
  // after wrapping. Ctrl, Alt and A give Ctrl down, Alt down, A down, A up, Alt up, Ctrl up.
  for (std::size_t i = chosen.size(); i-- > 0;) {
    if (chosen[i]) AppendEvent(slot, kComboModifierKeyCodes[i], false);
  }
  return true;
}

std::uint8_t FireKeyTimes(std::u16string_view timesText) {
  const long long value = NumberOf(timesText).value_or(0);
  // "25" gives 20. No lower bound is needed, as NumberOf takes digits only and is never negative.
  return static_cast<std::uint8_t>(std::min<long long>(value, kFireTimesRange.maximum));
}

bool StoreFireKey(TButtonSlot& slot, std::uint8_t keyCode, std::uint8_t times) {
  if (keyCode == kKeyCodeNone) return false;
  slot.RepeatCount = times;
  if (times == 0) {
    slot.SingleKeyCode = keyCode;
    return true;
  }
  slot.SingleKeyCode = kKeyCodeNone;
  ClearEvents(slot);
  // The largest count, 20, makes 40 events, just what a slot holds.
  for (std::uint8_t i = 0; i < times; ++i) {
    AppendEvent(slot, keyCode, true);
    AppendEvent(slot, keyCode, false);
  }
  return true;
}

std::uint8_t MouseFireButtonOfChoice(int choice) {
  switch (choice) {
    case 1:
      return kKeyCodeMouseRight;
    case 2:
      return kKeyCodeMouseMiddle;
    default:
      return kKeyCodeMouseLeft;
  }
}

std::optional<std::u16string> LimitedNumberText(std::u16string_view text, NumberRange range) {
  if (text.empty()) return std::nullopt;
  const long long value = NumberOf(text).value_or(range.minimum);
  const long long limited = std::clamp<long long>(value, range.minimum, range.maximum);
  // Compares numbers, not texts, so "010" may stay. For the range 2 to 255, "1" and "abc" become
  // "2" and "300" becomes "255".
  if (NumberOf(text) == limited) return std::nullopt;
  return DecimalText(static_cast<int>(limited));
}

}  // namespace korvane
