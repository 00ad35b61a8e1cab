#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "localization/localization.h"

namespace korvane {

// A table of texts of our own beside the language strings: one row list per language, in the
// order of the language lists.
template <std::size_t N>
struct ExtraStrings {
  std::array<std::u16string_view, N> english;
  std::array<std::u16string_view, N> simplifiedChinese;
  std::array<std::u16string_view, N> traditionalChinese;

  // The row's text in the current string list's language; empty before a list is chosen (as the
  // language strings are) and for a row beyond the table.
  std::u16string Get(std::size_t row) const { return Get(row, CurrentStringList()); }
  // The same in the language of strings.
  std::u16string Get(std::size_t row, const StringList& strings) const {
    const auto list = strings.List();
    if (!list || row >= N) return {};
    const auto& rows = *list == LanguageList::SimplifiedChinese    ? simplifiedChinese
                       : *list == LanguageList::TraditionalChinese ? traditionalChinese
                                                                   : english;
    return std::u16string(rows[row]);
  }
};

}  // namespace korvane
