// A process that saves profiles, macros and settings without pause is killed (SIGKILL) at random
// points, again and again. After every kill each file must hold one whole version that was
// written, never a mix or a truncated one; and the next start of the configurator removes what
// the killed writes left behind.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "app/settings.h"
#include "macro/macro_record.h"
#include "macro/macro_table.h"
#include "macro/slot_readers.h"
#include "platform/file_io.h"
#include "platform/ini_file.h"
#include "platform/local_instance.h"
#include "platform/utf.h"
#include "profile/factory_defaults.h"
#include "profile/profile_table.h"
#include "support/instance_ready.h"
#include "support/temp_dir.h"

extern char** environ;

namespace korvane {
namespace {

constexpr std::size_t kMacrosPerGeneration = 4;

// What generation g of the saving process writes.
TProfileRecord ProfileOf(std::size_t profile, unsigned generation) {
  TProfileRecord record = FactoryProfile(profile);
  record.SetName(Utf8ToUtf16(std::string("g").append(std::to_string(generation))));
  record.Brightness = static_cast<std::uint8_t>(generation % 10);
  record.ButtonSlots[generation % kButtonCount].SingleKeyCode = static_cast<std::uint8_t>(generation);
  StoreProfileChecksum(record);
  return record;
}

std::u16string GenerationMacroName(unsigned generation, std::size_t index) {
  return Utf8ToUtf16(
      std::string("g").append(std::to_string(generation)).append("m").append(std::to_string(index)));
}

void FillMacros(MacroTable& table, unsigned generation) {
  while (table.Count() > 0) table.DeleteMacro(0);
  for (std::size_t i = 0; i < kMacrosPerGeneration; ++i) {
    TMacroRecord record = NewMacroRecord();
    AppendEvent(record, static_cast<std::uint8_t>(1 + generation % 100), true);
    record.SetName(GenerationMacroName(generation, i));
    table.StoreMacro(table.NewMacro(), record);
  }
}

// Saves one generation of every file: 0 when all were written, else which kind failed.
int SaveGeneration(const ProgramFolder& folder, unsigned generation) {
  ProfileTable profiles(folder.ConfigDir(), [] { return -1; });
  for (std::size_t p = 0; p < kProfileCount; ++p) profiles.Profile(p) = ProfileOf(p, generation);
  if (!profiles.SaveProfiles(-1).empty()) return 2;
  MacroTable macros(folder.ConfigDir());
  FillMacros(macros, generation);
  if (!macros.SaveMacroFile()) return 3;
  Settings settings;
  settings.CurrentProfile = static_cast<std::int32_t>(generation % kProfileCount);
  settings.Language = static_cast<std::int32_t>(generation);
  if (!SaveProfileSettings(folder, settings) || !SaveLanguageSetting(folder, settings)) return 4;
  return 0;
}

// Saves generation after generation until it is killed.
[[noreturn]] void SaveForEver(const ProgramFolder& folder, unsigned generation) {
  for (;; ++generation) {
    if (const int failed = SaveGeneration(folder, generation); failed != 0) std::_Exit(failed);
  }
}

class CrashSafetyTest : public testing::Test {
 protected:
  CrashSafetyTest() {
    std::filesystem::create_directories(Folder().userDir);
    std::filesystem::create_directories(dir_ / "run");
    ::chmod((dir_ / "run").c_str(), 0700);
  }

  ProgramFolder Folder() const { return {dir_ / "home", KORVANE_PROGRAM_DIR}; }

  // Empty when every file is one whole version; otherwise what is wrong.
  std::string CheckFiles() const {
    const ProgramFolder folder = Folder();
    std::string problems;
    for (int p = 0; p < static_cast<int>(kProfileCount); ++p) {
      const auto path = folder.ConfigDir() / ("Default" + std::to_string(p + 1) + ".pro");
      const auto bytes = ReadFileBytes(path, kProfileRecordSize + 1);
      const auto record = bytes ? ParseProfileRecord(*bytes) : std::nullopt;
      if (!record) {
        problems += path.filename().string() + " is not a valid profile; ";
        continue;
      }
      const std::string name = Utf16ToUtf8(record->Name());
      const unsigned generation = static_cast<unsigned>(std::strtoul(name.c_str() + 1, nullptr, 10));
      if (name.empty() || name[0] != 'g' || *record != ProfileOf(static_cast<std::size_t>(p), generation))
        problems += path.filename().string() + " holds no version that was written; ";
    }

    MacroTable macros(folder.ConfigDir());
    const auto macroBytes = ReadFileBytes(macros.FilePath(), kMacroFileSize + 1);
    const auto image = macroBytes ? ParseMacroFile(*macroBytes) : std::nullopt;
    if (!image || image->Count.Get() != kMacrosPerGeneration) {
      problems += "macro.qvd is not a valid macro file of a generation; ";
    } else {
      const std::string name = Utf16ToUtf8(MacroNameOf(image->Records[0]));
      const unsigned generation = static_cast<unsigned>(std::strtoul(name.c_str() + 1, nullptr, 10));
      MacroTable expected(dir_ / "expected");
      FillMacros(expected, generation);
      MacroFile want = expected.Image();
      want.Checksum.Set(ComputeMacroChecksum(want));
      if (!std::equal(want.Bytes().begin(), want.Bytes().end(), macroBytes->begin()))
        problems += "macro.qvd holds no version that was written; ";
    }

    // Settings carry no checksum: a whole file is exactly what the writer makes of its values.
    const auto text = ReadFileText(folder.SettingsFile());
    const auto current = ReadPrivateProfileValue(folder.SettingsFile(), "Setting", "CurrentProfile");
    const auto language = ReadPrivateProfileValue(folder.SettingsFile(), "Setting", "Language");
    if (!text || !current || !language || *text != SettingsText(*current, *language))
      problems += "config.ini is not a whole settings file; ";
    return problems;
  }

  // The settings file as the saving process writes it (all keys from a first save of defaults).
  static std::string SettingsText(const std::string& current, const std::string& language) {
    return "[Setting]\nCurrentProfile=" + current + "\nDPI Indicator=0\nLanguage=" + language + "\n";
  }

  std::size_t Temporaries() const {
    std::size_t count = 0;
    for (const auto& folder : {Folder().userDir, Folder().ConfigDir()}) {
      std::error_code ec;
      for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.path().filename().string().starts_with(".")) ++count;
    }
    return count;
  }

  // Runs the configurator on the folder as a user would start it, then ends it again.
  void StartAndEndTheConfigurator() {
    std::vector<std::string> env{"QT_QPA_PLATFORM=offscreen", "XDG_RUNTIME_DIR=" + (dir_ / "run").string()};
    for (char** e = environ; *e != nullptr; ++e) {
      const std::string entry = *e;
      if (!entry.starts_with("QT_QPA_PLATFORM=") && !entry.starts_with("XDG_RUNTIME_DIR="))
        env.push_back(entry);
    }
    const pid_t first = Spawn({"--dir", Folder().userDir.string(), "--simulate"}, env);
    ASSERT_GT(first, 0);
    ASSERT_TRUE(test::WaitUntilInstanceServes(dir_ / "run" / "korvane.socket"));
    // Ended as a second start ends it, with time for the end itself (a sanitizer build under load
    // takes longer to free its pictures than the 2 s after which a second start kills).
    EXPECT_EQ(SendInstanceRequest(dir_ / "run" / "korvane.socket", InstanceMessage::Exit,
                                  {std::chrono::seconds(20), std::chrono::seconds(60)}),
              InstanceRequestResult::Ended);
    int status = 0;
    ASSERT_EQ(::waitpid(first, &status, 0), first);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  }

  static pid_t Spawn(const std::vector<std::string>& args, std::vector<std::string> env) {
    std::vector<std::string> all{KORVANE_BINARY};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    pid_t pid = 0;
    return posix_spawn(&pid, KORVANE_BINARY, nullptr, nullptr, argv.data(), envp.data()) == 0 ? pid : -1;
  }

  test::TempDir dir_;
};

TEST_F(CrashSafetyTest, EveryFileIsOneWholeVersionAfterEveryKill) {
  // KORVANE_CRASH_KILLS runs more rounds by hand; CI runs a few seconds' worth.
  const char* wanted = std::getenv("KORVANE_CRASH_KILLS");
  const int kills = wanted != nullptr ? std::atoi(wanted) : 300;
  std::mt19937 random(20261220);
  // The pause before a kill: from at once to a few whole rounds of saving.
  std::uniform_int_distribution<int> pause(0, 8000);

  ASSERT_EQ(SaveGeneration(Folder(), 0), 0);
  ASSERT_EQ(CheckFiles(), "");

  std::size_t mostTemporaries = 0;
  int killedWhileSaving = 0;
  for (int round = 1; round <= kills; ++round) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) SaveForEver(Folder(), static_cast<unsigned>(round) * 1000u);
    std::this_thread::sleep_for(std::chrono::microseconds(pause(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // Anything but the kill means the saving process stopped by itself: a failed save.
    ASSERT_TRUE(WIFSIGNALED(status)) << "round " << round << ": exit " << WEXITSTATUS(status);
    ++killedWhileSaving;
    const std::string problems = CheckFiles();
    ASSERT_EQ(problems, "") << "after kill " << round;
    mostTemporaries = std::max(mostTemporaries, Temporaries());
  }
  const std::size_t left = Temporaries();
  RecordProperty("kills", killedWhileSaving);
  RecordProperty("temporaries_left_by_kills", static_cast<int>(left));
  std::printf("%d kills, %zu files checked after each, %zu temporary files left by them\n", killedWhileSaving,
              kProfileCount + 2, left);

  StartAndEndTheConfigurator();
  EXPECT_EQ(Temporaries(), 0u);
}

}  // namespace
}  // namespace korvane
