#include "platform/message_quote.h"

#include <cstdio>

namespace korvane {
namespace {

// The length of the well-formed UTF-8 sequence at the start of text (not a control character),
// or 0; cp is its character.
std::size_t Utf8SequenceLength(std::string_view text, char32_t& cp) {
  const auto lead = static_cast<unsigned char>(text[0]);
  std::size_t length = 0;
  cp = lead;
  if (lead >= 0x20 && lead < 0x7F) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    cp = lead & 0x1Fu;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    cp = lead & 0x0Fu;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    cp = lead & 0x07u;
  } else {
    return 0;
  }
  if (text.size() < length) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if ((byte & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (byte & 0x3Fu);
  }
  const bool overlong = (length == 3 && cp < 0x800) || (length == 4 && cp < 0x10000);
  const bool invalid = cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF);
  return overlong || invalid ? 0 : length;
}

}  // namespace

bool IsInvisibleControl(char32_t cp) {
  return (cp >= 0x80 && cp < 0xA0) || cp == 0x061C || (cp >= 0x200B && cp <= 0x200F) ||
         (cp >= 0x2028 && cp <= 0x202E) || (cp >= 0x2060 && cp <= 0x2069) || cp == 0xFEFF;
}

std::string QuoteForMessage(std::string_view value, std::size_t maxCharacters) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out = "\"";
  std::size_t characters = 0;
  std::size_t at = 0;
  while (at < value.size() && characters < maxCharacters) {
    const char c = value[at];
    char32_t cp = 0;
    const std::size_t length = Utf8SequenceLength(value.substr(at), cp);
    if (c == '"') {
      out += '\\';
      out += c;
      at += 1;
    } else if (length > 0 && IsInvisibleControl(cp)) {
      char escaped[16];
      std::snprintf(escaped, sizeof escaped, "\\u{%04X}", static_cast<unsigned>(cp));
      out += escaped;
      at += length;
    } else if (length > 0) {
      out += value.substr(at, length);
      at += length;
    } else {
      const auto byte = static_cast<unsigned char>(c);
      out += "\\x";
      out += kHex[byte >> 4];
      out += kHex[byte & 0xF];
      at += 1;
    }
    ++characters;
  }
  out += '"';
  if (at < value.size()) out += "... (" + std::to_string(value.size()) + " bytes)";
  return out;
}

}  // namespace korvane
