// Any bytes as a name from a file, printed as korvane-cli prints it. Quoted for a terminal, the
// text holds no control character, no DEL, no invisible format character (bidirectional
// overrides and the like) and no broken UTF-8; as a JSON string (the bytes taken as UTF-16, so
// that unpaired surrogates come too), a JSON decoder gives back exactly the text written.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <sstream>
#include <string>

#include "cli/json_writer.h"
#include "platform/message_quote.h"
#include "platform/utf.h"

namespace {

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

// Decodes the one JSON string that `json` is, as RFC 8259 reads it; nothing when it is not one.
std::optional<std::u16string> DecodeJsonString(const std::string& json) {
  if (json.size() < 2 || json.front() != '"' || json.back() != '"') return std::nullopt;
  const std::u16string text = korvane::Utf8ToUtf16(json.substr(1, json.size() - 2));
  std::u16string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (c < 0x20 || c == u'"') return std::nullopt;
    if (c != u'\\') {
      out += c;
      continue;
    }
    if (++i >= text.size()) return std::nullopt;
    switch (text[i]) {
      case u'"':
        out += u'"';
        break;
      case u'\\':
        out += u'\\';
        break;
      case u'/':
        out += u'/';
        break;
      case u'b':
        out += u'\b';
        break;
      case u'f':
        out += u'\f';
        break;
      case u'n':
        out += u'\n';
        break;
      case u'r':
        out += u'\r';
        break;
      case u't':
        out += u'\t';
        break;
      case u'u': {
        if (i + 4 >= text.size()) return std::nullopt;
        char16_t unit = 0;
        for (std::size_t k = 1; k <= 4; ++k) {
          const char16_t h = text[i + k];
          const int digit = h >= u'0' && h <= u'9'   ? h - u'0'
                            : h >= u'a' && h <= u'f' ? h - u'a' + 10
                            : h >= u'A' && h <= u'F' ? h - u'A' + 10
                                                     : -1;
          if (digit < 0) return std::nullopt;
          unit = static_cast<char16_t>(unit * 16 + digit);
        }
        out += unit;
        i += 4;
        break;
      }
      default:
        return std::nullopt;
    }
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);

  const std::string quoted = korvane::QuoteForMessage(bytes);
  Check(korvane::Utf16ToUtf8(korvane::Utf8ToUtf16(quoted)) == quoted);  // well-formed UTF-8
  for (const char16_t u : korvane::Utf8ToUtf16(quoted)) {
    Check(u >= 0x20 && u != 0x7F && !korvane::IsInvisibleControl(u));
  }

  std::u16string name;
  for (std::size_t i = 0; i + 1 < size; i += 2) name += static_cast<char16_t>(data[i] | data[i + 1] << 8);
  std::ostringstream json;
  korvane::cli::JsonWriter(json).String(name);
  const std::string written = json.str();
  Check(korvane::Utf16ToUtf8(korvane::Utf8ToUtf16(written)) == written);
  const auto decoded = DecodeJsonString(written);
  Check(decoded.has_value() && *decoded == name);
  return 0;
}
