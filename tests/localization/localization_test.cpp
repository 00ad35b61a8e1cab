/*
 * Checks the main language tables, the rule that chooses one, and the ways to read a text from it.
 * StringsOf gives a whole table, while a StringList reads single rows, by number with At or by
 * name with Get. LanguageListFor is tested as a plain function of the setting and the language
 * identifier. SelectLanguageList changes the list that GetLanguageString and CurrentStringList
 * use, so its test selects a list before it reads.
 */
#include "localization/localization.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/user_locale.h"
#include "support/param_name.h"

namespace korvane {
namespace {

constexpr LanguageList kLists[] = {LanguageList::English, LanguageList::SimplifiedChinese,
                                   LanguageList::TraditionalChinese};

TEST(LanguageTables, AllThreeListsHold140NonEmptyTexts) {
  for (LanguageList list : kLists) {
    const auto strings = StringsOf(list);
    // Ends the test on a wrong size. Other tests here index the tables up to this count or by
    // fixed row numbers.
    ASSERT_EQ(strings.size(), kLanguageStringCount);
    for (std::size_t i = 0; i < strings.size(); ++i) EXPECT_FALSE(strings[i].empty()) << "row " << i;
  }
}

// The text is compared exactly, spaces included: " Click" starts with one and "VERSION: " ends
// with one, and trimming either would fail its row.
struct RowCase {
  LanguageList list;
  int index;
  std::u16string_view text;
};

class QuotedRowTest : public testing::TestWithParam<RowCase> {};

// Gives the list's part of the test names below.
std::string ListName(LanguageList list) {
  switch (list) {
    case LanguageList::English:
      return "English";
    case LanguageList::SimplifiedChinese:
      return "SimplifiedChinese";
    case LanguageList::TraditionalChinese:
      return "TraditionalChinese";
  }
  // Reached only by a value that is none of the enumerators.
  return "unknown";
}

TEST_P(QuotedRowTest, ReadsAsGiven) {
  EXPECT_EQ(StringList(GetParam().list).At(GetParam().index), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, QuotedRowTest,
    testing::Values(
        RowCase{LanguageList::English, 0, u"LB"}, RowCase{LanguageList::English, 3, u" Click"},
        RowCase{LanguageList::English, 7, u"Macro"},
        RowCase{LanguageList::English, 65, u"The number of times (0~255,0 said button release end)"},
        RowCase{LanguageList::English, 77, u"English"}, RowCase{LanguageList::English, 78, u"GENERAL"},
        RowCase{LanguageList::English, 99, u"At least one key must be \"click.\""},
        RowCase{LanguageList::English, 101,
                u"Are you sure you want to reset the current profile to the factory settings?"},
        RowCase{LanguageList::English, 117, u"VERSION: "}, RowCase{LanguageList::English, 128, u"Delete"},
        RowCase{LanguageList::English, 139,
                u"Number of times (range 0 to 20, 0 represents a simple keypress)"},
        RowCase{LanguageList::SimplifiedChinese, 77, u"中文(简体)"},
        RowCase{LanguageList::TraditionalChinese, 77, u"中文(繁體)"},
        RowCase{LanguageList::SimplifiedChinese, 80, u"模式"},
        RowCase{LanguageList::TraditionalChinese, 80, u"模式"},
        RowCase{LanguageList::SimplifiedChinese, 85, u"确定"},
        RowCase{LanguageList::TraditionalChinese, 85, u"確定"},
        RowCase{LanguageList::SimplifiedChinese, 86, u"取消"},
        RowCase{LanguageList::TraditionalChinese, 86, u"取消"},
        RowCase{LanguageList::SimplifiedChinese, 101, u"您确定要重置当前模式配置至出厂设置吗?"},
        RowCase{LanguageList::TraditionalChinese, 101, u"您確定要重置當前模式配置至出廠設置嗎?"},
        RowCase{LanguageList::SimplifiedChinese, 117, u"版本: "},
        RowCase{LanguageList::TraditionalChinese, 117, u"版本: "}),
    [](const testing::TestParamInfo<RowCase>& p) {
      // List and row make the name, as in SimplifiedChinese_101. Names must be unique, so a row
      // can be quoted only once for each list.
      return ListName(p.param.list) + "_" + std::to_string(p.param.index);
    });

// Characters written differently in the two scripts: the first of each pair is Simplified, the
// second Traditional. Neither list may use the other's form.
constexpr std::pair<char16_t, char16_t> kScriptPairs[] = {
    {u'键', u'鍵'}, {u'设', u'設'}, {u'录', u'錄'}, {u'删', u'刪'}, {u'击', u'擊'}, {u'选', u'選'},
    {u'单', u'單'}, {u'厂', u'廠'}, {u'灯', u'燈'}, {u'颜', u'顏'}, {u'级', u'級'}, {u'开', u'開'},
    {u'关', u'關'}, {u'闭', u'閉'}, {u'动', u'動'}, {u'览', u'覽'}, {u'时', u'時'}, {u'间', u'間'},
    {u'数', u'數'}, {u'复', u'複'}, {u'体', u'體'}, {u'确', u'確'}, {u'当', u'當'}, {u'载', u'載'},
    {u'标', u'標'}, {u'滚', u'滾'}, {u'轮', u'輪'}, {u'储', u'儲'}, {u'启', u'啟'},
};

// Tries every pair on every row, in both directions: 確 in a Simplified row fails, and so does 确 in
// a Traditional one. Characters that aren't in the pairs go unchecked, so a new text may need a
// new pair.
TEST(LanguageTables, EachChineseListIsInItsOwnScript) {
  const auto simplified = StringsOf(LanguageList::SimplifiedChinese);
  const auto traditional = StringsOf(LanguageList::TraditionalChinese);
  for (const auto& [s, t] : kScriptPairs) {
    for (std::size_t i = 0; i < kLanguageStringCount; ++i) {
      EXPECT_EQ(simplified[i].find(t), std::u16string_view::npos) << "Simplified row " << i;
      EXPECT_EQ(traditional[i].find(s), std::u16string_view::npos) << "Traditional row " << i;
    }
  }
}

TEST(LanguageTables, TheTermsAreTheSameWhereverTheyAppear) {
  // One word for a macro in each list, one for a profile (the rows that name them alone).
  EXPECT_EQ(StringList(LanguageList::SimplifiedChinese).Get(LanguageString::Macro), u"宏");
  EXPECT_EQ(StringList(LanguageList::TraditionalChinese).Get(LanguageString::Macro), u"巨集");
  // The word may stand anywhere in the text, so the rest of the row can be reworded freely. The
  // numbers are fixed positions, though: inserting a row in the middle of the tables shifts them
  // and the quoted rows above.
  for (int row : {54, 75, 105, 106, 108, 116}) {
    EXPECT_NE(StringList(LanguageList::SimplifiedChinese).At(row).find(u"宏"), std::u16string::npos) << row;
    EXPECT_NE(StringList(LanguageList::TraditionalChinese).At(row).find(u"巨集"), std::u16string::npos)
        << row;
  }
  for (int row : {81, 82, 94, 100, 102, 103, 104}) {
    EXPECT_NE(StringList(LanguageList::SimplifiedChinese).At(row).find(u"模式"), std::u16string::npos) << row;
    EXPECT_NE(StringList(LanguageList::TraditionalChinese).At(row).find(u"模式"), std::u16string::npos)
        << row;
  }
  // CPI stays in Latin letters in the Chinese lists too.
  for (LanguageList list : kLists) {
    for (int row : {9, 30, 31, 32, 79, 93, 95, 98})
      EXPECT_NE(StringList(list).At(row).find(u"CPI"), std::u16string::npos) << row;
  }
}

struct ChoiceCase {
  std::int32_t setting;
  std::uint16_t languageId;
  LanguageList list;
};

// Found by GoogleTest through the argument's type, so it has to stay in the namespace of
// ChoiceCase. It makes a failed case print its two inputs instead of raw bytes.
void PrintTo(const ChoiceCase& c, std::ostream* os) {
  *os << "setting " << c.setting << " language id " << c.languageId;
}

class LanguageListForTest : public testing::TestWithParam<ChoiceCase> {};

// Singapore, Macao and Chinese without a region all expect English, so the rule can't go by the
// primary language alone: among the Chinese identifiers here, only Hong Kong, Taiwan and the PRC
// lead to a Chinese list.
TEST_P(LanguageListForTest, ChoosesTheList) {
  EXPECT_EQ(LanguageListFor(GetParam().setting, GetParam().languageId), GetParam().list);
}

INSTANTIATE_TEST_SUITE_P(Rule, LanguageListForTest,
                         testing::Values(
                             // The setting wins over the locale.
                             ChoiceCase{0, kLanguageIdChineseTaiwan, LanguageList::English},
                             ChoiceCase{1, kLanguageIdEnglishUs, LanguageList::SimplifiedChinese},
                             ChoiceCase{2, kLanguageIdChinesePrc, LanguageList::TraditionalChinese},
                             // Automatic (-1 or any other value): by the user's language identifier.
                             ChoiceCase{-1, kLanguageIdChineseHongKong, LanguageList::TraditionalChinese},
                             ChoiceCase{-1, kLanguageIdChineseTaiwan, LanguageList::TraditionalChinese},
                             ChoiceCase{3, kLanguageIdChinesePrc, LanguageList::SimplifiedChinese},
                             ChoiceCase{-1, kLanguageIdChineseSingapore, LanguageList::English},
                             ChoiceCase{-1, kLanguageIdChineseMacao, LanguageList::English},
                             ChoiceCase{-1, kLanguageIdChinese, LanguageList::English},
                             ChoiceCase{-7, kLanguageIdNeutral, LanguageList::English},
                             ChoiceCase{-1, kLanguageIdEnglishUs, LanguageList::English}),
                         [](const testing::TestParamInfo<ChoiceCase>& p) {
                           // The setting can be negative, and a minus sign isn't allowed in a test
                           // name, so it goes through NumberName. The identifier is unsigned and
                           // needs no such step.
                           return "setting" + test::NumberName(p.param.setting) + "_language" +
                                  std::to_string(p.param.languageId);
                         });

// Ties the enum names to their texts. A name that slipped by one row would return its neighbour's
// text, which the tests that read by number wouldn't notice.
TEST(StringList, NamesTheRowsTheWindowsChoose) {
  const StringList english(LanguageList::English);
  EXPECT_EQ(english.Get(LanguageString::LeftButton), u"LB");
  EXPECT_EQ(english.Get(LanguageString::Warning), u"Warning!");
  EXPECT_EQ(english.Get(LanguageString::LanguageName), u"English");
  EXPECT_EQ(english.Get(LanguageString::Ok), u"OK");
  EXPECT_EQ(english.Get(LanguageString::ResetAllQuestion),
            u"Are you sure you want to reset all modes to the factory settings?");
  EXPECT_EQ(english.Get(LanguageString::VersionPrefix), u"VERSION: ");
  EXPECT_EQ(english.Get(LanguageString::FireRepeatHint),
            u"Number of times (range 0 to 20, 0 represents a simple keypress)");
  // The same name read from another list: this is the text quoted above for Traditional row 85.
  EXPECT_EQ(StringList(LanguageList::TraditionalChinese).Get(LanguageString::Ok), u"確定");
}

TEST(StringList, GivesEmptyTextsOutsideTheTableOrWithoutAList) {
  const StringList english(LanguageList::English);
  EXPECT_EQ(english.At(-1), u"");
  // With 140 rows the last index is 139, so this line and the next pin the upper bound from both
  // sides.
  EXPECT_EQ(english.At(140), u"");
  EXPECT_EQ(english.At(139).empty(), false);
  // Built without a list, it gives an empty text even for row 0, which exists in every table.
  const StringList none;
  EXPECT_FALSE(none.List().has_value());
  EXPECT_EQ(none.At(0), u"");
}

TEST(SelectLanguageList, MakesTheChosenListCurrent) {
  SelectLanguageList(-1, kLanguageIdChineseHongKong);
  EXPECT_EQ(GetLanguageString(LanguageString::Ok), u"確定");
  // Must replace the Traditional list selected above: this identifier falls back to English and
  // doesn't keep the earlier choice.
  SelectLanguageList(-1, kLanguageIdChineseSingapore);
  EXPECT_EQ(GetLanguageString(LanguageString::Ok), u"OK");
  // The setting decides here, although the identifier alone would give English.
  SelectLanguageList(1, kLanguageIdEnglishUs);
  EXPECT_EQ(GetLanguageString(LanguageString::LanguageName), u"中文(简体)");
  // The current list keeps the same bounds as a StringList made directly.
  EXPECT_EQ(CurrentStringList().At(140), u"");
  EXPECT_EQ(CurrentStringList().At(-1), u"");
}

}  // namespace
}  // namespace korvane
