// korvane-cli profile commands, run as a separate process on a temporary program folder.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <map>

#include "platform/file_io.h"
#include "profile/factory_defaults.h"
#include "support/other_user.h"
#include "support/run_process.h"
#include "support/temp_dir.h"

namespace korvane {
namespace {

// Runs the profile commands as separate processes and compares the files they leave, byte for
// byte, with factory records or with earlier snapshots. Cli() works on the "home" folder below the
// temporary one, so exported and damaged files beside it stay out of FolderFiles(). The later
// suite puts obstacles in the way of saving and has a fixture of its own, because there the
// program folder itself may be the obstacle. Statuses expected here are 0 for success, 1 for a
// failed read or write, 2 for a wrong command line and 4 for an invalid profile.
class ProfileCommandTest : public testing::Test {
 protected:
  test::ProcessResult Cli(std::vector<std::string> args) {
    // Does nothing when the folder exists, so several calls in one test work on the same files.
    std::filesystem::create_directories(dir_ / "home");
    args.insert(args.begin(), {"--dir", (dir_ / "home").string()});
    return test::RunProcess(KORVANE_CLI_PATH, args, dir_.Path());
  }
  // `n` is the number used on the command line, 1 to 5. A missing or unreadable file comes back
  // empty, which equals no real record.
  std::vector<std::uint8_t> ProfileFile(int n) {
    return ReadFileBytes(dir_ / "home" / "config" / ("Default" + std::to_string(n) + ".pro"))
        .value_or(std::vector<std::uint8_t>{});
  }

  // Every file of the program folder with its bytes.
  std::map<std::string, std::vector<std::uint8_t>> FolderFiles() {
    // The map is sorted by path, so two snapshots compare equal whatever order the folder is
    // walked in. An added, removed or changed file makes them differ.
    std::map<std::string, std::vector<std::uint8_t>> files;
    for (const auto& e : std::filesystem::recursive_directory_iterator(dir_ / "home"))
      if (e.is_regular_file())
        files[e.path().string()] = ReadFileBytes(e.path()).value_or(std::vector<std::uint8_t>{});
    return files;
  }

  test::TempDir dir_;
};

TEST_F(ProfileCommandTest, ResetAllWritesTheFactoryProfiles) {
  ASSERT_EQ(Cli({"profile", "reset", "all"}).exitStatus, 0);
  for (int n = 1; n <= 5; ++n) {
    // Command-line numbers start at 1 and factory indexes at 0: Default1.pro must hold
    // FactoryProfile(0).
    const auto factory = FactoryProfile(static_cast<std::size_t>(n - 1));
    EXPECT_EQ(ProfileFile(n), std::vector<std::uint8_t>(factory.Bytes().begin(), factory.Bytes().end())) << n;
  }
}

TEST_F(ProfileCommandTest, ExportImportRoundTripAndInvalidImport) {
  ASSERT_EQ(Cli({"profile", "reset", "all"}).exitStatus, 0);
  const auto exported = dir_ / "p2.pro";
  // Profile 3 goes out and comes back as profile 1. The two differ after the reset, at least in
  // their names, so the equality below shows that the import really wrote the file.
  ASSERT_EQ(Cli({"profile", "export", "3", exported.string()}).exitStatus, 0);
  EXPECT_EQ(ReadFileBytes(exported), ProfileFile(3));

  ASSERT_EQ(Cli({"profile", "import", exported.string(), "1"}).exitStatus, 0);
  EXPECT_EQ(ProfileFile(1), ProfileFile(3));

  const auto before = ProfileFile(2);
  auto damaged = ProfileFile(3);
  // One flipped bit is enough: the stored checksum no longer matches the bytes.
  damaged[10] ^= 1;
  ASSERT_TRUE(WriteFileAtomically(dir_ / "bad.pro", damaged));
  const auto r = Cli({"profile", "import", (dir_ / "bad.pro").string(), "2"});
  EXPECT_EQ(r.exitStatus, 4);
  EXPECT_NE(r.err.find("not a valid profile"), std::string::npos) << r.err;
  // A refused import must leave the profile it was aimed at as it was.
  EXPECT_EQ(ProfileFile(2), before);

  EXPECT_EQ(Cli({"profile", "check", exported.string()}).exitStatus, 0);
  const auto check = Cli({"profile", "check", (dir_ / "bad.pro").string()});
  EXPECT_EQ(check.exitStatus, 4);
  // The verdict is the result of a check and goes to stdout, while the refused import above
  // complains on stderr.
  EXPECT_NE(check.out.find("checksum"), std::string::npos);
}

TEST_F(ProfileCommandTest, ShowPrintsTextAndJson) {
  // No reset comes first, so the folder is empty and show has to present the factory profile by
  // itself.
  const auto text = Cli({"profile", "show", "5"});
  ASSERT_EQ(text.exitStatus, 0) << text.err;
  EXPECT_TRUE(text.out.starts_with("Profile 5 \"Default5\"\n")) << text.out;
  // Levels are numbered 1 to 6 as the window's Mode1 to Mode6: the factory's third level is active.
  EXPECT_NE(text.out.find("  DPI levels     (active 3)\n"), std::string::npos) << text.out;
  EXPECT_NE(text.out.find("    3 * on   2000 DPI"), std::string::npos) << text.out;
  EXPECT_NE(text.out.find("    6   on   7200 DPI"), std::string::npos) << text.out;
  EXPECT_NE(text.out.find("7200 DPI"), std::string::npos);
  // Without a number, and with no settings file to say otherwise, show takes profile 1.
  const auto json = Cli({"profile", "show", "--json"});
  ASSERT_EQ(json.exitStatus, 0);
  EXPECT_TRUE(json.out.starts_with("{\"format\":1,\"profile\":1,\"name\":\"Default1\",\"rate\":500,"))
      << json.out;
}

// Three fields of profile 2 change; every other byte of its record is the one it had, and the
// other profiles' files are not touched.
TEST_F(ProfileCommandTest, SetChangesTheNamedFieldsAndNothingElse) {
  ASSERT_EQ(Cli({"profile", "reset", "all"}).exitStatus, 0);
  std::vector<std::vector<std::uint8_t>> before;
  for (int n = 1; n <= 5; ++n) before.push_back(ProfileFile(n));
  const auto set = Cli({"--simulate", "profile", "set", "2", "dpi.3=4000", "rate=1000", "button.4=Forward"});
  ASSERT_EQ(set.exitStatus, 0) << set.err;
  EXPECT_EQ(set.out, "");

  const auto json = Cli({"profile", "show", "2", "--json"});
  ASSERT_EQ(json.exitStatus, 0);
  for (const char* shown : {"\"dpi.3\":4000,", "\"rate\":1000,", "\"button.4\":\"Forward\","})
    EXPECT_NE(json.out.find(shown), std::string::npos) << shown << " in " << json.out;

  const auto after = ProfileFile(2);
  // Must hold before the loop below indexes `after` up to kProfileRecordSize.
  ASSERT_EQ(after.size(), kProfileRecordSize);
  struct Changed {
    std::size_t from, to;  // offsets [from, to)
  };
  // The parts of the record that may differ. dpi.3 is index 2 of entries of 5 bytes, and just its
  // byte 4 changes: 2 * 5 + 4 = 14. button.4 is index 3 of slots of 88 bytes; its first 37 bytes
  // must stay, so the range runs from 3 * 88 + 37 = 301 up to 352. The checksum follows from the
  // rest and reaches to the end of the record.
  const Changed changed[] = {
      {offsetof(TProfileRecord, ReportRate), offsetof(TProfileRecord, ReportRate) + 1},
      {offsetof(TProfileRecord, DpiLevels) + 2 * 5 + 4, offsetof(TProfileRecord, DpiLevels) + 2 * 5 + 5},
      {offsetof(TProfileRecord, ButtonSlots) + 3 * 88 + 37, offsetof(TProfileRecord, ButtonSlots) + 4 * 88},
      {offsetof(TProfileRecord, ProfileChecksum), kProfileRecordSize}};
  for (std::size_t at = 0; at < kProfileRecordSize; ++at) {
    const bool allowed = std::any_of(std::begin(changed), std::end(changed),
                                     [at](const Changed& c) { return at >= c.from && at < c.to; });
    if (!allowed) {
      // before[1] is profile 2, as the list starts with profile 1.
      EXPECT_EQ(after[at], before[1][at]) << "offset " << at;
    }
  }
  // The rate is stored as a code, not in Hz: 8 stands for 1000 as 4 does for 500.
  EXPECT_EQ(after[offsetof(TProfileRecord, ReportRate)], 8);
  // DPI is stored as an index into 500, 1000, 2000, 3000, 4000, 7200, so 4000 is 4.
  EXPECT_EQ(after[offsetof(TProfileRecord, DpiLevels) + 2 * 5 + 4], 4);
  for (int n : {1, 3, 4, 5}) EXPECT_EQ(ProfileFile(n), before[static_cast<std::size_t>(n - 1)]) << n;
}

// A value that is not allowed, or a field that does not exist, anywhere in the list: the whole
// command changes nothing and says what is allowed.
TEST_F(ProfileCommandTest, SetRefusesAllWhenOneIsWrong) {
  ASSERT_EQ(Cli({"profile", "reset", "all"}).exitStatus, 0);
  const auto before = FolderFiles();
  // In the first two cases a good field comes before the wrong one, so a command that saved field
  // by field would be caught. 4001 is next to an allowed value and must be refused, not rounded.
  const std::pair<std::vector<std::string>, const char*> wrongs[] = {
      {{"rate=1000", "dpi.3=4001"}, "dpi.3 takes 500|1000|2000|3000|4000|7200"},
      {{"dpi.3=4000", "speed=3"}, "no field is named \"speed\"; the fields:\n  rate "},
      {{"button.4=Nothing", "rate=1000"}, "button.4: \"Nothing\" is not allowed; button.4 takes"}};
  for (const auto& [wrong, said] : wrongs) {
    std::vector<std::string> args = {"profile", "set", "2"};
    args.insert(args.end(), wrong.begin(), wrong.end());
    const auto r = Cli(args);
    EXPECT_EQ(r.exitStatus, 2) << said;
    EXPECT_NE(r.err.find(said), std::string::npos) << r.err;
    // The one snapshot serves all the cases, since none of them may write anything.
    EXPECT_EQ(FolderFiles(), before);
  }
  const auto help = Cli({"profile", "set", "--help"});
  EXPECT_EQ(help.exitStatus, 0);
  for (const char* field : {"  dpi.1..6 ", "  button.1..13 ", "  pointerSpeed ", "fire:KEY*TIMES"})
    EXPECT_NE(help.out.find(field), std::string::npos) << field;
}

TEST_F(ProfileCommandTest, WrongCommandLinesExitTwo) {
  // A missing subcommand or argument, profile numbers on both sides of 1..5, and words that are no
  // command.
  for (const auto& args : std::vector<std::vector<std::string>>{{"profile"},
                                                                {"profile", "show", "6"},
                                                                {"profile", "show", "0"},
                                                                {"profile", "reset"},
                                                                {"profile", "frobnicate"},
                                                                {"nothing"}}) {
    const auto r = Cli(args);
    EXPECT_EQ(r.exitStatus, 2) << args.back();
    EXPECT_FALSE(r.err.empty());
  }
}

// A read-only profile folder: the user (not root, whom modes do not stop) cannot save there.
TEST_F(ProfileCommandTest, AReadOnlyFolderFailsTheResetAndLeavesTheFiles) {
  const bool asOtherUser = test::CanBecomeOtherUser();
  ASSERT_EQ(Cli({"profile", "reset", "all"}).exitStatus, 0);
  const auto config = dir_ / "home" / "config";
  // Profile 1 holds another valid profile, so the reset has something to write (a file that
  // already holds the factory bytes is not written again).
  ASSERT_TRUE(WriteFileAtomically(config / "Default1.pro", ProfileFile(2)));
  // These are now profile 2's bytes. Had the reset got through, the file would hold the factory's
  // profile 1 and the last check would fail.
  const auto before = ProfileFile(1);
  // Has to come after the files are written, so that the other user owns them as well and just the
  // mode set next stands in the way.
  if (asOtherUser) test::HandToOtherUser(dir_.Path());
  // Takes the write permission from the owner too, so no file can be created or replaced in the
  // folder. It is given back after the run.
  ASSERT_EQ(::chmod(config.c_str(), 0555), 0);
  const auto errPath = dir_ / "stderr";
  const int status = test::RunAsOtherUserOrHere(asOtherUser, [&] {
    // The file lies outside the read-only folder. Descriptor 2 stays open across execl, so what
    // the program writes to stderr ends up here.
    const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::dup2(err, 2);
    const std::string dirArg = (dir_ / "home").string();
    ::execl(KORVANE_CLI_PATH, KORVANE_CLI_PATH, "--dir", dirArg.c_str(), "profile", "reset", "1", nullptr);
    // Reached only when execl fails, since on success it does not return. 127 is the shell's code
    // for a command that cannot be run and cannot be taken for the expected 1.
    return 127;
  });
  ::chmod(config.c_str(), 0755);
  EXPECT_EQ(status, 1);
  const std::string err = ReadFileText(errPath).value_or("");
  EXPECT_NE(err.find("cannot write " + (config / "Default1.pro").string() + ": Permission denied"),
            std::string::npos)
      << err;
  EXPECT_EQ(ProfileFile(1), before);
}

TEST_F(ProfileCommandTest, BadSettingsValueIsReported) {
  std::filesystem::create_directories(dir_ / "home");
  // show writes nothing and asks for no PID, yet the bad value must stop it: the settings file is
  // read for this command too.
  ASSERT_TRUE(WriteFileAtomically(dir_ / "home" / "config.ini", "[Setting]\nPID=xyz\n"));
  const auto r = Cli({"profile", "show"});
  EXPECT_EQ(r.exitStatus, 1);
  EXPECT_NE(r.err.find("PID"), std::string::npos) << r.err;
}

// A program folder in which nothing can be saved, and a command that must save.
struct UnsavedCase {
  const char* name;
  // What stands in the way; the folder given to --dir is returned.
  std::filesystem::path (*prepare)(const std::filesystem::path& scratch);
  std::vector<std::string> args;  // "IMPORT" stands for a valid profile file to import
  const char* namedInMessage;     // part of the file name the message must name
  // An upload reads every file it needs before it writes one, and stops at the first it cannot read.
  const char* said = "cannot write";
};

void PrintTo(const UnsavedCase& c, std::ostream* os) {
  *os << c.name;
}

// "config" is a plain file where the profiles' folder belongs. An empty path tells the test that
// the preparation itself failed.
std::filesystem::path ConfigIsAFile(const std::filesystem::path& scratch) {
  std::filesystem::create_directories(scratch / "home");
  if (!WriteFileAtomically(scratch / "home" / "config", std::string_view("not a folder"))) return {};
  return scratch / "home";
}

std::filesystem::path DirIsAFile(const std::filesystem::path& scratch) {
  if (!WriteFileAtomically(scratch / "plain-file", std::string_view("not a folder"))) return {};
  return scratch / "plain-file";
}

// Linux file systems commonly allow 255 bytes in a name, so a folder with a name of 300 cannot be
// created. Nothing needs preparing on disk.
std::filesystem::path FolderNameTooLong(const std::filesystem::path& scratch) {
  return scratch / std::string(300, 'n');
}

std::filesystem::path ProfileIsAFolder(const std::filesystem::path& scratch) {
  // Creates the last part as a folder too, so Default1.pro exists but is no regular file.
  std::filesystem::create_directories(scratch / "home" / "config" / "Default1.pro");
  return scratch / "home";
}

// Creates no "home" by itself, unlike ProfileCommandTest: each case's `prepare` decides what
// exists.
class UnsavedProfileTest : public testing::TestWithParam<UnsavedCase> {
 protected:
  test::TempDir dir_;
};

TEST_P(UnsavedProfileTest, FailsNamingTheFileAndTheReason) {
  const UnsavedCase& c = GetParam();
  const std::filesystem::path home = c.prepare(dir_.Path());
  ASSERT_FALSE(home.empty());
  const auto valid = FactoryProfile(2);
  ASSERT_TRUE(WriteFileAtomically(dir_ / "valid.pro", valid.Bytes()));
  std::vector<std::string> args{"--dir", home.string()};
  // The real path is known only once the temporary folder exists, so the table holds a
  // placeholder. It is replaced only where it is the whole argument.
  for (const auto& a : c.args) args.push_back(a == "IMPORT" ? (dir_ / "valid.pro").string() : a);
  const auto r = test::RunProcess(KORVANE_CLI_PATH, args, dir_.Path());
  // The exact status is left open; it must be a failure, but not the 4 that would blame the valid
  // profile.
  EXPECT_NE(r.exitStatus, 0) << r.out << r.err;
  EXPECT_NE(r.exitStatus, 4) << "the profile was valid; the save failed";
  EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
  EXPECT_NE(r.err.find(c.namedInMessage), std::string::npos) << r.err;
  EXPECT_EQ(r.out.find("uploaded"), std::string::npos) << r.out;
}

// The obstacles recur with different commands because each command has its own way to the files.
// Reset, import and export keep the default "cannot write", while the uploads meet the same
// obstacle earlier, when reading.
INSTANTIATE_TEST_SUITE_P(
    Cases, UnsavedProfileTest,
    testing::Values(
        UnsavedCase{"ResetAllConfigIsAFile", ConfigIsAFile, {"profile", "reset", "all"}, "config: "},
        UnsavedCase{"ResetAllDirIsAFile", DirIsAFile, {"profile", "reset", "all"}, "plain-file"},
        UnsavedCase{"ResetAllLongName", FolderNameTooLong, {"profile", "reset", "all"}, "nnnn"},
        UnsavedCase{"ResetOneProfileIsAFolder",
                    ProfileIsAFolder,
                    {"profile", "reset", "1"},
                    "Default1.pro: Not a regular file"},
        UnsavedCase{"ImportConfigIsAFile", ConfigIsAFile, {"profile", "import", "IMPORT", "2"}, "config: "},
        UnsavedCase{"ExportIntoAFile", ConfigIsAFile, {"profile", "export", "1", "IMPORT/x.pro"}, "x.pro: "},
        UnsavedCase{"UploadConfigIsAFile",
                    ConfigIsAFile,
                    {"--simulate", "upload"},
                    "config/Default1.pro: ",
                    "cannot read"},
        UnsavedCase{"UploadProfileIsAFolder",
                    ProfileIsAFolder,
                    {"--simulate", "upload"},
                    "Default1.pro",
                    "cannot read"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

}  // namespace
}  // namespace korvane
