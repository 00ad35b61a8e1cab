#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korvane {

// An INI text with the semantics of the Windows private-profile functions: section and key names
// compare case-insensitively, names and values are trimmed, a value in one pair of matching
// quotes is read without them, the first occurrence wins, and a write replaces only the value on
// the line of that key (or appends the key to its section, or appends the section) while every
// other line, comment and line ending stays exactly as it was. A file in UTF-16 (a byte order mark
// FF FE or FE FF, as editors save "Unicode" text) is read as such and written back in UTF-16 of
// the same byte order; names and values are UTF-8 either way. Lines end at LF, CR LF or a lone CR,
// and new lines take the ending of the file's first line.
class IniDocument {
 public:
  IniDocument() = default;
  static IniDocument Parse(std::string_view text);

  std::optional<std::string> Get(std::string_view section, std::string_view key) const;
  struct Entry {
    std::string key;  // as the file spells it at the key's first occurrence
    std::string value;
  };
  // The keys of a section in file order, each once with the value Get gives it; one pass over the
  // section, so a file of many keys reads in time linear in its lines.
  std::vector<Entry> Entries(std::string_view section) const;
  // Key names of a section in file order, each once.
  std::vector<std::string> Keys(std::string_view section) const;
  bool HasSection(std::string_view section) const;

  void Set(std::string_view section, std::string_view key, std::string_view value);
  // Removes every line of the key in its section; every other line stays. False when there was none.
  bool Remove(std::string_view section, std::string_view key);

  std::string Text() const;

 private:
  struct Line {
    std::string text;  // without its line ending
    std::string ending;
  };
  std::optional<std::size_t> FindSection(std::string_view section) const;
  std::size_t SectionEnd(std::size_t headerLine) const;
  std::optional<std::size_t> FindKey(std::size_t headerLine, std::string_view key) const;
  std::string NewLineEnding() const;

  enum class Encoding { Utf8, Utf16LittleEndian, Utf16BigEndian };

  Encoding encoding_ = Encoding::Utf8;
  std::string bom_;  // of a UTF-8 file
  std::vector<Line> lines_;
};

}  // namespace korvane
