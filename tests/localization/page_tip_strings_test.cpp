/*
 * Walks the page tip table and holds the English text of a row against its two Chinese ones, by
 * presence, by difference and by placeholders. The language list goes in with each lookup, so the
 * test selects no language beforehand.
 */
#include "localization/page_tip_strings.h"

#include <gtest/gtest.h>

#include <utility>

namespace korvane {
namespace {

constexpr LanguageList kTranslations[] = {LanguageList::SimplifiedChinese, LanguageList::TraditionalChinese};

// Every row has a text of its own in each language, with the same parts to fill in as the English.
TEST(PageTipStrings, EveryRowIsTranslatedWithTheSamePlaceholders) {
  static_assert(std::size(kPageTipStrings) == kPageTipStringCount);
  // Notes whether %1 and %2 occur, not how often or in what order, so a translation may swap them.
  const auto marks = [](const std::u16string& text) {
    return std::pair{text.find(u"%1") != std::u16string::npos, text.find(u"%2") != std::u16string::npos};
  };
  for (std::size_t row = 0; row < kPageTipStringCount; ++row) {
    const PageTipString text = kPageTipStrings[row];
    EXPECT_EQ(static_cast<std::size_t>(text), row);
    const std::u16string english = GetPageTipString(text, StringList(LanguageList::English));
    EXPECT_FALSE(english.empty()) << row;
    for (const LanguageList list : kTranslations) {
      const std::u16string translated = GetPageTipString(text, StringList(list));
      EXPECT_FALSE(translated.empty()) << row;
      EXPECT_NE(translated, english) << row;
      EXPECT_EQ(marks(translated), marks(english)) << row << " in list " << static_cast<int>(list);
    }
  }
  // The loop compares translations with English alone; this row shows that the two Chinese lists
  // differ from each other.
  EXPECT_NE(GetPageTipString(PageTipString::LevelColour, StringList(LanguageList::SimplifiedChinese)),
            GetPageTipString(PageTipString::LevelColour, StringList(LanguageList::TraditionalChinese)));
}

}  // namespace
}  // namespace korvane
