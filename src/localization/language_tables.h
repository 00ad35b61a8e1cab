#pragma once

#include <cstddef>
#include <span>
#include <string_view>

namespace korvane {

constexpr std::size_t kLanguageStringCount = 140;

// The three string lists; an index means the same text in all of them.
enum class LanguageList { English = 0, SimplifiedChinese = 1, TraditionalChinese = 2 };
constexpr std::size_t kLanguageListCount = 3;

using LanguageTable = std::span<const std::u16string_view, kLanguageStringCount>;

LanguageTable EnglishStrings();
LanguageTable SimplifiedChineseStrings();
LanguageTable TraditionalChineseStrings();

LanguageTable StringsOf(LanguageList list);

}  // namespace korvane
