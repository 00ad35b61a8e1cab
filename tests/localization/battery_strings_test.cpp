/*
 * Checks that the battery texts are complete, translated and alike in their placeholders.
 * GetBatteryString takes no list, so what it returns depends on the last SelectLanguageList call,
 * and each test selects a language before it reads.
 */
#include "localization/battery_strings.h"

#include <gtest/gtest.h>

#include "localization/localization.h"

namespace korvane {
namespace {

constexpr std::int32_t kLanguages[] = {kLanguageEnglish, kLanguageSimplifiedChinese,
                                       kLanguageTraditionalChinese};

TEST(BatteryStrings, EveryRowHasItsTextInEachLanguageWithTheSamePlaceholders) {
  static_assert(std::size(kBatteryStrings) == kBatteryStringCount);
  for (std::size_t row = 0; row < kBatteryStringCount; ++row)
    EXPECT_EQ(static_cast<std::size_t>(kBatteryStrings[row]), row);
  for (const BatteryString text : kBatteryStrings) {
    // Needed for every row, since the inner loop leaves Traditional Chinese selected.
    SelectLanguageList(kLanguageEnglish, 0);
    const std::u16string english = GetBatteryString(text);
    for (const std::int32_t language : kLanguages) {
      SelectLanguageList(language, 0);
      const std::u16string translated = GetBatteryString(text);
      EXPECT_FALSE(translated.empty()) << static_cast<int>(text) << " in list " << language;
      // Compares absence with absence: a text passes when it and the English one both have %1 or
      // both lack it.
      EXPECT_EQ(translated.find(u"%1") == std::u16string::npos, english.find(u"%1") == std::u16string::npos)
          << static_cast<int>(text) << " in list " << language;
      // In the English round the text is compared with itself, so it can't differ.
      if (language != kLanguageEnglish) {
        EXPECT_NE(translated, english) << static_cast<int>(text);
      }
    }
  }
}

TEST(BatteryStrings, FollowTheLanguageOfTheStringList) {
  SelectLanguageList(kLanguageTraditionalChinese, 0);
  EXPECT_EQ(GetBatteryString(BatteryString::LowTitle), u"滑鼠電池電量低");
  SelectLanguageList(kLanguageEnglish, 0);
  EXPECT_EQ(GetBatteryString(BatteryString::BatteryNotices), u"Battery notices");
}

}  // namespace
}  // namespace korvane
