// What korvane-cli promises every caller: help and version, short hints for a wrong command
// line, profile numbers 1 to 5, and commands that only look writing nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "platform/file_io.h"
#include "profile/factory_defaults.h"
#include "support/param_name.h"
#include "support/run_process.h"
#include "support/temp_dir.h"

namespace korvane {
namespace {

namespace fs = std::filesystem;

// Puts a space between arguments and adds no quotes: {"profile", "show"} gives "profile show". An
// empty list gives empty text, which cannot serve as a test name by itself.
std::string Joined(const std::vector<std::string>& args) {
  std::string text;
  for (const auto& a : args) text.append(text.empty() ? "" : " ").append(a);
  return text;
}

// Counts line ends, so a last line without one is not counted. An expected count of 2 therefore
// also requires the second line to be finished.
std::size_t LineCount(const std::string& text) {
  return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

class CliContractTest : public testing::Test {
 protected:
  // Passes the arguments on unchanged. A test that needs a program folder has to name it with
  // `--dir` itself.
  test::ProcessResult Cli(const std::vector<std::string>& args) {
    return test::RunProcess(KORVANE_CLI_PATH, args, dir_.Path());
  }
  test::TempDir dir_;
};

struct HelpCase {
  std::vector<std::string> args;
  const char* shows;     // in the help
  const char* notShown;  // of another subcommand: not in a subcommand's help
};

void PrintTo(const HelpCase& c, std::ostream* os) {
  *os << Joined(c.args);
}

class HelpTest : public CliContractTest, public testing::WithParamInterface<HelpCase> {};

// Help that was asked for is a success and goes to standard output, so it can be piped. A wrong
// command line is the reverse: status 2, with the text on standard error.
TEST_P(HelpTest, AnswersOnStandardOutputWithExitZero) {
  const auto r = Cli(GetParam().args);
  EXPECT_EQ(r.exitStatus, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_NE(r.out.find(GetParam().shows), std::string::npos) << r.out;
  // Empty text means there is nothing to rule out. It has to be skipped, because find() reports an
  // empty string at position 0 of whatever it searches.
  if (*GetParam().notShown != '\0') {
    EXPECT_EQ(r.out.find(GetParam().notShown), std::string::npos) << r.out;
  }
}

// Asking for the help of "profile show" with the option or through the help command must give the
// same narrow page, so both cases rule out "profile export". The version cases join the
// KORVANE_VERSION literal at compile time and include the line end.
INSTANTIATE_TEST_SUITE_P(
    Cases, HelpTest,
    testing::Values(
        HelpCase{{"--help"}, "korvane-cli profile show [N] [--json]", ""},
        HelpCase{{"-h"}, "exit status: 0 success", ""}, HelpCase{{"help"}, "korvane-cli skin check", ""},
        HelpCase{{"--version"}, "korvane-cli " KORVANE_VERSION "\n", ""},
        HelpCase{{"-V"}, "korvane-cli " KORVANE_VERSION "\n", ""},
        HelpCase{{"profile", "--help"}, "korvane-cli profile import FILE N", "korvane-cli status"},
        HelpCase{{"profile", "show", "--help"}, "korvane-cli profile show [N]", "profile export"},
        HelpCase{{"help", "profile", "show"}, "korvane-cli profile show [N]", "profile export"},
        HelpCase{{"skin", "render", "-h"}, "--script FILE", "skin check"},
        HelpCase{{"status", "--help"}, "exit 0: yes, 3: no", "battery"},
        // The help needs no program folder: --dir may name one that is not there.
        HelpCase{{"--dir", "/nonexistent/k", "upload", "--help"}, "korvane-cli upload [N]", "status"}),
    [](const testing::TestParamInfo<HelpCase>& p) {
      // The index keeps cases such as "--help" and "help" apart, which differ just in characters
      // that a test name cannot hold.
      return test::IndexedName(p.index, Joined(p.param.args));
    });

struct WrongCase {
  std::vector<std::string> args;
  const char* message;  // what the first line says
  const char* hint;     // where the help is
};

void PrintTo(const WrongCase& c, std::ostream* os) {
  *os << Joined(c.args);
}

class WrongCommandLineTest : public CliContractTest, public testing::WithParamInterface<WrongCase> {};

// A wrong command line gets its reason and where the help is, two lines, not the whole help.
TEST_P(WrongCommandLineTest, ExitsTwoWithAShortHint) {
  // The folder is named but not created. The check at the end can then show that a refused command
  // line did not make it.
  std::vector<std::string> args{"--dir", (dir_ / "home").string()};
  args.insert(args.end(), GetParam().args.begin(), GetParam().args.end());
  const auto r = Cli(args);
  EXPECT_EQ(r.exitStatus, 2);
  EXPECT_EQ(r.out, "");
  EXPECT_NE(r.err.find(GetParam().message), std::string::npos) << r.err;
  EXPECT_NE(r.err.find(GetParam().hint), std::string::npos) << r.err;
  EXPECT_EQ(LineCount(r.err), 2u) << r.err;
  EXPECT_FALSE(fs::exists(dir_ / "home"));
}

// The hint points as deep as the command line was understood: "profile" alone leads to the help of
// profile, while "profile show 6" leads to that of profile show. An unknown option before the
// command leads to the general help. Profile 0 has a message of its own, apart from the one for
// numbers above 5.
INSTANTIATE_TEST_SUITE_P(
    Cases, WrongCommandLineTest,
    testing::Values(
        WrongCase{{}, "no command given; the commands: profile, macros,", "korvane-cli --help"},
        WrongCase{
            {"frobnicate"}, "unknown command \"frobnicate\"; the commands: profile", "korvane-cli --help"},
        WrongCase{{"--bogus", "status"}, "unknown option --bogus", "korvane-cli --help"},
        WrongCase{{"profile"},
                  "which one: show, set, use, export, import, reset, check?",
                  "korvane-cli profile --help"},
        WrongCase{
            {"profile", "frobnicate"}, "unknown subcommand \"frobnicate\"", "korvane-cli profile --help"},
        WrongCase{{"profile", "show", "0"},
                  "there is no profile 0: profiles are numbered 1 to 5",
                  "korvane-cli profile show --help"},
        WrongCase{{"profile", "show", "6"},
                  "profile number must be 1 to 5, not \"6\"",
                  "korvane-cli profile show --help"},
        WrongCase{{"upload", "0"}, "there is no profile 0", "korvane-cli upload --help"},
        WrongCase{
            {"battery", "--wait"}, "option --wait needs a number of seconds", "korvane-cli battery --help"},
        WrongCase{{"strings", "--lang"}, "option --lang needs a language", "korvane-cli strings --help"},
        WrongCase{{"skin", "render", "a.ini", "b.bmp", "--script"},
                  "option --script needs a file",
                  "korvane-cli skin render --help"}),
    [](const testing::TestParamInfo<WrongCase>& p) {
      // The first case has no arguments, so "nothing" is given as a name for it. There is no index
      // here, so the joined arguments have to be distinct.
      return test::ParamName(Joined(p.param.args), "nothing");
    });

// A mistyped --dir must not read as a folder of factory profiles: the commands that look at the
// folder say it is not there; those that write make it.
TEST_F(CliContractTest, AFolderThatIsNotThereIsAnErrorForTheLookingCommands) {
  // Two levels are missing, so the command that writes has to create the parent as well.
  const auto missing = dir_ / "nonexistent" / "deep";
  // The first entry spells out its type because the element type of the list is deduced from it;
  // the bare braces after it could not supply one.
  for (const std::vector<std::string>& command : {std::vector<std::string>{"profile", "show", "1"},
                                                  {"--simulate", "status"},
                                                  {"macros", "list"},
                                                  {"strings"}}) {
    std::vector<std::string> args{"--dir=" + missing.string()};
    args.insert(args.end(), command.begin(), command.end());
    const auto r = Cli(args);
    EXPECT_EQ(r.exitStatus, 1) << Joined(command);
    // The text before the colon names the command and differs between the cases, so just the
    // common rest is searched for.
    EXPECT_NE(r.err.find(": --dir " + missing.string() + ": No such file or directory\n"), std::string::npos)
        << r.err;
    EXPECT_EQ(r.out, "");
  }
  // Has to be checked before the reset below, which creates the folder.
  EXPECT_FALSE(fs::exists(missing));
  EXPECT_EQ(Cli({"--dir", missing.string(), "profile", "reset", "1"}).exitStatus, 0);
  EXPECT_TRUE(fs::exists(missing / "config" / "Default1.pro"));
}

// Both forms of a value, options of a command anywhere after it, and "--" before an operand.
TEST_F(CliContractTest, OptionsTakeTheGnuForms) {
  const auto home = dir_ / "home";
  // Fills the folder first, because showing a profile from a folder that is not there is an error.
  // The later checks build on it, hence ASSERT.
  ASSERT_EQ(Cli({"--dir", home.string(), "profile", "reset", "all"}).exitStatus, 0);
  const auto joined = Cli({"--dir=" + home.string(), "profile", "show", "1"});
  EXPECT_EQ(joined.exitStatus, 0) << joined.err;
  EXPECT_TRUE(joined.out.starts_with("Profile 1 ")) << joined.out;
  // The option stands between the subcommand and its operand, and 2 must still be taken as the
  // profile number, not as a value of `--json`.
  const auto json = Cli({"--dir=" + home.string(), "profile", "show", "--json", "2"});
  EXPECT_EQ(json.exitStatus, 0) << json.err;
  EXPECT_TRUE(json.out.starts_with("{")) << json.out;
  const auto dashed = dir_ / "-dashed.pro";
  EXPECT_EQ(Cli({"--dir", home.string(), "profile", "export", "1", "--", dashed.string()}).exitStatus, 0);
  EXPECT_TRUE(fs::exists(dashed));
  // The joined form has to work for an option of a subcommand too, not just for `--dir`.
  EXPECT_EQ(Cli({"--simulate", "battery", "--wait=0"}).exitStatus, 0);
}

// A file that is not there is a failure of the system (exit 1, with the reason), not an invalid
// profile (exit 4).
TEST_F(CliContractTest, AProfileFileThatCannotBeReadIsToldWithTheReason) {
  const auto missing = dir_ / "nonexistent.pro";
  const auto check = Cli({"profile", "check", missing.string()});
  EXPECT_EQ(check.exitStatus, 1);
  EXPECT_EQ(check.err,
            "korvane-cli profile check: cannot read " + missing.string() + ": No such file or directory\n");
  EXPECT_EQ(check.out, "");
  const auto home = dir_ / "home";
  // Made beforehand because is_empty() throws for a path that does not exist. The folder must
  // still be empty after the import has failed.
  fs::create_directories(home);
  const auto import = Cli({"--dir", home.string(), "profile", "import", missing.string(), "1"});
  EXPECT_EQ(import.exitStatus, 1);
  EXPECT_EQ(import.err,
            "korvane-cli profile import: cannot read " + missing.string() + ": No such file or directory\n");
  EXPECT_TRUE(fs::is_empty(home));
  const auto longer = dir_ / "longer.pro";
  // This file can be read, but its 3000 bytes exceed the 2289 of a profile. That makes it an
  // invalid profile with status 4, and the verdict is the command's answer on standard output. A
  // file that cannot be read is reported on standard error instead.
  ASSERT_TRUE(WriteFileAtomically(longer, std::string(3000, 'x')));
  const auto tooLong = Cli({"profile", "check", longer.string()});
  EXPECT_EQ(tooLong.exitStatus, 4);
  EXPECT_NE(tooLong.out.find("longer than the 2289 bytes of a profile"), std::string::npos) << tooLong.out;
}

TEST_F(CliContractTest, ABadSimulationIsAWrongCommandLineOfTheProgram) {
  // `--simulate` takes its value just in the joined form: in "--simulate status" the next word is
  // the command. The message starts with the program's name alone, since the option does not
  // belong to status.
  const auto r = Cli({"--simulate=foo", "status"});
  EXPECT_EQ(r.exitStatus, 2);
  EXPECT_TRUE(r.err.starts_with("korvane-cli: --simulate: ")) << r.err;
  EXPECT_NE(r.err.find("(see korvane-cli --help)"), std::string::npos) << r.err;
}

TEST_F(CliContractTest, AGlobalOptionWithoutItsValueIsNamed) {
  for (const auto& [option, needs] : std::map<std::string, std::string>{
           {"--dir", "option --dir needs a folder"}, {"--trace", "option --trace needs a file"}}) {
    const auto r = Cli({option});
    EXPECT_EQ(r.exitStatus, 2);
    // The line end is part of the comparison, so the reason must fill the whole first line, with
    // the hint after it.
    EXPECT_TRUE(r.err.starts_with("korvane-cli: " + needs + "\n")) << r.err;
  }
}

// What is in a program folder: every file with its bytes.
std::map<fs::path, std::string> FolderContents(const fs::path& folder) {
  std::map<fs::path, std::string> files;
  // With an error code, a folder that cannot be opened gives an empty map, not an exception.
  std::error_code ec;
  // Directories are entered as "/", so a new empty directory counts as a change too. A file that
  // cannot be read is entered as "?". Paths are kept relative to the folder.
  for (const auto& entry : fs::recursive_directory_iterator(folder, ec))
    files[fs::relative(entry.path(), folder)] =
        entry.is_regular_file() ? ReadFileText(entry.path()).value_or("?") : "/";
  return files;
}

struct ReadOnlyCase {
  std::vector<std::string> args;  // "PROFILE" stands for a valid profile file outside the folder
  // Expected in both tests below, so it has to hold for an empty folder and for one with an
  // incomplete config.ini.
  int exitStatus;
};

void PrintTo(const ReadOnlyCase& c, std::ostream* os) {
  *os << Joined(c.args);
}

class ReadOnlyCommandTest : public CliContractTest, public testing::WithParamInterface<ReadOnlyCase> {
 protected:
  test::ProcessResult Run(const fs::path& home) {
    const auto profile = dir_ / "outside.pro";
    // The profile lies beside the program folder, so it does not appear in the contents that are
    // compared. It is also the target of the export case, whose output therefore lands outside.
    // EXPECT is used because ASSERT needs a function that returns void.
    EXPECT_TRUE(WriteFileAtomically(profile, FactoryProfile(1).Bytes()));
    std::vector<std::string> args{"--dir", home.string()};
    for (const auto& a : GetParam().args) args.push_back(a == "PROFILE" ? profile.string() : a);
    return Cli(args);
  }
};

// Before the first start: the command answers and the folder is still empty.
TEST_P(ReadOnlyCommandTest, CreatesNothingInAnEmptyHome) {
  const auto home = dir_ / "home";
  // The folder has to exist, because the commands that look treat a missing one as an error.
  fs::create_directories(home);
  const auto r = Run(home);
  EXPECT_EQ(r.exitStatus, GetParam().exitStatus) << r.out << r.err;
  EXPECT_TRUE(FolderContents(home).empty());
}

// Settings that lack keys are read with their defaults, not completed on disk.
TEST_P(ReadOnlyCommandTest, LeavesAnIncompleteFolderAsItIs) {
  const auto home = dir_ / "home";
  fs::create_directories(home);
  ASSERT_TRUE(WriteFileAtomically(home / "config.ini", std::string_view("[Setting]\nLanguage=1\n")));
  // Taken after config.ini is written and before the command runs. The comparison then covers the
  // bytes of that file as well as new entries.
  const auto before = FolderContents(home);
  const auto r = Run(home);
  EXPECT_EQ(r.exitStatus, GetParam().exitStatus) << r.out << r.err;
  EXPECT_EQ(FolderContents(home), before);
}

// Status 3 is an answer, not a failure: the help of status gives 0 for yes and 3 for no, and
// without `--simulate` the expected answer is no. "macros show 0" expects 1, since neither
// prepared folder contains a macro to show.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadOnlyCommandTest,
    testing::Values(ReadOnlyCase{{"--simulate", "status"}, 0}, ReadOnlyCase{{"status"}, 3},
                    ReadOnlyCase{{"--simulate", "battery", "--wait", "0"}, 0},
                    ReadOnlyCase{{"profile", "show"}, 0}, ReadOnlyCase{{"profile", "show", "3", "--json"}, 0},
                    ReadOnlyCase{{"profile", "check", "PROFILE"}, 0},
                    ReadOnlyCase{{"profile", "export", "2", "PROFILE"}, 0},
                    ReadOnlyCase{{"macros", "list"}, 0}, ReadOnlyCase{{"macros", "show", "0"}, 1},
                    ReadOnlyCase{{"keys"}, 0}, ReadOnlyCase{{"strings"}, 0},
                    ReadOnlyCase{{"skin", "check"}, 0}, ReadOnlyCase{{"bind", "list"}, 0}),
    [](const testing::TestParamInfo<ReadOnlyCase>& p) { return test::ParamName(Joined(p.param.args)); });

}  // namespace
}  // namespace korvane
