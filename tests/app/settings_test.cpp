/*
 * Checks how the settings files are loaded, completed with defaults and saved, mostly by comparing
 * the exact text on disk. Loading can write: it copies a template when there is no settings file
 * yet and appends missing integer keys. A value that does not parse stops the load with an
 * exception and leaves the file as it was. A file that cannot be read gives defaults and a
 * reported problem, and later saves fail so that its content survives.
 */
#include "app/settings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "app/current_profile.h"
#include "platform/file_io.h"
#include "platform/message_quote.h"
#include "support/other_user.h"
#include "support/temp_dir.h"

namespace korvane {
namespace {

class SettingsTest : public testing::Test {
 protected:
  // A failed assertion leaves only this helper, not the test that called it.
  void Write(const std::filesystem::path& file, std::string_view text) {
    ASSERT_TRUE(WriteFileAtomically(file, text));
  }
  std::string Read(const std::filesystem::path& file) { return ReadFileText(file).value_or("<missing>"); }

  test::TempDir dir_;
  // Neither subfolder exists at the start, so a test that writes a file before loading has to
  // create its folder first.
  ProgramFolder folder_{dir_ / "user", dir_ / "data"};
};

// Compared as a whole, so the order of the keys matters too. The text settings are absent, and so
// are FollowProgram and BatteryNotices, which loading does not add.
constexpr const char* kAllDefaults =
    "[Setting]\n"
    "VID=1209\n"
    "PID=0001\n"
    "CurrentProfile=0\n"
    "Language=-1\n"
    "DPI Indicator=0\n"
    "BatteryMaxVol=420\n"
    "BatteryMinVol=300\n"
    "BatteryDetectPercent=50\n"
    "BatteryValidMin=0\n"
    "BatteryValidMax=249\n";

TEST_F(SettingsTest, NothingPresentGivesDefaultsWrittenForIntegerKeysOnly) {
  const auto s = LoadSettings(folder_);
  EXPECT_EQ(s.Vid, 0x1209);
  EXPECT_EQ(s.Pid, 0x0001);
  EXPECT_EQ(s.Language, -1);
  EXPECT_EQ(s.BatteryValidMax, 249);
  EXPECT_EQ(Read(folder_.SettingsFile()), kAllDefaults);
}

TEST_F(SettingsTest, TemplateIsCopiedThenCompleted) {
  std::filesystem::create_directories(folder_.dataDir);
  Write(folder_.SettingsTemplate(),
        "; shipped\r\n[Setting]\r\nVID=1a2b\r\nWWW=https://example.com\r\nLanguage=2\r\n");
  const auto s = LoadSettings(folder_);
  EXPECT_EQ(s.Vid, 0x1A2B);
  EXPECT_EQ(s.Pid, kDefaultProductId);
  EXPECT_EQ(s.Www, "https://example.com");
  EXPECT_EQ(s.Language, 2);
  const auto text = Read(folder_.SettingsFile());
  // The copied text keeps its comment, its order and its CR LF line ends. The first missing key,
  // PID, follows directly after it in the same style.
  EXPECT_TRUE(text.starts_with(
      "; shipped\r\n[Setting]\r\nVID=1a2b\r\nWWW=https://example.com\r\nLanguage=2\r\nPID=0001\r\n"))
      << text;
  // Missing text settings are not filled in, unlike the integer ones.
  EXPECT_EQ(text.find("Online"), std::string::npos);
  EXPECT_EQ(text.find("Help"), std::string::npos);

  // An existing "config.ini" is never overwritten by the template.
  Write(folder_.SettingsTemplate(), "[Setting]\nVID=ffff\n");
  EXPECT_EQ(LoadSettings(folder_).Vid, 0x1A2B);
}

TEST_F(SettingsTest, CompleteSettingsAreNotRewritten) {
  LoadSettings(folder_);
  const auto before = std::filesystem::last_write_time(folder_.SettingsFile());
  // Moves the file's time back an hour, so that a rewrite shows even if both loads fall within one
  // tick of the file system's clock.
  std::filesystem::last_write_time(folder_.SettingsFile(), before - std::chrono::hours(1));
  LoadSettings(folder_);
  EXPECT_EQ(std::filesystem::last_write_time(folder_.SettingsFile()), before - std::chrono::hours(1));
}

// The line goes into the file as it stands, and the key is what the error message has to name.
struct BadValue {
  const char* line;
  const char* key;
};

TEST_F(SettingsTest, ValueThatIsNotANumberStopsWithoutWritingAnything) {
  // Among these are a "0x" prefix, a letter beyond "f", a ninth significant hexadecimal digit, a
  // fraction, a decimal number too large for 32 bits, and two signs in a row.
  const BadValue cases[] = {
      {"VID=0x1209", "VID"},
      {"PID=12g4", "PID"},
      {"VID=123456789", "VID"},
      {"Language=two", "Language"},
      {"CurrentProfile=1.5", "CurrentProfile"},
      {"BatteryMaxVol=99999999999", "BatteryMaxVol"},
      {"DPI Indicator=+-1", "DPI Indicator"},
  };
  std::filesystem::create_directories(folder_.userDir);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    const std::string text = std::string("[Setting]\n") + c.line + "\n";
    Write(folder_.SettingsFile(), text);
    try {
      LoadSettings(folder_);
      // Reached only when LoadSettings returns normally, which is the failure here.
      ADD_FAILURE() << "no error";
    } catch (const SettingsError& e) {
      const std::string message = e.what();
      EXPECT_NE(message.find(c.key), std::string::npos) << message;
      EXPECT_NE(message.find("config.ini"), std::string::npos) << message;
    }
    // The other keys are missing from this file, so this also shows that no defaults were added
    // before the bad value was found.
    EXPECT_EQ(Read(folder_.SettingsFile()), text);
  }
}

// The value is quoted whole up to a NUL or a control character and shortly when long: the message
// stays one line that names the key and the file.
TEST_F(SettingsTest, BadValuesAreQuotedSafelyAndShortly) {
  struct Case {
    std::string value;
    std::string shown;
  };
  // The first string is given its length of 5, since a plain C string would end at the NUL. Its
  // literal is split in two because "\034" in one piece would be read as a single octal escape. In
  // the last case 500000 sevens and one "x" make the 500001 bytes named in the message.
  const Case cases[] = {
      {std::string("12\0"
                   "34",
                   5),
       "\"12\\x0034\""},
      {"1\x1B[2J", "\"1\\x1B[2J\""},
      {std::string(500000, '7') + "x",
       "\"" + std::string(kMaxQuotedCharacters, '7') + "\"... (500001 bytes)"},
  };
  std::filesystem::create_directories(folder_.userDir);
  for (const Case& c : cases) {
    Write(folder_.SettingsFile(), "[Setting]\nLanguage=" + c.value + "\n");
    try {
      LoadSettings(folder_);
      ADD_FAILURE() << "no error";
    } catch (const SettingsError& e) {
      const std::string message = e.what();
      // The whole message is compared, so extra text or a raw control character would fail too.
      EXPECT_EQ(message,
                c.shown + " is not a valid value for Language in " + folder_.SettingsFile().string());
    }
  }
}

// A settings file saved as UTF-16 by an editor is read in UTF-16 and completed in UTF-16.
TEST_F(SettingsTest, Utf16FileIsReadAndCompletedInItsOwnEncoding) {
  // Builds little-endian UTF-16: the byte order mark FF FE, then each ASCII character followed by
  // a zero byte. The braces make a string of exactly these two characters.
  auto utf16 = [](std::string_view ascii) {
    std::string out = "\xFF\xFE";
    for (const char c : ascii) out += std::string{c, '\0'};
    return out;
  };
  std::filesystem::create_directories(folder_.userDir);
  Write(folder_.SettingsFile(), utf16("[Setting]\r\nCurrentProfile=3\r\nLanguage=2\r\n"));
  const auto s = LoadSettings(folder_);
  EXPECT_EQ(s.CurrentProfile, 3);
  EXPECT_EQ(s.Language, 2);
  const std::string text = Read(folder_.SettingsFile());
  // The first appended key has to be UTF-16 as well. Plain ASCII after the old text would make the
  // file unreadable from that point on.
  EXPECT_TRUE(text.starts_with(utf16("[Setting]\r\nCurrentProfile=3\r\nLanguage=2\r\nVID=1209\r\n"))) << text;
  EXPECT_EQ(text.size() % 2, 0u);
}

TEST_F(SettingsTest, NumberForms) {
  std::filesystem::create_directories(folder_.userDir);
  Write(folder_.SettingsFile(),
        "[Setting]\nVID=FFFFFFFF\nPID=0\nLanguage=-7\nBatteryMinVol=+310\nDPI Indicator=\n");
  const auto s = LoadSettings(folder_);
  // Eight hexadecimal digits fill all 32 bits, and as a signed value FFFFFFFF is -1.
  EXPECT_EQ(s.Vid, -1);
  EXPECT_EQ(s.Pid, 0);
  EXPECT_EQ(s.Language, -7);
  EXPECT_EQ(s.BatteryMinVol, 310);
  EXPECT_EQ(s.DpiIndicator, 0);
  // An empty value counts as missing: it loads as the default 0, which is also written to the
  // file.
  EXPECT_NE(Read(folder_.SettingsFile()).find("DPI Indicator=0\n"), std::string::npos);
}

struct HexCase {
  const char* text;
  // Signed, like the setting it is compared with, so the pattern FFFFFFFF is expected as -1.
  std::int32_t value;
};

// A hexadecimal value is read by its digits: leading zeros do not count against the 32 bits,
// only a value that needs more than eight significant digits is not a number.
TEST_F(SettingsTest, HexadecimalValuesAreReadByTheirDigits) {
  // "000001A2B" has nine digits but only four that count, so it is accepted, while "123456789" in
  // the test of bad values is not.
  const HexCase cases[] = {
      {"1a2b", 0x1A2B},         {"0001", 0x0001},         {"000001A2B", 0x1A2B},
      {"00000000FFFFFFFF", -1}, {"7FFFFFFF", 0x7FFFFFFF},
  };
  std::filesystem::create_directories(folder_.userDir);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    Write(folder_.SettingsFile(), std::string("[Setting]\nVID=") + c.text + "\n");
    EXPECT_EQ(LoadSettings(folder_).Vid, c.value);
  }
  // Without its leading zero this is a 1 and eight zeros, nine significant digits, which needs 33
  // bits.
  Write(folder_.SettingsFile(), "[Setting]\nVID=0100000000\n");
  EXPECT_THROW(LoadSettings(folder_), SettingsError);
}

TEST_F(SettingsTest, CurrentProfileOutsideTheFiveIsTakenAsTheFirst) {
  std::filesystem::create_directories(folder_.userDir);
  // The valid indexes are 0 to 4. A number outside them goes to 0 and not to the nearest valid
  // one, and it raises no error, unlike text that is not a number.
  for (const char* value : {"5", "-1", "2147483647"}) {
    Write(folder_.SettingsFile(), std::string("[Setting]\nCurrentProfile=") + value + "\n");
    EXPECT_EQ(LoadSettings(folder_).CurrentProfile, 0) << value;
  }
  Write(folder_.SettingsFile(), "[Setting]\nCurrentProfile=4\n");
  EXPECT_EQ(LoadSettings(folder_).CurrentProfile, 4);
}

TEST_F(SettingsTest, CurrentDpiFileIsCreatedWithItsDefault) {
  std::filesystem::create_directories(folder_.userDir);
  // The missing file is created by the load itself, and an existing value is then read back as it
  // is.
  EXPECT_EQ(LoadCurrentDpi(folder_), -1);
  EXPECT_EQ(Read(folder_.CurrentDpiFile()), "[Setting]\nDPI=-1\n");
  Write(folder_.CurrentDpiFile(), "[Setting]\r\nDPI=3\r\n");
  EXPECT_EQ(LoadCurrentDpi(folder_), 3);
}

TEST_F(SettingsTest, SavingChangesOnlyItsKeys) {
  auto s = LoadSettings(folder_);
  s.CurrentProfile = 3;
  s.DpiIndicator = 1;
  s.Language = 1;
  // Changed only in memory. If a save wrote the whole struct, the reload below would find 1 and
  // not 420.
  s.BatteryMaxVol = 1;  // not saved by either
  ASSERT_TRUE(SaveProfileSettings(folder_, s));
  ASSERT_TRUE(SaveLanguageSetting(folder_, s));
  const auto again = LoadSettings(folder_);
  EXPECT_EQ(again.CurrentProfile, 3);
  EXPECT_EQ(again.DpiIndicator, 1);
  EXPECT_EQ(again.Language, 1);
  EXPECT_EQ(again.BatteryMaxVol, 420);
}

TEST_F(SettingsTest, FollowProgramIsOffWhenMissingAndWrittenOnlyWhenSaved) {
  auto s = LoadSettings(folder_);
  EXPECT_EQ(s.FollowProgram, 0);
  // The default applies without being written, so a file that never had the key stays as it is
  // until the user's choice is saved.
  EXPECT_EQ(Read(folder_.SettingsFile()), kAllDefaults);
  s.FollowProgram = 1;
  ASSERT_TRUE(SaveFollowSetting(folder_, s));
  // The new key goes after the existing ones, and nothing else in the file changes.
  EXPECT_EQ(Read(folder_.SettingsFile()), std::string(kAllDefaults) + "FollowProgram=1\n");
  EXPECT_EQ(LoadSettings(folder_).FollowProgram, 1);
  Write(folder_.SettingsFile(), "[Setting]\nFollowProgram=on\n");
  EXPECT_THROW(LoadSettings(folder_), SettingsError);
}

TEST_F(SettingsTest, BatteryNoticesAreOnWhenMissingAndWrittenOnlyWhenSaved) {
  auto s = LoadSettings(folder_);
  // Here a missing key means on, the opposite of FollowProgram, so the saved value that makes a
  // difference is 0.
  EXPECT_EQ(s.BatteryNotices, 1);
  EXPECT_EQ(Read(folder_.SettingsFile()), kAllDefaults);
  s.BatteryNotices = 0;
  ASSERT_TRUE(SaveBatteryNoticeSetting(folder_, s));
  EXPECT_EQ(Read(folder_.SettingsFile()), std::string(kAllDefaults) + "BatteryNotices=0\n");
  EXPECT_EQ(LoadSettings(folder_).BatteryNotices, 0);
  Write(folder_.SettingsFile(), "[Setting]\nBatteryNotices=yes\n");
  EXPECT_THROW(LoadSettings(folder_), SettingsError);
}

TEST_F(SettingsTest, SetCurrentProfile) {
  auto s = LoadSettings(folder_);
  ProfileTable table(folder_.ConfigDir(), [] { return -1; });
  table.SetEditedIndex(3);
  // With -1 the profile being edited is taken, here 3. The settings, the table and the file all
  // have to agree afterwards.
  ASSERT_TRUE(SetCurrentProfile(-1, s, table, folder_));
  EXPECT_EQ(s.CurrentProfile, 3);
  EXPECT_EQ(table.ActiveIndex(), 3u);
  EXPECT_EQ(LoadSettings(folder_).CurrentProfile, 3);
  // An index past the last profile is ignored and still reported as a success.
  EXPECT_TRUE(SetCurrentProfile(5, s, table, folder_)) << "an ignored index writes nothing";
  EXPECT_EQ(s.CurrentProfile, 3);
  ASSERT_TRUE(SetCurrentProfile(1, s, table, folder_));
  EXPECT_EQ(LoadSettings(folder_).CurrentProfile, 1);
}

// A settings file that is there but cannot be read: what it holds must survive the start-up
// and every later save, which fail instead and say why.
struct UnreadableCase {
  const char* name;
  // Puts the unreadable file in place; false when this machine cannot do it.
  bool (*make)(const std::filesystem::path& file, const std::string& text);
  // Expected both from the load's reported problem and from the refused save.
  std::errc reason;
};
void PrintTo(const UnreadableCase& c, std::ostream* os) {
  *os << c.name;
}

// Adds 4 MiB of semicolons after the text, so the file is over the limit while its beginning stays
// recognisable.
bool OverTheReadLimit(const std::filesystem::path& file, const std::string& text) {
  return static_cast<bool>(WriteFileAtomically(file, text + std::string(4u << 20, ';')));
}
// Mode 0 does not stop a privileged user from reading, which is why this case is run as another
// user where that is possible.
bool NoPermission(const std::filesystem::path& file, const std::string& text) {
  return static_cast<bool>(WriteFileAtomically(file, text)) && ::chmod(file.c_str(), 0) == 0;
}

class UnreadableSettingsTest : public testing::TestWithParam<UnreadableCase> {
 protected:
  test::TempDir dir_;
  ProgramFolder folder_{dir_ / "user", dir_ / "data"};
};

// The checks, as a number of failed ones (0: all held), so that they can run as another user.
int LoadAndSaveLeaveTheFile(const ProgramFolder& folder, std::errc reason) {
  int failed = 0;
  FileErrors problems;
  // With a list for problems passed in, an unreadable file does not stop the load. The settings
  // come back as defaults and the reason goes into the list.
  Settings s = LoadSettings(folder, &problems);
  failed += s.CurrentProfile == 0 && s.Language == -1 && s.Www.empty() ? 0 : 1;
  failed += problems.size() == 1 && problems[0].file == folder.SettingsFile() && problems[0].reading &&
                    problems[0].reason == reason
                ? 0
                : 1;
  s.CurrentProfile = 2;
  // The save has to fail at reading, for the same reason as the load. Otherwise it would put a
  // file of defaults in place of one it never saw.
  const WriteResult profile = SaveProfileSettings(folder, s);
  failed += !profile && profile.Error().reading && profile.Error().reason == reason ? 0 : 1;
  failed += SaveLanguageSetting(folder, s) ? 1 : 0;
  return failed;
}

TEST_P(UnreadableSettingsTest, IsNeverWrittenOverAndTheSavesSaySo) {
  const std::string text = "[Setting]\nCurrentProfile=3\nLanguage=2\nWWW=https://example.com\n";
  std::filesystem::create_directories(folder_.userDir);
  const auto file = folder_.SettingsFile();
  // Only the permission case depends on who runs it. The size limit holds for any user, so that
  // case stays in this process.
  const bool asOtherUser = GetParam().reason == std::errc::permission_denied && test::CanBecomeOtherUser();
  ASSERT_TRUE(GetParam().make(file, text));
  // The file's identity is recorded as well as its size: a replacement by rename gets a new inode
  // even when its text is the same.
  struct stat before {};
  ASSERT_EQ(::stat(file.c_str(), &before), 0);

  if (asOtherUser) {
    // The other user needs access to the folder itself, or the checks would fail for a reason
    // other than the file's mode.
    test::HandToOtherUser(dir_.Path());
    EXPECT_EQ(test::RunAsOtherUser([&] { return LoadAndSaveLeaveTheFile(folder_, GetParam().reason); }), 0);
  } else {
    EXPECT_EQ(LoadAndSaveLeaveTheFile(folder_, GetParam().reason), 0);
  }

  struct stat after {};
  ASSERT_EQ(::stat(file.c_str(), &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino) << "the file was replaced";
  EXPECT_EQ(after.st_size, before.st_size);
  ::chmod(file.c_str(), 0600);
  // Readable again now that the mode is restored, so the original text can be compared. For the
  // large file only its beginning is checked.
  EXPECT_TRUE(ReadFileText(file).value_or("").starts_with(text));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UnreadableSettingsTest,
    testing::Values(UnreadableCase{"OverTheReadLimit", OverTheReadLimit, std::errc::file_too_large},
                    UnreadableCase{"NoPermission", NoPermission, std::errc::permission_denied}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(SettingsTest, ANamedPipeInPlaceOfTheSettingsIsNotWaitedFor) {
  std::filesystem::create_directories(folder_.userDir);
  // Opening a named pipe for reading normally blocks until a writer appears. None ever does here,
  // so a plain open would hang the test.
  ASSERT_EQ(::mkfifo(folder_.SettingsFile().c_str(), 0600), 0);
  ASSERT_EQ(::mkfifo(folder_.CurrentDpiFile().c_str(), 0600), 0);
  FileErrors problems;
  const Settings s = LoadSettings(folder_, &problems);
  EXPECT_EQ(s.CurrentProfile, 0);
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0].reason, NotARegularFile());
  // The DPI file is a pipe too, and its load falls back to the default without waiting.
  EXPECT_EQ(LoadCurrentDpi(folder_), -1);
  EXPECT_FALSE(SaveProfileSettings(folder_, s));
  // Both are still pipes, so neither the loads nor the refused save put a regular file in their
  // place.
  EXPECT_TRUE(std::filesystem::is_fifo(folder_.SettingsFile()));
  EXPECT_TRUE(std::filesystem::is_fifo(folder_.CurrentDpiFile()));
}

}  // namespace
}  // namespace korvane
