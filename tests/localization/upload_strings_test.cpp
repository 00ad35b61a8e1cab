/*
 * Reads the upload texts through the language selected at that moment, which is state shared by
 * the whole process. A lookup therefore has to follow its SelectLanguageList call, and a test must
 * not rely on the language an earlier one left behind.
 */
#include "localization/upload_strings.h"

#include <gtest/gtest.h>

#include "localization/localization.h"

namespace korvane {
namespace {

TEST(UploadStrings, EveryRowHasItsTextInEachLanguage) {
  static_assert(std::size(kUploadStrings) == kUploadStringCount);
  // A row's position has to equal its enum value.
  for (std::size_t row = 0; row < kUploadStringCount; ++row)
    EXPECT_EQ(static_cast<std::size_t>(kUploadStrings[row]), row);
  for (const UploadString text : kUploadStrings) {
    SelectLanguageList(kLanguageEnglish, 0);
    // Kept in a string of its own, because the lookups below run under another selection.
    const std::u16string english = GetUploadString(text);
    EXPECT_FALSE(english.empty()) << static_cast<int>(text);
    for (const std::int32_t language : {kLanguageSimplifiedChinese, kLanguageTraditionalChinese}) {
      SelectLanguageList(language, 0);
      const std::u16string translated = GetUploadString(text);
      EXPECT_FALSE(translated.empty()) << static_cast<int>(text) << " in list " << language;
      EXPECT_NE(translated, english) << static_cast<int>(text) << " in list " << language;
    }
  }
}

// The notice names the Apply button by its caption in each language.
TEST(UploadStrings, TheSendAgainLineNamesTheApplyButtonAsItReads) {
  for (const std::int32_t language :
       {kLanguageEnglish, kLanguageSimplifiedChinese, kLanguageTraditionalChinese}) {
    SelectLanguageList(language, 0);
    EXPECT_NE(GetUploadString(UploadString::SavedSendAgain).find(GetLanguageString(LanguageString::Apply)),
              std::u16string::npos)
        << language;
  }
}

}  // namespace
}  // namespace korvane
