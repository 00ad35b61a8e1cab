#include "skin/skin_file.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace korvane {
namespace {

// White space as %d skips it.
bool IsWhiteSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Reads a decimal integer as %d does: leading white space, an optional sign, digits. A number
// outside the range of int does not read (the C library leaves that undefined).
bool ReadInt(std::string_view& text, int& value) {
  std::size_t i = 0;
  while (i < text.size() && IsWhiteSpace(text[i])) ++i;
  std::string_view rest = text.substr(i);
  bool negative = false;
  if (!rest.empty() && (rest.front() == '+' || rest.front() == '-')) {
    negative = rest.front() == '-';
    rest.remove_prefix(1);
  }
  if (rest.empty() || rest.front() < '0' || rest.front() > '9') return false;
  long long magnitude = 0;
  const auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), magnitude);
  if (ec != std::errc()) return false;
  const long long signedValue = negative ? -magnitude : magnitude;
  if (signedValue < std::numeric_limits<int>::min() || signedValue > std::numeric_limits<int>::max())
    return false;
  value = static_cast<int>(signedValue);
  text.remove_prefix(static_cast<std::size_t>(end - text.data()));
  return true;
}

// "," followed by an integer.
bool ReadField(std::string_view& text, int& value) {
  if (text.empty() || text.front() != ',') return false;
  std::string_view rest = text.substr(1);
  if (!ReadInt(rest, value)) return false;
  text = rest;
  return true;
}

// A field of a button line, clamped to the coordinate range.
bool ReadCoordinate(std::string_view& text, int& value) {
  if (!ReadField(text, value)) return false;
  value = std::clamp(value, -kMaxSkinCoordinate, kMaxSkinCoordinate);
  return true;
}

// Cuts a name to kMaxButtonNameLength bytes without splitting a UTF-8 sequence.
std::string_view CutName(std::string_view name) {
  if (name.size() <= kMaxButtonNameLength) return name;
  std::size_t n = kMaxButtonNameLength;
  while (n > 0 && (static_cast<unsigned char>(name[n]) & 0xC0) == 0x80) --n;
  return name.substr(0, n);
}

// "%d,%d": the coordinates that read are stored, the others keep -1.
void ReadStartPosition(std::string_view text, int& x, int& y) {
  int value = 0;
  if (!ReadInt(text, value)) return;
  x = value;
  if (ReadField(text, value)) y = value;
}

}  // namespace

bool ParseButtonLine(std::string_view value, ButtonLine& line) {
  line = ButtonLine{};
  const auto comma = value.find(',');
  const std::string_view name = value.substr(0, comma);
  if (name.empty()) return false;
  line.Name = std::string(CutName(name));
  if (comma == std::string_view::npos) return false;
  std::string_view rest = value.substr(comma);
  int* const required[] = {&line.X, &line.Y, &line.Width, &line.Height};
  for (int* field : required) {
    if (!ReadCoordinate(rest, *field)) return false;
  }
  int* const optional[] = {&line.CenterX, &line.CenterY, &line.Outer, &line.Inner,
                           &line.StartX,  &line.StartY,  &line.EndX,  &line.EndY};
  for (int* field : optional) {
    if (!ReadCoordinate(rest, *field)) break;
  }
  return true;
}

SkinFile ReadSkinFile(const IniDocument& ini) {
  SkinFile file;
  auto screen = [&ini](std::string_view key) { return ini.Get("SCREEN", key).value_or(""); };
  file.Normal = screen("Normal");
  file.Over = screen("Over");
  file.Down = screen("Down");
  file.Disable = screen("Disable");
  file.Mask = screen("Mask");
  if (const std::string start = screen("StartPosi"); !start.empty())
    ReadStartPosition(start, file.StartX, file.StartY);
  for (const IniDocument::Entry& entry : ini.Entries("BUTTONPOS")) {
    if (entry.value.empty()) continue;
    ButtonLine line;
    if (ParseButtonLine(entry.value, line) && line.Width > 0 && line.Height > 0) file.Buttons.push_back(line);
  }
  return file;
}

}  // namespace korvane
