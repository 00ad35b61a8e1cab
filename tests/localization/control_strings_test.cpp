/*
 * Checks that the control texts are in enum order, filled in and translated. GetControlString
 * reads the current list, so the English text is fetched before the inner loop changes the
 * language.
 */
#include "localization/control_strings.h"

#include <gtest/gtest.h>

#include "localization/localization.h"

namespace korvane {
namespace {

constexpr std::int32_t kLanguages[] = {kLanguageEnglish, kLanguageSimplifiedChinese,
                                       kLanguageTraditionalChinese};

TEST(ControlStrings, EveryRowHasItsTextInEachLanguage) {
  // A table and count that disagree stop the build before the loops use the count as a bound.
  static_assert(std::size(kControlStrings) == kControlStringCount);
  for (std::size_t row = 0; row < kControlStringCount; ++row)
    EXPECT_EQ(static_cast<std::size_t>(kControlStrings[row]), row);
  for (const ControlString text : kControlStrings) {
    SelectLanguageList(kLanguageEnglish, 0);
    const std::u16string english = GetControlString(text);
    for (const std::int32_t language : kLanguages) {
      SelectLanguageList(language, 0);
      const std::u16string translated = GetControlString(text);
      EXPECT_FALSE(translated.empty()) << static_cast<int>(text) << " in list " << language;
      if (language != kLanguageEnglish) {
        EXPECT_NE(translated, english) << static_cast<int>(text);
      }
    }
  }
  // Selected again so that the last check doesn't hang on the order of kLanguages.
  SelectLanguageList(kLanguageTraditionalChinese, 0);
  EXPECT_EQ(GetControlString(ControlString::Close), u"關閉");
}

}  // namespace
}  // namespace korvane
