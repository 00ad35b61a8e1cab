#pragma once

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/file_io.h"
#include "platform/ini_document.h"
#include "platform/program_folder.h"

namespace korvane {

// The receiver the program is built for, used when "config.ini" names none. These are test
// identifiers; whoever ships the product for a receiver puts its ids into "config-set.ini".
constexpr std::int32_t kDefaultVendorId = 0x1209;
constexpr std::int32_t kDefaultProductId = 0x0001;

constexpr std::string_view kSettingSection = "Setting";

// A settings value that is not a number. The program cannot go on with it.
class SettingsError : public std::runtime_error {
 public:
  SettingsError(const std::filesystem::path& file, std::string_view key, std::string_view value);
};

// ReadIniInt on a document: a present, non-empty text is converted (hex: as hexadecimal digits,
// without any prefix; decimal: an optional sign and digits, within 32 bits); a missing or empty
// text gives `fallback`, which is written into the document as WriteIniInt writes it.
std::int32_t ReadIniInt(IniDocument& doc, const std::filesystem::path& file, std::string_view section,
                        std::string_view key, std::int32_t fallback, bool hex);
void WriteIniInt(IniDocument& doc, std::string_view section, std::string_view key, std::int32_t value,
                 bool hex);
// A non-empty value as read; otherwise `fallback`, written back only when it is not empty.
std::string ReadIniString(IniDocument& doc, std::string_view section, std::string_view key,
                          std::string_view fallback);

struct Settings {
  std::int32_t Vid = kDefaultVendorId;
  std::int32_t Pid = kDefaultProductId;
  std::int32_t CurrentProfile = 0;
  std::string Www;
  std::string Online;
  std::string Help;
  std::int32_t Language = -1;
  std::int32_t DpiIndicator = 0;
  std::int32_t BatteryMaxVol = 420;
  std::int32_t BatteryMinVol = 300;
  std::int32_t BatteryDetectPercent = 50;
  std::int32_t BatteryValidMin = 0;
  std::int32_t BatteryValidMax = 249;
  // 1: the mouse takes the profile bound to the program in front ("bindings.ini"). Not written
  // back when missing: a file without it reads as off.
  std::int32_t FollowProgram = 0;
  // 0: no low-battery notice ("Battery notices" in the tray menu); on when missing, and not
  // written back then.
  std::int32_t BatteryNotices = 1;
};

// Copies the template to "config.ini" when that does not exist, reads every key and writes the
// integer keys that were missing with their defaults. Throws SettingsError (having written
// nothing) when a value is not a number. A CurrentProfile outside 0..4 is taken as 0. A file
// that is there but cannot be read gives the defaults and is left as it is. problems, when
// given, gets every file that could not be read or written.
Settings LoadSettings(const ProgramFolder& folder, FileErrors* problems = nullptr);

// The settings LoadSettings would give, without writing anything: "config.ini", or before the
// first start the template, with the defaults of missing keys in memory only. For the commands
// that only look. problems, when given, gets a file that is there but cannot be read.
Settings ReadSettings(const ProgramFolder& folder, FileErrors* problems = nullptr);

// Write CurrentProfile and DPI Indicator / Language / FollowProgram. A settings file that is there but cannot
// be read is not written over: the write fails with the reason it could not be read.
WriteResult SaveProfileSettings(const ProgramFolder& folder, const Settings& settings);
WriteResult SaveLanguageSetting(const ProgramFolder& folder, const Settings& settings);
WriteResult SaveFollowSetting(const ProgramFolder& folder, const Settings& settings);
WriteResult SaveBatteryNoticeSetting(const ProgramFolder& folder, const Settings& settings);

// DPI of "currentDpi.ini" (default -1, written when missing).
std::int32_t LoadCurrentDpi(const ProgramFolder& folder);
// The same value without writing the file.
std::int32_t ReadCurrentDpi(const ProgramFolder& folder);

}  // namespace korvane
