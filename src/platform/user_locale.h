#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace korvane {

// Windows language identifiers (primary language and sublanguage) of the locales the language
// choice tells apart. Other locales map to kLanguageIdNeutral or the neutral Chinese identifier.
constexpr std::uint16_t kLanguageIdNeutral = 0x0000;
constexpr std::uint16_t kLanguageIdChinese = 0x0004;
constexpr std::uint16_t kLanguageIdChineseTaiwan = 0x0404;     // 1028
constexpr std::uint16_t kLanguageIdChinesePrc = 0x0804;        // 2052
constexpr std::uint16_t kLanguageIdChineseHongKong = 0x0C04;   // 3076
constexpr std::uint16_t kLanguageIdChineseSingapore = 0x1004;  // 4100
constexpr std::uint16_t kLanguageIdChineseMacao = 0x1404;      // 5124
constexpr std::uint16_t kLanguageIdEnglishUs = 0x0409;         // 1033

// The locale variables that decide the language of messages, as the process sees them; an unset
// variable is empty.
struct LocaleEnvironment {
  std::optional<std::string> lcAll;                    // LC_ALL
  std::optional<std::string> lcMessages;               // LC_MESSAGES
  std::optional<std::string> lang;                     // LANG
  std::optional<std::string> language = std::nullopt;  // LANGUAGE: languages by preference, "zh_CN:en"
};

LocaleEnvironment CurrentLocaleEnvironment();

// The language identifier of one locale name of the form language[_TERRITORY][.codeset][@modifier]
// ("zh_TW.UTF-8", "zh-HK"): the Chinese locales by territory, English as US English, anything
// else (including "C" and "POSIX") neutral.
std::uint16_t LanguageIdOfLocale(std::string_view locale);

// The user's default language identifier, as gettext chooses the language of messages: LANGUAGE
// first, unless the locale is "C" or "POSIX" (or unset) - its first entry that names a language
// of the string lists (English, Chinese of the PRC, Taiwan or Hong Kong) decides, and with none
// the text stays English; otherwise the locale of the first non-empty variable of LC_ALL,
// LC_MESSAGES and LANG, in that order of precedence; neutral when none is set.
std::uint16_t UserDefaultLanguageId(const LocaleEnvironment& environment);

}  // namespace korvane
