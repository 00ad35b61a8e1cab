#include "platform/user_locale.h"

#include <gtest/gtest.h>

#include <string>

#include "support/param_name.h"

namespace korvane {
namespace {

struct LocaleCase {
  std::string locale;
  std::uint16_t languageId;
};

void PrintTo(const LocaleCase& c, std::ostream* os) {
  *os << '"' << c.locale << '"';
}

class LanguageIdOfLocaleTest : public testing::TestWithParam<LocaleCase> {};

TEST_P(LanguageIdOfLocaleTest, MapsTheLocale) {
  EXPECT_EQ(LanguageIdOfLocale(GetParam().locale), GetParam().languageId);
}

INSTANTIATE_TEST_SUITE_P(
    Locales, LanguageIdOfLocaleTest,
    testing::Values(LocaleCase{"zh_TW.UTF-8", 1028}, LocaleCase{"zh_TW", 1028},
                    LocaleCase{"zh_HK.UTF-8", 3076}, LocaleCase{"zh_HK.big5hkscs", 3076},
                    LocaleCase{"zh_CN.UTF-8", 2052}, LocaleCase{"zh_CN.GB18030", 2052},
                    LocaleCase{"zh-TW", 1028}, LocaleCase{"ZH_cn.utf8", 2052},
                    LocaleCase{"zh_SG.UTF-8", 4100}, LocaleCase{"zh_MO", 5124},
                    LocaleCase{"zh", kLanguageIdChinese}, LocaleCase{"zh_XX", kLanguageIdChinese},
                    LocaleCase{"en_US.UTF-8", 1033}, LocaleCase{"en_GB", 1033},
                    LocaleCase{"de_DE.UTF-8@euro", kLanguageIdNeutral}, LocaleCase{"C", kLanguageIdNeutral},
                    LocaleCase{"POSIX", kLanguageIdNeutral}, LocaleCase{"C.UTF-8", kLanguageIdNeutral},
                    LocaleCase{"", kLanguageIdNeutral}),
    [](const testing::TestParamInfo<LocaleCase>& p) { return test::IndexedName(p.index, p.param.locale); });

struct EnvironmentCase {
  LocaleEnvironment environment;
  std::uint16_t languageId;
};

class UserDefaultLanguageIdTest : public testing::TestWithParam<EnvironmentCase> {};

TEST_P(UserDefaultLanguageIdTest, TakesTheFirstSetVariable) {
  EXPECT_EQ(UserDefaultLanguageId(GetParam().environment), GetParam().languageId);
}

INSTANTIATE_TEST_SUITE_P(
    Precedence, UserDefaultLanguageIdTest,
    testing::Values(
        // LC_ALL overrides LC_MESSAGES, which overrides LANG.
        EnvironmentCase{{"zh_TW.UTF-8", "zh_CN.UTF-8", "en_US.UTF-8"}, 1028},
        EnvironmentCase{{std::nullopt, "zh_CN.UTF-8", "zh_HK.UTF-8"}, 2052},
        EnvironmentCase{{std::nullopt, std::nullopt, "zh_HK.UTF-8"}, 3076},
        // An empty variable counts as unset.
        EnvironmentCase{{"", "", "zh_TW.UTF-8"}, 1028},
        EnvironmentCase{{std::nullopt, std::nullopt, std::nullopt}, kLanguageIdNeutral},
        // LANGUAGE comes first, as gettext takes it: its first entry with a
        // list of ours decides.
        EnvironmentCase{{std::nullopt, std::nullopt, "en_US", "zh_CN:en"}, 2052},
        EnvironmentCase{{"en_US.UTF-8", std::nullopt, std::nullopt, "fr:zh_TW:en"}, 1028},
        EnvironmentCase{{std::nullopt, std::nullopt, "zh_CN.UTF-8", "de:en"}, 1033},
        EnvironmentCase{{std::nullopt, std::nullopt, "zh_CN.UTF-8", "de:fr"}, kLanguageIdNeutral},
        // ... but not with the C locale, where gettext ignores it.
        EnvironmentCase{{"C", std::nullopt, std::nullopt, "zh_CN"}, kLanguageIdNeutral},
        EnvironmentCase{{std::nullopt, std::nullopt, std::nullopt, "zh_TW"}, kLanguageIdNeutral}),
    [](const testing::TestParamInfo<EnvironmentCase>& p) {
      const auto part = [](const char* variable, const std::optional<std::string>& value) {
        return std::string(variable) + "_" +
               (value ? test::ParamName(*value, "empty") : std::string("unset"));
      };
      const LocaleEnvironment& e = p.param.environment;
      return part("LC_ALL", e.lcAll) + "_" + part("LC_MESSAGES", e.lcMessages) + "_" + part("LANG", e.lang) +
             (e.language ? "_" + part("LANGUAGE", e.language) : "");
    });

}  // namespace
}  // namespace korvane
