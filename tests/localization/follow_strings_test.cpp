/*
 * Checks that the follow texts are in enum order, filled in, translated and alike in their
 * placeholders. GetFollowString reads the current list, which stays selected between calls, so
 * each lookup comes after the SelectLanguageList call it depends on.
 */
#include "localization/follow_strings.h"

#include <gtest/gtest.h>

#include "localization/localization.h"

namespace korvane {
namespace {

constexpr std::int32_t kLanguages[] = {kLanguageEnglish, kLanguageSimplifiedChinese,
                                       kLanguageTraditionalChinese};

TEST(FollowStrings, EveryRowHasItsTextInEachLanguageWithTheSamePlaceholders) {
  static_assert(std::size(kFollowStrings) == kFollowStringCount);
  for (std::size_t row = 0; row < kFollowStringCount; ++row)
    EXPECT_EQ(static_cast<std::size_t>(kFollowStrings[row]), row);
  for (const FollowString text : kFollowStrings) {
    SelectLanguageList(kLanguageEnglish, 0);
    const std::u16string english = GetFollowString(text);
    for (const std::int32_t language : kLanguages) {
      SelectLanguageList(language, 0);
      const std::u16string translated = GetFollowString(text);
      EXPECT_FALSE(translated.empty()) << static_cast<int>(text) << " in list " << language;
      // Each mark is checked by itself, so a translation that keeps %1 but loses %2 still fails.
      for (const std::u16string_view mark : {u"%1", u"%2"})
        EXPECT_EQ(translated.find(mark) == std::u16string::npos, english.find(mark) == std::u16string::npos)
            << static_cast<int>(text) << " in list " << language;
      if (language != kLanguageEnglish) {
        EXPECT_NE(translated, english) << static_cast<int>(text);
      }
    }
  }
}

// The text for Add differs in all three lists, the two Chinese ones included, so a switch that had
// no effect, or chose the wrong script, shows up at once.
TEST(FollowStrings, FollowTheLanguageOfTheStringList) {
  SelectLanguageList(kLanguageTraditionalChinese, 0);
  EXPECT_EQ(GetFollowString(FollowString::Add), u"新增");
  SelectLanguageList(kLanguageSimplifiedChinese, 0);
  EXPECT_EQ(GetFollowString(FollowString::Add), u"添加");
  SelectLanguageList(kLanguageEnglish, 0);
  EXPECT_EQ(GetFollowString(FollowString::Add), u"Add");
}

}  // namespace
}  // namespace korvane
