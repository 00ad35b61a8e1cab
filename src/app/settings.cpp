#include "app/settings.h"

#include <charconv>
#include <cstdio>
#include <optional>

#include "platform/file_io.h"

namespace korvane {
namespace {

std::optional<std::int32_t> ParseHex(std::string_view text) {
  // Digits of a 32-bit value (leading zeros do not count); like the platform's conversion,
  // values above 0x7FFFFFFF wrap to negative.
  if (text.empty()) return std::nullopt;
  std::uint32_t value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return static_cast<std::int32_t>(value);
}

std::optional<std::int32_t> ParseDecimal(std::string_view text) {
  if (text.starts_with('+')) {
    text.remove_prefix(1);
    if (text.starts_with('-')) return std::nullopt;
  }
  std::int32_t value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, 10);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

IniDocument LoadDocument(const std::filesystem::path& file) {
  return IniDocument::Parse(ReadFileText(file).value_or(std::string()));
}

// Rewrites the file only when the document differs from it, so reading complete settings
// touches no file.
bool StoreDocument(const std::filesystem::path& file, const IniDocument& doc) {
  const auto text = doc.Text();
  if (ReadFileText(file) == text) return true;
  return WriteFileAtomically(file, text);
}

}  // namespace

SettingsError::SettingsError(const std::filesystem::path& file, std::string_view key, std::string_view value)
    : std::runtime_error(std::string("\"")
                             .append(value)
                             .append("\" is not a valid value for ")
                             .append(key)
                             .append(" in ")
                             .append(file.string())) {}

std::int32_t ReadIniInt(IniDocument& doc, const std::filesystem::path& file, std::string_view section,
                        std::string_view key, std::int32_t fallback, bool hex) {
  const auto text = doc.Get(section, key);
  if (!text || text->empty()) {
    WriteIniInt(doc, section, key, fallback, hex);
    return fallback;
  }
  const auto value = hex ? ParseHex(*text) : ParseDecimal(*text);
  if (!value) throw SettingsError(file, key, *text);
  return *value;
}

void WriteIniInt(IniDocument& doc, std::string_view section, std::string_view key, std::int32_t value,
                 bool hex) {
  if (hex) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%04X", static_cast<unsigned>(value));
    doc.Set(section, key, buffer);
  } else {
    doc.Set(section, key, std::to_string(value));
  }
}

std::string ReadIniString(IniDocument& doc, std::string_view section, std::string_view key,
                          std::string_view fallback) {
  if (auto text = doc.Get(section, key); text && !text->empty()) return *text;
  if (!fallback.empty()) doc.Set(section, key, fallback);
  return std::string(fallback);
}

Settings LoadSettings(const ProgramFolder& folder) {
  const auto file = folder.SettingsFile();
  std::error_code ec;
  std::filesystem::create_directories(folder.userDir, ec);
  if (!std::filesystem::exists(file, ec)) {
    if (const auto tmpl = ReadFileText(folder.SettingsTemplate())) WriteFileAtomically(file, *tmpl);
  }

  auto doc = LoadDocument(file);
  const auto s = kSettingSection;
  Settings st;
  st.Vid = ReadIniInt(doc, file, s, "VID", kDefaultVendorId, true);
  st.Pid = ReadIniInt(doc, file, s, "PID", kDefaultProductId, true);
  st.CurrentProfile = ReadIniInt(doc, file, s, "CurrentProfile", 0, false);
  st.Www = ReadIniString(doc, s, "WWW", "");
  st.Online = ReadIniString(doc, s, "Online", "");
  st.Help = ReadIniString(doc, s, "Help", "");
  st.Language = ReadIniInt(doc, file, s, "Language", -1, false);
  st.DpiIndicator = ReadIniInt(doc, file, s, "DPI Indicator", 0, false);
  st.BatteryMaxVol = ReadIniInt(doc, file, s, "BatteryMaxVol", 420, false);
  st.BatteryMinVol = ReadIniInt(doc, file, s, "BatteryMinVol", 300, false);
  st.BatteryDetectPercent = ReadIniInt(doc, file, s, "BatteryDetectPercent", 50, false);
  st.BatteryValidMin = ReadIniInt(doc, file, s, "BatteryValidMin", 0, false);
  st.BatteryValidMax = ReadIniInt(doc, file, s, "BatteryValidMax", 249, false);
  StoreDocument(file, doc);

  if (st.CurrentProfile < 0 || st.CurrentProfile > 4) st.CurrentProfile = 0;
  return st;
}

bool SaveProfileSettings(const ProgramFolder& folder, const Settings& settings) {
  const auto file = folder.SettingsFile();
  auto doc = LoadDocument(file);
  WriteIniInt(doc, kSettingSection, "CurrentProfile", settings.CurrentProfile, false);
  WriteIniInt(doc, kSettingSection, "DPI Indicator", settings.DpiIndicator, false);
  return StoreDocument(file, doc);
}

bool SaveLanguageSetting(const ProgramFolder& folder, const Settings& settings) {
  const auto file = folder.SettingsFile();
  auto doc = LoadDocument(file);
  WriteIniInt(doc, kSettingSection, "Language", settings.Language, false);
  return StoreDocument(file, doc);
}

std::int32_t LoadCurrentDpi(const ProgramFolder& folder) {
  const auto file = folder.CurrentDpiFile();
  auto doc = LoadDocument(file);
  const auto dpi = ReadIniInt(doc, file, kSettingSection, "DPI", -1, false);
  StoreDocument(file, doc);
  return dpi;
}

}  // namespace korvane
