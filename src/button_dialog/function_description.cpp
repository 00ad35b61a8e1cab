/*
 * Builds the sentences that tell what a button or a menu entry does, out of the strings of the
 * given list. The words for the function itself go with its category to KindAnd, which puts the
 * kind's name in front. MenuEntryDescription and CurrentFunctionLine both go through
 * FunctionDescription, so a function reads the same in the menu as on the button. Fill puts the
 * parts into translated templates, so each language sets its own word order. No state is kept
 * between calls.
 */
#include "button_dialog/function_description.h"

#include <array>
#include <initializer_list>
#include <string_view>

#include "button_dialog/slot_text.h"
#include "localization/assignment_strings.h"
#include "macro/key_names.h"
#include "macro/slot_readers.h"
#include "profile/function_records.h"

namespace korvane {
namespace {

// The mouse fire key's choices 0, 1, 2.
constexpr std::array<LanguageString, 3> kMouseFireButtons = {
    LanguageString::LeftButton, LanguageString::RightButton, LanguageString::MiddleButton};

// The template with %1, %2 replaced by the parts, in one pass: a part (a macro's name) may hold
// a "%2" of its own.
std::u16string Fill(std::u16string_view text, std::initializer_list<std::u16string_view> parts) {
  std::u16string filled;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // The digit after "%" as an index from 0. A character below '1' gives a negative difference
    // that wraps to a huge value and fails the range test; the last character has no follower and
    // gets parts.size(), which fails it too.
    const std::size_t part =
        i + 1 < text.size() ? static_cast<std::size_t>(text[i + 1] - u'1') : parts.size();
    // With two parts "%2" gives index 1 and is replaced, while "%3" gives 2 and is copied as it
    // stands.
    if (text[i] == u'%' && part < parts.size()) {
      filled += parts.begin()[part];
      ++i;
    } else {
      filled += text[i];
    }
  }
  return filled;
}

// to_string gives only ASCII characters, so widening each char yields valid UTF-16.
std::u16string Number(int value) {
  const std::string digits = std::to_string(value);
  return {digits.begin(), digits.end()};
}

// The name of a kind of function; empty for a category no function has.
std::u16string KindName(FunctionCategory category, const StringList& strings) {
  switch (category) {
    case FunctionCategory::MouseButton:
      return GetAssignmentString(AssignmentString::MouseButtonKind, strings);
    case FunctionCategory::ComboKey:
      return strings.Get(LanguageString::ComboKey);
    case FunctionCategory::KeyboardFire:
      return GetAssignmentString(AssignmentString::KeyboardFireKind, strings);
    case FunctionCategory::Multimedia:
      return strings.Get(LanguageString::Multimedia);
    case FunctionCategory::EditorCommand:
      return strings.Get(LanguageString::Edit);
    case FunctionCategory::WindowsCommand:
      return strings.Get(LanguageString::Windows);
    case FunctionCategory::Macro:
      return strings.Get(LanguageString::Macro);
    case FunctionCategory::MouseFunction:
      return GetAssignmentString(AssignmentString::MouseFunctionKind, strings);
    case FunctionCategory::MouseFire:
      return GetAssignmentString(AssignmentString::MouseFireKind, strings);
  }
  // The category can be a raw slot value cast to the enum, so a value that matches no case ends
  // here.
  return {};
}

// Uses the template only when both halves have text, so that no separator is left beside a gap: a
// macro without a name reads as the kind alone, a function of unknown category as its own name
// alone.
std::u16string KindAnd(FunctionCategory category, std::u16string_view what, const StringList& strings) {
  const std::u16string kind = KindName(category, strings);
  if (kind.empty()) return std::u16string(what);
  if (what.empty()) return kind;
  return Fill(GetAssignmentString(AssignmentString::KindAndFunction, strings), {kind, what});
}

// A fire key's key or button with how often it fires (0: once, as a plain key or click).
std::u16string Fired(std::u16string_view what, int times, const StringList& strings) {
  if (times == 0) return Fill(GetAssignmentString(AssignmentString::PressedOnce, strings), {what});
  // The list holds a view of the temporary that Number returns. It lives until the end of this
  // full expression, by which time Fill has copied it.
  return Fill(GetAssignmentString(AssignmentString::FiredTimes, strings), {what, Number(times)});
}

std::u16string OrNoKey(std::u16string text, const StringList& strings) {
  return text.empty() ? GetAssignmentString(AssignmentString::NoKey, strings) : text;
}

}  // namespace

std::u16string FunctionDescription(const TButtonSlot& slot, const StringList& strings) {
  const auto category = static_cast<FunctionCategory>(slot.Category());
  switch (category) {
    case FunctionCategory::ComboKey:
      return KindAnd(category, OrNoKey(SlotText(slot, ButtonDialogKind::ComboKey, strings), strings),
                     strings);
    case FunctionCategory::KeyboardFire: {
      const FireKeyChoice key = ReadKeyboardFireKey(slot);
      const std::string_view name = KeyCodeName(key.keyCode);
      const std::u16string what = OrNoKey(std::u16string(name.begin(), name.end()), strings);
      return KindAnd(category, Fired(what, key.times, strings), strings);
    }
    case FunctionCategory::MouseFire: {
      const FireKeyChoice button = ReadMouseFireKey(slot);
      // Only the button's name, without the click suffix that SlotText adds; Fired tells how it is
      // pressed. at() throws for an index beyond the three entries.
      const std::u16string what = strings.Get(kMouseFireButtons.at(MouseFireChoiceOf(button.keyCode)));
      return KindAnd(category, Fired(what, button.times, strings), strings);
    }
    case FunctionCategory::Macro:
      return KindAnd(category, MacroNameOf(slot), strings);
    default:
      // A function of the other categories is named by one language string. An unknown category
      // comes here too and shows that string without a kind.
      return KindAnd(category, strings.At(slot.FunctionId), strings);
  }
}

std::u16string MenuEntryDescription(std::size_t record, const StringList& strings) {
  if (record >= kFunctionRecordCount) return {};
  return FunctionDescription(FunctionRecordSlot(record), strings);
}

std::u16string DialogEntryDescription(ButtonDialogKind kind, const StringList& strings) {
  struct Entry {
    FunctionCategory category;
    AssignmentString text;
  };
  // Indexed by the numeric value of ButtonDialogKind, so the rows must keep the order of that
  // enum. Both macro dialogs have the same category and differ only in the text.
  static constexpr std::array<Entry, 5> kEntries = {{
      {FunctionCategory::ComboKey, AssignmentString::ComboKeyEntry},          // ComboKey
      {FunctionCategory::MouseFire, AssignmentString::MouseFireEntry},        // MouseFireKey
      {FunctionCategory::KeyboardFire, AssignmentString::KeyboardFireEntry},  // KeyboardFireKey
      {FunctionCategory::Macro, AssignmentString::MacroManagerEntry},         // MacroManager
      {FunctionCategory::Macro, AssignmentString::MacroSelectEntry},          // MacroSelect
  }};
  const Entry& entry = kEntries.at(static_cast<std::size_t>(kind));
  return KindAnd(entry.category, GetAssignmentString(entry.text, strings), strings);
}

// The category that picks the text also gives the kind, so a sub-menu opens with the same kind
// name as the functions described under it.
std::u16string SubmenuDescription(FunctionCategory category, const StringList& strings) {
  switch (category) {
    case FunctionCategory::Multimedia:
      return KindAnd(category, GetAssignmentString(AssignmentString::MultimediaMenu, strings), strings);
    case FunctionCategory::EditorCommand:
      return KindAnd(category, GetAssignmentString(AssignmentString::EditorMenu, strings), strings);
    case FunctionCategory::WindowsCommand:
      return KindAnd(category, GetAssignmentString(AssignmentString::WindowsMenu, strings), strings);
    default:
      return {};
  }
}

// The finished description goes in as one part and is not scanned again: a macro named "A%1" keeps
// its "%1" through both this template and the one in KindAnd.
std::u16string CurrentFunctionLine(const TButtonSlot& slot, const StringList& strings) {
  return Fill(GetAssignmentString(AssignmentString::NowOnButton, strings),
              {FunctionDescription(slot, strings)});
}

}  // namespace korvane
