/*
 * Gives the short text of an assignment for the button page. ButtonFunctionText picks the dialog
 * kind from the slot's category and leaves the reading to SlotText, or takes the language string
 * of FunctionId when no dialog composes the function. Key and modifier names are the same in every
 * language; the mouse button texts come from the string list.
 */
#include "button_dialog/slot_text.h"

#include <array>
#include <string_view>

#include "macro/key_names.h"
#include "macro/slot_readers.h"

namespace korvane {
namespace {

// The mouse fire key's choices 0, 1, 2.
constexpr std::array<LanguageString, 3> kMouseFireChoices = {
    LanguageString::LeftButton, LanguageString::RightButton, LanguageString::MiddleButton};

// The combo-key text names the modifiers so, whatever the language.
constexpr std::array<std::u16string_view, 4> kModifierNames = {u"Ctrl", u"Shift", u"Alt", u"Win"};

// Widens char by char, which is right for ASCII only; other bytes would not be decoded.
std::u16string Ascii(std::string_view text) {
  return std::u16string(text.begin(), text.end());
}

std::u16string ComboKeyText(const TButtonSlot& slot) {
  const ComboKeyChoice choice = ReadComboKey(slot);
  std::u16string text;
  // Puts "+" only between parts, and an empty name adds nothing, so none is left at either end.
  // Ctrl, Alt and key A give "Ctrl", "Ctrl+Alt", then "Ctrl+Alt+A".
  auto add = [&text](std::u16string_view part) {
    if (part.empty()) return;
    if (!text.empty()) text += u'+';
    text += part;
  };
  for (std::size_t m = 0; m < kModifierNames.size(); ++m) {
    // The names must stand in the order of choice.modifiers, as one index serves both.
    if (choice.modifiers[m]) add(kModifierNames[m]);
  }
  if (choice.keyCode != 0) add(Ascii(KeyCodeName(choice.keyCode)));
  return text;
}

}  // namespace

// Reads the slot as `kind` says without looking at its category, so the caller must pass the kind
// that fits.
std::u16string SlotText(const TButtonSlot& slot, ButtonDialogKind kind, const StringList& strings) {
  switch (kind) {
    case ButtonDialogKind::MacroSelect:
    case ButtonDialogKind::MacroManager:
      return MacroNameOf(slot);
    case ButtonDialogKind::MouseFireKey: {
      const auto choice = MouseFireChoiceOf(ReadMouseFireKey(slot).keyCode);
      return strings.Get(kMouseFireChoices.at(choice)) + strings.Get(LanguageString::ClickSuffix);
    }
    case ButtonDialogKind::KeyboardFireKey:
      return Ascii(KeyCodeName(ReadKeyboardFireKey(slot).keyCode));
    case ButtonDialogKind::ComboKey:
      return ComboKeyText(slot);
  }
  return {};
}

std::u16string SlotText(const TButtonSlot& slot, ButtonDialogKind kind) {
  return SlotText(slot, kind, CurrentStringList());
}

std::u16string ButtonFunctionText(const TButtonSlot& slot, const StringList& strings) {
  switch (static_cast<FunctionCategory>(slot.Category())) {
    case FunctionCategory::ComboKey:
      return SlotText(slot, ButtonDialogKind::ComboKey, strings);
    case FunctionCategory::KeyboardFire:
      return SlotText(slot, ButtonDialogKind::KeyboardFireKey, strings);
    case FunctionCategory::Macro:
      // Either macro kind would do here, as SlotText treats them alike.
      return SlotText(slot, ButtonDialogKind::MacroSelect, strings);
    case FunctionCategory::MouseFire:
      return SlotText(slot, ButtonDialogKind::MouseFireKey, strings);
    default:
      return strings.At(slot.FunctionId);
  }
}

}  // namespace korvane
