#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace korvane::test {

// The name of a parameterised case made from a text that says it: letters and digits stay, every
// other run of characters becomes one '_' (a test name may hold nothing else). Characters beyond
// ASCII are spelled by their code ("u4E2D"), so texts in any language name their cases. `none`
// stands for a text with nothing to keep.
inline std::string ParamName(std::u16string_view text, std::string_view none = "none") {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string name;
  bool gap = false;
  const auto separate = [&] {
    if (gap && !name.empty()) name += '_';
    gap = false;
  };
  for (const char16_t c : text) {
    if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9')) {
      separate();
      name += static_cast<char>(c);
    } else if (c > 0x7F) {
      separate();
      name += 'u';
      for (int shift = 12; shift >= 0; shift -= 4) name += kHex[(c >> shift) & 0xF];
    } else {
      gap = true;
    }
  }
  return name.empty() ? std::string(none) : name;
}

// The same for a UTF-8 or ASCII text; bytes beyond ASCII are spelled by their value ("xE4").
inline std::string ParamName(std::string_view text, std::string_view none = "none") {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::u16string spelled;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x80) {
      spelled += static_cast<char16_t>(byte);
    } else {
      spelled += u' ';
      spelled += u'x';
      spelled += static_cast<char16_t>(kHex[byte >> 4]);
      spelled += static_cast<char16_t>(kHex[byte & 0xF]);
      spelled += u' ';
    }
  }
  return ParamName(std::u16string_view(spelled), none);
}

// A number in a name: negative numbers read "minus5", as '-' cannot stand in a name.
inline std::string NumberName(long long value) {
  return value < 0 ? "minus" + std::to_string(-value) : std::to_string(value);
}

// For cases whose texts differ only in punctuation ("30,40" and "30;40"): the position in the
// table comes first and keeps the names apart.
inline std::string IndexedName(std::size_t index, std::string_view text) {
  return std::to_string(index) + "_" + ParamName(text);
}

}  // namespace korvane::test
