#include "platform/ini_document.h"

#include <algorithm>
#include <cctype>
#include <unordered_set>

#include "platform/utf.h"

namespace korvane {
namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LittleEndianBom = "\xFF\xFE";
constexpr std::string_view kUtf16BigEndianBom = "\xFE\xFF";

// The UTF-16 code units of bytes, two by two; a last odd byte is dropped.
std::u16string Utf16Units(std::string_view bytes, bool bigEndian) {
  std::u16string units;
  units.reserve(bytes.size() / 2);
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    const auto first = static_cast<unsigned char>(bytes[i]);
    const auto second = static_cast<unsigned char>(bytes[i + 1]);
    units.push_back(static_cast<char16_t>(bigEndian ? (first << 8) | second : (second << 8) | first));
  }
  return units;
}

std::string Utf16Bytes(std::u16string_view units, bool bigEndian) {
  std::string bytes;
  bytes.reserve(units.size() * 2);
  for (const char16_t unit : units) {
    const auto high = static_cast<char>(unit >> 8);
    const auto low = static_cast<char>(unit & 0xFF);
    bytes.push_back(bigEndian ? high : low);
    bytes.push_back(bigEndian ? low : high);
  }
  return bytes;
}

std::string_view Trim(std::string_view s) {
  auto isBlank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; };
  while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
  return s;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
  });
}

// The form in which names that compare equal without case are equal.
std::string FoldCase(std::string_view s) {
  std::string folded(s);
  for (char& c : folded) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return folded;
}

// "[name]" (trimmed) gives the name; anything else is not a section header.
std::optional<std::string_view> SectionName(std::string_view line) {
  line = Trim(line);
  if (line.size() < 2 || line.front() != '[') return std::nullopt;
  const auto close = line.find(']');
  if (close == std::string_view::npos) return std::nullopt;
  return Trim(line.substr(1, close - 1));
}

struct KeyValue {
  std::string_view key;
  std::string_view value;
};

std::optional<KeyValue> SplitKeyValue(std::string_view line) {
  const auto trimmed = Trim(line);
  if (trimmed.empty() || trimmed.front() == ';') return std::nullopt;
  const auto eq = line.find('=');
  if (eq == std::string_view::npos) return std::nullopt;
  const auto key = Trim(line.substr(0, eq));
  if (key.empty()) return std::nullopt;
  return KeyValue{key, Trim(line.substr(eq + 1))};
}

// A value enclosed in one pair of matching single or double quotes is read without them.
std::string_view Unquote(std::string_view value) {
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
    value.remove_prefix(1);
    value.remove_suffix(1);
  }
  return value;
}

}  // namespace

IniDocument IniDocument::Parse(std::string_view text) {
  IniDocument doc;
  std::string decoded;
  if (text.starts_with(kUtf16LittleEndianBom) || text.starts_with(kUtf16BigEndianBom)) {
    const bool bigEndian = text.starts_with(kUtf16BigEndianBom);
    doc.encoding_ = bigEndian ? Encoding::Utf16BigEndian : Encoding::Utf16LittleEndian;
    decoded = Utf16ToUtf8(Utf16Units(text.substr(2), bigEndian));
    text = decoded;
  } else if (text.starts_with(kBom)) {
    doc.bom_ = kBom;
    text.remove_prefix(kBom.size());
  }
  while (!text.empty()) {
    const auto end = text.find_first_of("\r\n");
    const std::string_view body = text.substr(0, end);
    std::string_view ending;
    if (end == std::string_view::npos) {
      text = {};
    } else {
      const bool crlf = text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n';
      ending = text.substr(end, crlf ? 2 : 1);
      text.remove_prefix(end + ending.size());
    }
    doc.lines_.push_back({std::string(body), std::string(ending)});
  }
  return doc;
}

std::optional<std::size_t> IniDocument::FindSection(std::string_view section) const {
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    const auto name = SectionName(lines_[i].text);
    if (name && EqualsNoCase(*name, Trim(section))) return i;
  }
  return std::nullopt;
}

std::size_t IniDocument::SectionEnd(std::size_t headerLine) const {
  std::size_t i = headerLine + 1;
  while (i < lines_.size() && !SectionName(lines_[i].text)) ++i;
  return i;
}

std::optional<std::size_t> IniDocument::FindKey(std::size_t headerLine, std::string_view key) const {
  const auto end = SectionEnd(headerLine);
  for (std::size_t i = headerLine + 1; i < end; ++i) {
    const auto kv = SplitKeyValue(lines_[i].text);
    if (kv && EqualsNoCase(kv->key, Trim(key))) return i;
  }
  return std::nullopt;
}

std::optional<std::string> IniDocument::Get(std::string_view section, std::string_view key) const {
  const auto header = FindSection(section);
  if (!header) return std::nullopt;
  const auto line = FindKey(*header, key);
  if (!line) return std::nullopt;
  return std::string(Unquote(SplitKeyValue(lines_[*line].text)->value));
}

std::vector<IniDocument::Entry> IniDocument::Entries(std::string_view section) const {
  std::vector<Entry> entries;
  const auto header = FindSection(section);
  if (!header) return entries;
  std::unordered_set<std::string> seen;
  for (std::size_t i = *header + 1; i < lines_.size() && !SectionName(lines_[i].text); ++i) {
    const auto kv = SplitKeyValue(lines_[i].text);
    if (!kv || !seen.insert(FoldCase(kv->key)).second) continue;
    entries.push_back({std::string(kv->key), std::string(Unquote(kv->value))});
  }
  return entries;
}

std::vector<std::string> IniDocument::Keys(std::string_view section) const {
  std::vector<std::string> keys;
  for (Entry& entry : Entries(section)) keys.push_back(std::move(entry.key));
  return keys;
}

bool IniDocument::HasSection(std::string_view section) const {
  return FindSection(section).has_value();
}

std::string IniDocument::NewLineEnding() const {
  for (const auto& line : lines_) {
    if (!line.ending.empty()) return line.ending;
  }
  return "\n";
}

void IniDocument::Set(std::string_view section, std::string_view key, std::string_view value) {
  std::string entry = std::string(Trim(key)) + "=" + std::string(value);
  const auto ending = NewLineEnding();
  const auto header = FindSection(section);
  if (!header) {
    if (!lines_.empty() && lines_.back().ending.empty()) lines_.back().ending = ending;
    lines_.push_back({std::string("[").append(Trim(section)).append("]"), ending});
    lines_.push_back({std::move(entry), ending});
    return;
  }
  if (const auto line = FindKey(*header, key)) {
    // Only the value is replaced: the key keeps its name as the file spells it.
    lines_[*line].text = std::string(SplitKeyValue(lines_[*line].text)->key) + "=" + std::string(value);
    return;
  }
  // Append after the section's last non-blank line, so blank separators stay between sections.
  std::size_t insertAt = SectionEnd(*header);
  while (insertAt > *header + 1 && Trim(lines_[insertAt - 1].text).empty()) --insertAt;
  if (lines_[insertAt - 1].ending.empty()) lines_[insertAt - 1].ending = ending;
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(insertAt), Line{std::move(entry), ending});
}

bool IniDocument::Remove(std::string_view section, std::string_view key) {
  const auto header = FindSection(section);
  if (!header) return false;
  bool removed = false;
  // Every occurrence goes: the first one read wins, so leaving a later one would bring it back.
  while (const auto line = FindKey(*header, key)) {
    lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(*line));
    removed = true;
  }
  return removed;
}

std::string IniDocument::Text() const {
  std::string out = bom_;
  for (const auto& line : lines_) {
    out += line.text;
    out += line.ending;
  }
  if (encoding_ == Encoding::Utf8) return out;
  const bool bigEndian = encoding_ == Encoding::Utf16BigEndian;
  return std::string(bigEndian ? kUtf16BigEndianBom : kUtf16LittleEndianBom) +
         Utf16Bytes(Utf8ToUtf16(out), bigEndian);
}

}  // namespace korvane
