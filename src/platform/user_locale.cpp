#include "platform/user_locale.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>

namespace korvane {
namespace {

std::optional<std::string> Variable(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr || *value == '\0') return std::nullopt;
  return std::string(value);
}

std::string Lower(std::string_view text) {
  std::string s(text);
  std::transform(s.begin(), s.end(), s.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

struct ChineseTerritory {
  std::string_view territory;
  std::uint16_t languageId;
};

constexpr std::array kChineseTerritories = {
    ChineseTerritory{"tw", kLanguageIdChineseTaiwan},   ChineseTerritory{"cn", kLanguageIdChinesePrc},
    ChineseTerritory{"hk", kLanguageIdChineseHongKong}, ChineseTerritory{"sg", kLanguageIdChineseSingapore},
    ChineseTerritory{"mo", kLanguageIdChineseMacao},
};

}  // namespace

LocaleEnvironment CurrentLocaleEnvironment() {
  return {Variable("LC_ALL"), Variable("LC_MESSAGES"), Variable("LANG"), Variable("LANGUAGE")};
}

std::uint16_t LanguageIdOfLocale(std::string_view locale) {
  // The codeset and the modifier do not change the language.
  locale = locale.substr(0, locale.find_first_of(".@"));
  const auto separator = locale.find_first_of("_-");
  const std::string language = Lower(locale.substr(0, separator));
  const std::string territory =
      separator == std::string_view::npos ? "" : Lower(locale.substr(separator + 1));
  if (language == "en") return kLanguageIdEnglishUs;
  if (language != "zh") return kLanguageIdNeutral;
  for (const auto& t : kChineseTerritories) {
    if (t.territory == territory) return t.languageId;
  }
  return kLanguageIdChinese;
}

std::uint16_t UserDefaultLanguageId(const LocaleEnvironment& environment) {
  std::string_view locale;
  for (const auto* variable : {&environment.lcAll, &environment.lcMessages, &environment.lang}) {
    if (*variable && !(*variable)->empty()) {
      locale = **variable;
      break;
    }
  }
  const std::string_view base = locale.substr(0, locale.find_first_of(".@"));
  const bool plainLocale = base.empty() || base == "C" || base == "POSIX";
  if (environment.language && !environment.language->empty() && !plainLocale) {
    std::string_view preferences = *environment.language;
    while (!preferences.empty()) {
      const auto end = preferences.find(':');
      const std::uint16_t id = LanguageIdOfLocale(preferences.substr(0, end));
      if (id == kLanguageIdEnglishUs || id == kLanguageIdChinesePrc || id == kLanguageIdChineseTaiwan ||
          id == kLanguageIdChineseHongKong)
        return id;
      preferences = end == std::string_view::npos ? std::string_view() : preferences.substr(end + 1);
    }
    return kLanguageIdNeutral;
  }
  return LanguageIdOfLocale(locale);
}

}  // namespace korvane
