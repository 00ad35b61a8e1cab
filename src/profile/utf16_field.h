#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

namespace korvane {

// A fixed field of Chars UTF-16LE code units. Reading stops at the first zero unit (or the end
// of the field, so a field without terminator never reads past itself); writing keeps at most
// maxChars units and zero-fills the rest, so the terminator is always there.
template <std::size_t Chars>
class Utf16Field {
 public:
  std::u16string Get() const {
    std::u16string s;
    for (std::size_t i = 0; i < Chars; ++i) {
      const auto unit = static_cast<char16_t>(raw_[2 * i] | (raw_[2 * i + 1] << 8));
      if (unit == 0) break;
      s.push_back(unit);
    }
    return s;
  }
  void Set(const std::u16string& value, std::size_t maxChars) {
    raw_.fill(0);
    const std::size_t n = std::min({value.size(), maxChars, std::size_t{Chars - 1}});
    for (std::size_t i = 0; i < n; ++i) {
      raw_[2 * i] = static_cast<std::uint8_t>(value[i] & 0xFF);
      raw_[2 * i + 1] = static_cast<std::uint8_t>(value[i] >> 8);
    }
  }
  std::array<std::uint8_t, 2 * Chars>& Raw() { return raw_; }
  const std::array<std::uint8_t, 2 * Chars>& Raw() const { return raw_; }

 private:
  std::array<std::uint8_t, 2 * Chars> raw_{};
};

}  // namespace korvane
