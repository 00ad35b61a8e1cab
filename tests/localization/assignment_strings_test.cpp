/*
 * Checks the table of assignment texts in English and both Chinese lists: rows in enum order, no
 * empty text, no Chinese text equal to the English one, and matching placeholders. These checks
 * hand a StringList to GetAssignmentString, so they don't depend on the current list. The last
 * test does: it uses the one-argument form after SelectLanguageList, and leaves English selected.
 */
#include "localization/assignment_strings.h"

#include <gtest/gtest.h>

namespace korvane {
namespace {

TEST(AssignmentStrings, EveryRowHasItsTextInEachLanguage) {
  // Compared at compile time, so the loop below can't run past the end of the table.
  static_assert(std::size(kAssignmentStrings) == kAssignmentStringCount);
  for (std::size_t row = 0; row < kAssignmentStringCount; ++row)
    EXPECT_EQ(static_cast<std::size_t>(kAssignmentStrings[row]), row);
  const StringList english(LanguageList::English);
  for (const AssignmentString text : kAssignmentStrings) {
    const std::u16string inEnglish = GetAssignmentString(text, english);
    EXPECT_FALSE(inEnglish.empty()) << static_cast<int>(text);
    for (const LanguageList list : {LanguageList::SimplifiedChinese, LanguageList::TraditionalChinese}) {
      const std::u16string translated = GetAssignmentString(text, StringList(list));
      EXPECT_FALSE(translated.empty()) << static_cast<int>(text) << " in list " << static_cast<int>(list);
      // Catches a row left in English; a term spelled alike in both languages would fail too.
      EXPECT_NE(translated, inEnglish) << static_cast<int>(text) << " in list " << static_cast<int>(list);
    }
  }
}

// A text with parts filled in has the same parts in every language.
TEST(AssignmentStrings, EachLanguageHasTheSamePlaceholders) {
  const auto marks = [](const std::u16string& text) {
    // Looks only at whether each mark occurs, not at how often or in what order.
    return std::pair{text.find(u"%1") != std::u16string::npos, text.find(u"%2") != std::u16string::npos};
  };
  for (const AssignmentString text : kAssignmentStrings) {
    const auto english = marks(GetAssignmentString(text, StringList(LanguageList::English)));
    for (const LanguageList list : {LanguageList::SimplifiedChinese, LanguageList::TraditionalChinese})
      EXPECT_EQ(marks(GetAssignmentString(text, StringList(list))), english)
          << static_cast<int>(text) << " in list " << static_cast<int>(list);
  }
}

// The one-argument form follows the current list.
TEST(AssignmentStrings, TheCurrentListChoosesTheLanguage) {
  SelectLanguageList(kLanguageSimplifiedChinese, 0);
  EXPECT_EQ(GetAssignmentString(AssignmentString::ClearKey),
            GetAssignmentString(AssignmentString::ClearKey, StringList(LanguageList::SimplifiedChinese)));
  SelectLanguageList(kLanguageEnglish, 0);
  EXPECT_EQ(GetAssignmentString(AssignmentString::ClearKey), u"Clear the key");
}

}  // namespace
}  // namespace korvane
