/*
 * Writes JSON straight to the stream as the calls arrive, keeping only a stack of open containers
 * and a flag for a pending key. Each value passes through BeforeValue, which places the commas.
 * Calls must nest properly, since nothing checks them.
 */
#include "cli/json_writer.h"

#include <cstdio>

#include "platform/message_quote.h"
#include "platform/utf.h"

namespace korvane::cli {

// For {"a":1,"b":2} the comma comes from Key("b"); the flag then keeps the value 2 from adding
// another after the colon.
void JsonWriter::BeforeValue() {
  if (afterKey_) {
    afterKey_ = false;
    return;
  }
  if (!first_.empty()) {
    if (!first_.back()) os_ << ',';
    first_.back() = false;
  }
}

JsonWriter& JsonWriter::Open(char c) {
  BeforeValue();
  os_ << c;
  first_.push_back(true);
  return *this;
}

JsonWriter& JsonWriter::Close(char c) {
  // Needs an open container, as popping an empty vector is undefined. Popping first lets the test
  // below see that the outermost one closed, which ends the line.
  first_.pop_back();
  os_ << c;
  if (first_.empty()) os_ << '\n';
  return *this;
}

JsonWriter& JsonWriter::Key(std::string_view key) {
  BeforeValue();
  Quote(Utf8ToUtf16(key));
  os_ << ':';
  afterKey_ = true;
  return *this;
}

JsonWriter& JsonWriter::String(std::string_view value) {
  return String(Utf8ToUtf16(value));
}

JsonWriter& JsonWriter::String(std::u16string_view value) {
  BeforeValue();
  Quote(value);
  return *this;
}

JsonWriter& JsonWriter::Number(long long value) {
  BeforeValue();
  os_ << value;
  return *this;
}

JsonWriter& JsonWriter::Bool(bool value) {
  BeforeValue();
  os_ << (value ? "true" : "false");
  return *this;
}

JsonWriter& JsonWriter::Null() {
  BeforeValue();
  os_ << "null";
  return *this;
}

void JsonWriter::Quote(std::u16string_view s) {
  auto escape = [this](char16_t unit) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned>(unit));
    os_ << buf;
  };
  os_ << '"';
  for (std::size_t i = 0; i < s.size(); ++i) {
    const char16_t u = s[i];
    const bool lead = u >= 0xD800 && u <= 0xDBFF;
    // A surrogate pair must be converted as one unit, because neither half alone has a UTF-8 form;
    // the extra increment skips the second half.
    if (lead && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
      os_ << Utf16ToUtf8(s.substr(i, 2));
      ++i;
    } else if (u >= 0xD800 && u <= 0xDFFF) {
      escape(u);  // unpaired: JSON carries it, UTF-8 cannot
    } else if (u == '"') {
      os_ << "\\\"";
    } else if (u == '\\') {
      os_ << "\\\\";
    } else if (u == '\n') {
      os_ << "\\n";
    } else if (u == '\r') {
      os_ << "\\r";
    } else if (u == '\t') {
      os_ << "\\t";
    } else if (u < 0x20 || u == 0x7F || IsInvisibleControl(u)) {
      escape(u);
    } else {
      os_ << Utf16ToUtf8(s.substr(i, 1));
    }
  }
  os_ << '"';
}

}  // namespace korvane::cli
