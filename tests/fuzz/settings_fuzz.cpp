// Any text as a settings file, read and written as the program reads and writes "config.ini":
// reading every key either gives its value or a settings error (never anything else), a document
// that nothing changed gives back the text it was read from, and a value written reads
// back as written while every other key keeps its value.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/settings.h"
#include "platform/ini_document.h"

namespace {

constexpr std::string_view kIntegerKeys[] = {"CurrentProfile",  "Language",        "DPI Indicator",
                                             "BatteryMaxVol",   "BatteryMinVol",   "BatteryDetectPercent",
                                             "BatteryValidMin", "BatteryValidMax", "DPI"};
constexpr std::string_view kHexKeys[] = {"VID", "PID"};
constexpr std::string_view kTextKeys[] = {"WWW", "Online", "Help"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const korvane::IniDocument original = korvane::IniDocument::Parse(text);
  // UTF-8 text comes back byte for byte; UTF-16 text as its characters (an odd last byte or an
  // unpaired surrogate is not kept), and from then on byte for byte.
  const bool utf16 = text.starts_with("\xFF\xFE") || text.starts_with("\xFE\xFF");
  if (!utf16 && original.Text() != text) __builtin_trap();
  if (utf16 && korvane::IniDocument::Parse(original.Text()).Text() != original.Text()) __builtin_trap();

  korvane::IniDocument doc = original;
  const std::filesystem::path file = "config.ini";
  std::int32_t written = static_cast<std::int32_t>(size * 7919);
  for (const std::string_view key : kIntegerKeys) {
    try {
      korvane::ReadIniInt(doc, file, korvane::kSettingSection, key, -1, false);
    } catch (const korvane::SettingsError&) {
      korvane::WriteIniInt(doc, korvane::kSettingSection, key, written, false);
    }
  }
  for (const std::string_view key : kHexKeys) {
    try {
      korvane::ReadIniInt(doc, file, korvane::kSettingSection, key, 0x1209, true);
    } catch (const korvane::SettingsError&) {
      korvane::WriteIniInt(doc, korvane::kSettingSection, key, written, true);
    }
  }
  for (const std::string_view key : kTextKeys)
    korvane::ReadIniString(doc, korvane::kSettingSection, key, "x");

  // What was read or written reads back the same from the text written out.
  const korvane::IniDocument reread = korvane::IniDocument::Parse(doc.Text());
  for (const std::string_view key : kIntegerKeys) {
    if (reread.Get(korvane::kSettingSection, key) != doc.Get(korvane::kSettingSection, key)) __builtin_trap();
    if (korvane::IniDocument copy = reread;
        korvane::ReadIniInt(copy, file, korvane::kSettingSection, key, 0, false) !=
        korvane::ReadIniInt(doc, file, korvane::kSettingSection, key, 0, false))
      __builtin_trap();
  }
  for (const std::string_view key : kTextKeys) {
    if (reread.Get(korvane::kSettingSection, key) != doc.Get(korvane::kSettingSection, key)) __builtin_trap();
  }
  // Another section's keys are as they were.
  for (const auto& entry : original.Entries("Other")) {
    if (reread.Get("Other", entry.key) != entry.value) __builtin_trap();
  }
  written ^= 0x5A5A;
  korvane::WriteIniInt(doc, korvane::kSettingSection, "CurrentProfile", written, false);
  if (korvane::IniDocument::Parse(doc.Text()).Get(korvane::kSettingSection, "CurrentProfile") !=
      std::to_string(written))
    __builtin_trap();
  return 0;
}
