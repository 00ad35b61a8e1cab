#include "app/settings.h"

#include <charconv>
#include <cstdio>
#include <initializer_list>
#include <optional>
#include <utility>

#include "platform/file_io.h"
#include "platform/message_quote.h"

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

// Settings files are a few hundred bytes; one of this size is not ours to read (or replace).
constexpr std::uintmax_t kMaxSettingsFileBytes = 4u << 20;

// The settings file as a document: empty when there is no file. Nothing, with the reason, when
// the file is there but cannot be read: such a file is never written over, so what it holds
// survives until it can be read again. onDisk, when given, receives the text read (nothing when
// there is no file), for StoreDocument to compare with.
std::optional<IniDocument> LoadDocument(const std::filesystem::path& file, std::error_code& reason,
                                        std::optional<std::string>* onDisk = nullptr) {
  auto text = ReadFileText(file, kMaxSettingsFileBytes, reason);
  if (onDisk != nullptr) *onDisk = text;
  if (text) return IniDocument::Parse(*text);
  if (reason != std::errc::no_such_file_or_directory) return std::nullopt;
  reason.clear();
  return IniDocument::Parse(std::string());
}

// Rewrites the file only when the document differs from onDisk, the text LoadDocument read from
// it, so reading complete settings touches no file.
WriteResult StoreDocument(const std::filesystem::path& file, const IniDocument& doc,
                          const std::optional<std::string>& onDisk) {
  const auto text = doc.Text();
  if (onDisk == text) return {};
  return WriteFileAtomically(file, text);
}

// Sets these decimal keys of the settings section and stores the file.
WriteResult StoreInts(const std::filesystem::path& file,
                      std::initializer_list<std::pair<std::string_view, std::int32_t>> values) {
  std::error_code reason;
  std::optional<std::string> onDisk;
  auto doc = LoadDocument(file, reason, &onDisk);
  if (!doc) return FileError{file, reason, true};
  for (const auto& [key, value] : values) WriteIniInt(*doc, kSettingSection, key, value, false);
  return StoreDocument(file, *doc, onDisk);
}

// Reads every key in the order the configurator reads them; missing integer keys get their
// defaults, in the document too.
Settings ReadKeys(IniDocument& doc, const std::filesystem::path& file) {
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
  if (const auto follow = doc.Get(s, "FollowProgram"); follow && !follow->empty()) {
    const auto value = ParseDecimal(*follow);
    if (!value) throw SettingsError(file, "FollowProgram", *follow);
    st.FollowProgram = *value;
  }
  if (const auto notices = doc.Get(s, "BatteryNotices"); notices && !notices->empty()) {
    const auto value = ParseDecimal(*notices);
    if (!value) throw SettingsError(file, "BatteryNotices", *notices);
    st.BatteryNotices = *value;
  }
  if (st.CurrentProfile < 0 || st.CurrentProfile > 4) st.CurrentProfile = 0;
  return st;
}

}  // namespace

SettingsError::SettingsError(const std::filesystem::path& file, std::string_view key, std::string_view value)
    : std::runtime_error(QuoteForMessage(value) + " is not a valid value for " + std::string(key) + " in " +
                         file.string()) {}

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

Settings LoadSettings(const ProgramFolder& folder, FileErrors* problems) {
  FileErrors found;
  const auto file = folder.SettingsFile();
  std::error_code ec;
  std::filesystem::create_directories(folder.userDir, ec);
  if (ec) found.push_back({folder.userDir, ec});
  if (!std::filesystem::exists(file, ec)) {
    if (const auto tmpl = ReadFileText(folder.SettingsTemplate(), kMaxSettingsFileBytes)) {
      if (auto copied = WriteFileAtomically(file, *tmpl); !copied) found.push_back(copied.Error());
    }
  }

  std::error_code reason;
  std::optional<std::string> onDisk;
  const auto loaded = LoadDocument(file, reason, &onDisk);
  if (!loaded) found.push_back({file, reason, true});
  auto doc = loaded.value_or(IniDocument::Parse(std::string()));
  const Settings st = ReadKeys(doc, file);
  if (loaded) {
    if (auto stored = StoreDocument(file, doc, onDisk); !stored) found.push_back(stored.Error());
  }
  if (problems != nullptr) *problems = std::move(found);
  return st;
}

Settings ReadSettings(const ProgramFolder& folder, FileErrors* problems) {
  FileErrors found;
  std::error_code ec;
  // Before the first start there is no "config.ini": the template is what it would begin as.
  const auto file =
      std::filesystem::exists(folder.SettingsFile(), ec) ? folder.SettingsFile() : folder.SettingsTemplate();
  std::error_code reason;
  auto doc = LoadDocument(file, reason);
  if (!doc) found.push_back({file, reason, true});
  IniDocument values = doc.value_or(IniDocument::Parse(std::string()));
  const Settings st = ReadKeys(values, file);
  if (problems != nullptr) *problems = std::move(found);
  return st;
}

WriteResult SaveProfileSettings(const ProgramFolder& folder, const Settings& settings) {
  return StoreInts(folder.SettingsFile(),
                   {{"CurrentProfile", settings.CurrentProfile}, {"DPI Indicator", settings.DpiIndicator}});
}

WriteResult SaveLanguageSetting(const ProgramFolder& folder, const Settings& settings) {
  return StoreInts(folder.SettingsFile(), {{"Language", settings.Language}});
}

WriteResult SaveFollowSetting(const ProgramFolder& folder, const Settings& settings) {
  return StoreInts(folder.SettingsFile(), {{"FollowProgram", settings.FollowProgram}});
}

WriteResult SaveBatteryNoticeSetting(const ProgramFolder& folder, const Settings& settings) {
  return StoreInts(folder.SettingsFile(), {{"BatteryNotices", settings.BatteryNotices}});
}

std::int32_t LoadCurrentDpi(const ProgramFolder& folder) {
  const auto file = folder.CurrentDpiFile();
  std::error_code reason;
  std::optional<std::string> onDisk;
  auto doc = LoadDocument(file, reason, &onDisk);
  if (!doc) return -1;
  const auto dpi = ReadIniInt(*doc, file, kSettingSection, "DPI", -1, false);
  // Writing the missing key is a courtesy to whoever reads the file next; the value read stands
  // either way, so a failure here is not worth telling.
  static_cast<void>(StoreDocument(file, *doc, onDisk));
  return dpi;
}

std::int32_t ReadCurrentDpi(const ProgramFolder& folder) {
  const auto file = folder.CurrentDpiFile();
  std::error_code reason;
  auto doc = LoadDocument(file, reason);
  if (!doc) return -1;
  return ReadIniInt(*doc, file, kSettingSection, "DPI", -1, false);
}

}  // namespace korvane
