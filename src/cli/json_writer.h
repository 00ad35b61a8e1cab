#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace korvane::cli {

// A small streaming JSON writer: objects, arrays, strings, numbers, booleans. Strings come out as
// valid UTF-8 that any JSON parser reads back to the same text: quotes, backslashes and control
// characters escaped as JSON requires, invisible format characters (bidirectional overrides and
// the like, see IsInvisibleControl) as \uXXXX so that a terminal shows them harmlessly; UTF-16
// text (names of records) keeps even an unpaired surrogate, as \uXXXX.
class JsonWriter {
 public:
  explicit JsonWriter(std::ostream& os) : os_(os) {}

  JsonWriter& BeginObject() { return Open('{'); }
  JsonWriter& EndObject() { return Close('}'); }
  JsonWriter& BeginArray() { return Open('['); }
  JsonWriter& EndArray() { return Close(']'); }
  JsonWriter& Key(std::string_view key);
  JsonWriter& String(std::string_view value);  // UTF-8; invalid bytes become U+FFFD
  JsonWriter& String(std::u16string_view value);
  JsonWriter& Number(long long value);
  JsonWriter& Bool(bool value);
  JsonWriter& Null();

 private:
  JsonWriter& Open(char c);
  JsonWriter& Close(char c);
  void BeforeValue();
  void Quote(std::u16string_view s);

  std::ostream& os_;
  std::vector<bool> first_;  // per open container: no element written yet
  bool afterKey_ = false;
};

}  // namespace korvane::cli
