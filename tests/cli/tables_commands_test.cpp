// korvane-cli keys, strings and macros, and the function names of profile show, run as a user
// runs them: the built program on a program folder of the test's own.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "macro/macro_record.h"
#include "macro/macro_table.h"
#include "platform/file_io.h"
#include "support/param_name.h"
#include "support/temp_dir.h"

namespace korvane {
namespace {

namespace fs = std::filesystem;

// The status is the exit code, or -1 when no pipe could be opened or the command was ended by a
// signal.
struct CliRun {
  int status = -1;
  std::string out;
  std::string err;
};

class CliTablesTest : public testing::Test {
 protected:
  void SetUp() override {}

  // Runs korvane-cli with the given arguments (no shell quoting needed for them) and the locale
  // variables given.
  CliRun Cli(const std::string& args, const std::string& locale = "LC_ALL=C.UTF-8") const {
    const fs::path err = dir_.Path() / "stderr";
    // env removes LANG and LC_MESSAGES before it applies the given locale, so the tester's own
    // values of these two do not pick the language. The paths are in single quotes, while args is
    // left bare for the shell to split. With --dir the run works on the test's own folder.
    const std::string command = "env -u LANG -u LC_MESSAGES " + locale + " '" KORVANE_CLI_PATH "' --dir '" +
                                dir_.Path().string() + "' " + args + " 2>'" + err.string() + "'";
    CliRun run;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) return run;
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) run.out.append(buffer, n);
    const int status = ::pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    // popen carries the standard output alone, so the errors go through a file, which is read
    // after pclose has waited for the program to end.
    run.err = ReadFileText(err).value_or("");
    return run;
  }

  static std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    // A newline at the end of the text adds no empty line: two lines that both end in one give two
    // entries, and an empty text gives none.
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  fs::path MacroFilePath() const { return dir_ / "config" / "macro.qvd"; }

  test::TempDir dir_;
};

struct StringsCase {
  std::string args;
  std::string locale;
  std::string row77;
  std::string row85;
};

// GoogleTest finds this by argument-dependent lookup and describes a failing case with it, instead
// of dumping the bytes of the struct.
void PrintTo(const StringsCase& c, std::ostream* os) {
  *os << c.args << " " << c.locale;
}

class StringsCommandTest : public CliTablesTest, public testing::WithParamInterface<StringsCase> {};

TEST_P(StringsCommandTest, Prints140IndexedLines) {
  const CliRun run = Cli("strings " + GetParam().args, GetParam().locale);
  ASSERT_EQ(run.status, 0);
  const auto lines = Lines(run.out);
  ASSERT_EQ(lines.size(), 140u);
  // The tab is part of the comparison: without it, a line numbered 14 would also pass as row 1.
  for (std::size_t i = 0; i < lines.size(); ++i)
    EXPECT_TRUE(lines[i].starts_with(std::to_string(i) + "\t")) << i;
  EXPECT_EQ(lines[77], "77\t" + GetParam().row77);
  EXPECT_EQ(lines[85], "85\t" + GetParam().row85);
}

// The --lang option wins over the locale in both directions: English under zh_TW, Chinese under C.
// Without it zh_HK gives Traditional and zh_CN Simplified, while zh_SG falls to English.
INSTANTIATE_TEST_SUITE_P(Languages, StringsCommandTest,
                         testing::Values(StringsCase{"--lang en", "LC_ALL=zh_TW.UTF-8", "English", "OK"},
                                         StringsCase{"--lang zh-Hans", "LC_ALL=C", "中文(简体)", "确定"},
                                         StringsCase{"--lang zh-Hant", "LC_ALL=C", "中文(繁體)", "確定"},
                                         // Without --lang: the configurator's choice, here by the locale.
                                         StringsCase{"", "LANG=zh_HK.UTF-8", "中文(繁體)", "確定"},
                                         StringsCase{"", "LC_MESSAGES=zh_CN.UTF-8", "中文(简体)", "确定"},
                                         StringsCase{"", "LANG=zh_SG.UTF-8", "English", "OK"}),
                         [](const testing::TestParamInfo<StringsCase>& p) {
                           return test::ParamName(p.param.args + " " + p.param.locale);
                         });

TEST_F(CliTablesTest, StringsKeepTheBlanksOfTheirRows) {
  const auto lines = Lines(Cli("strings --lang en").out);
  ASSERT_EQ(lines.size(), 140u);
  // Row 3 begins with a blank and row 117 ends with one, so trimming at either end would show
  // here.
  EXPECT_EQ(lines[3], "3\t Click");
  EXPECT_EQ(lines[117], "117\tVERSION: ");
}

TEST_F(CliTablesTest, StringsFollowTheLanguageSetting) {
  ASSERT_TRUE(WriteFileAtomically(dir_ / "config.ini", std::string_view("[Setting]\nLanguage=1\n")));
  // Language=1 selects Simplified Chinese and outranks the zh_TW locale given to the run. With
  // at(), too short an output throws instead of reading past the end.
  EXPECT_EQ(Lines(Cli("strings", "LC_ALL=zh_TW.UTF-8").out).at(77), "77\t中文(简体)");
}

TEST_F(CliTablesTest, StringsRefuseAnUnknownLanguage) {
  EXPECT_EQ(Cli("strings --lang fr").status, 2);
}

TEST_F(CliTablesTest, KeysListAllVirtualKeys) {
  const CliRun run = Cli("keys");
  ASSERT_EQ(run.status, 0);
  const auto lines = Lines(run.out);
  ASSERT_EQ(lines.size(), 256u);
  // Line n describes virtual key n, so the code itself serves as the index. F13 has a name but the
  // key code 0, and 0xFF has neither, so its hex value stands in for the name.
  EXPECT_EQ(lines[0x0D], "0x0D\tEnter\t50");
  EXPECT_EQ(lines[0x41], "0x41\tA\t1");
  EXPECT_EQ(lines[0x7C], "0x7C\tF13\t0");
  EXPECT_EQ(lines[0xFF], "0xFF\t0xFF\t0");
  const CliRun json = Cli("keys --json");
  ASSERT_EQ(json.status, 0);
  // With the C++ and JSON escapes undone, key 220 is named by a backslash and a bar, and key 222
  // by a single and a double quote.
  EXPECT_NE(json.out.find("{\"virtualKey\":220,\"name\":\"\\\\|\",\"keyCode\":45}"), std::string::npos);
  EXPECT_NE(json.out.find("{\"virtualKey\":222,\"name\":\"'\\\"\",\"keyCode\":48}"), std::string::npos);
}

// Listing only looks: a damaged macro file is told and shown as empty, and left for the
// configurator to replace.
TEST_F(CliTablesTest, ADamagedMacroFileIsToldAndLeftAsItIs) {
  fs::create_directories(MacroFilePath().parent_path());
  ASSERT_TRUE(WriteFileAtomically(MacroFilePath(), std::string_view("not a macro file")));
  const CliRun run = Cli("macros list");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(ReadFileText(MacroFilePath()), "not a macro file");
}

TEST_F(CliTablesTest, MacrosAreListedAndShownWithTheirEvents) {
  MacroTable table(dir_ / "config");
  table.LoadMacroFile();
  table.NewMacro();
  TMacroRecord copyLine = NewMacroRecord();
  copyLine.SetName(u"Copy line");
  AppendEvent(copyLine, 64, true);  // Home
  AppendEvent(copyLine, 64, false);
  // L-SHIFT is pressed and not released again: the listing shows events as they are stored and
  // does not pair them.
  AppendEvent(copyLine, 129, true);  // L-SHIFT
  AppendEvent(copyLine, 137, true);  // middle button
  AppendEvent(copyLine, 137, false);
  AppendEvent(copyLine, 200, false);  // a code of no key
  table.StoreMacro(0, copyLine);
  table.NewMacro();
  table.RenameMacro(1, u"宏二");
  // The program is a separate process and sees the saved file, not this table, so saving has to
  // come before the first Cli call.
  ASSERT_TRUE(table.SaveMacroFile());

  const CliRun list = Cli("macros list");
  EXPECT_EQ(list.status, 0);
  EXPECT_EQ(list.out, "0\t\"Copy line\"\t6 events\n1\t\"宏二\"\t0 events\n");

  const CliRun show = Cli("macros show 0");
  EXPECT_EQ(show.status, 0);
  // Loop count, delay switch and repeat mode were not set above, so these lines show what
  // NewMacroRecord fills in.
  EXPECT_EQ(show.out,
            "Macro 0 \"Copy line\"\n"
            "  loop count     1\n"
            "  delay switch   on\n"
            "  repeat mode    1 (Repeated a specified number of times)\n"
            "  events         6\n"
            "     0  Home  press\n"
            "     1  Home  release\n"
            "     2  L-SHIFT  press\n"
            "     3  Middle  press\n"
            "     4  Middle  release\n"
            "     5  code 200  release\n");
  // The macros are 0 and 1. A well-formed number that names none of them ends with 1, an argument
  // that is no number with 2.
  EXPECT_EQ(Cli("macros show 2").status, 1);
  EXPECT_EQ(Cli("macros show x").status, 2);
}

// A number that names no macro is answered with the numbers there are (from 0, as list shows
// them), so that "no macro 1" never reads as a contradiction of a file with one macro.
struct MissingMacroCase {
  const char* name;
  int macros;
  // Kept as text because it goes onto the command line and is expected back unchanged in the
  // message.
  const char* asked;
  const char* said;
};

class CliMissingMacroTest : public CliTablesTest, public ::testing::WithParamInterface<MissingMacroCase> {};

TEST_P(CliMissingMacroTest, IsAnsweredWithTheNumbersThereAre) {
  MacroTable table(dir_ / "config");
  table.LoadMacroFile();
  for (int i = 0; i < GetParam().macros; ++i) table.NewMacro();
  ASSERT_TRUE(table.SaveMacroFile());
  const CliRun show = Cli(std::string("macros show ") + GetParam().asked);
  EXPECT_EQ(show.status, 1);
  EXPECT_EQ(show.out, "");
  EXPECT_EQ(show.err, std::string("korvane-cli macros show: there is no macro ") + GetParam().asked + ": " +
                          GetParam().said + "\n");
}

INSTANTIATE_TEST_SUITE_P(
    Tables, CliMissingMacroTest,
    ::testing::Values(MissingMacroCase{"Empty", 0, "0", "the macro file holds no macros"},
                      MissingMacroCase{"OneAskedByItsPlace", 1, "1",
                                       "the macro file holds 1 macro, number 0"},
                      MissingMacroCase{"Three", 3, "3", "the macro file holds 3 macros, numbers 0 to 2"}),
    [](const ::testing::TestParamInfo<MissingMacroCase>& p) { return std::string(p.param.name); });

// An event count above 40 in the macro file follows the rule of every range: it is shown as 40,
// as the configurator shows and saves it, and the CLI says so.
class CliMacroEventCountTest : public CliTablesTest, public ::testing::WithParamInterface<int> {};

TEST_P(CliMacroEventCountTest, AboveFortyIsShownAsFortyAndTold) {
  MacroTable table(dir_ / "config");
  table.LoadMacroFile();
  table.NewMacro();
  TMacroRecord overFull = NewMacroRecord();
  // The count is set directly and no event is appended, so the last event shown is an unused slot,
  // printed as code 0 with a release.
  overFull.EventCount = static_cast<std::uint8_t>(GetParam());
  table.StoreMacro(0, overFull);
  ASSERT_TRUE(table.SaveMacroFile());
  const CliRun show = Cli("macros show 0");
  EXPECT_EQ(show.status, 0);
  const auto lines = Lines(show.out);
  ASSERT_EQ(lines.size(), 5u + 40u);
  EXPECT_EQ(lines[4], "  events         40");
  EXPECT_EQ(lines[44], "    39  code 0  release");
  EXPECT_EQ(show.err, "korvane-cli macros: macro 0 EventCount is " + std::to_string(GetParam()) +
                          " (outside 0..40); shown, and saved by the configurator, as 40\n");
  EXPECT_EQ(Cli("macros list").out, "0\t\"\"\t40 events\n");
}

// 41 is the first count out of range, and 255 the largest that a uint8_t holds.
INSTANTIATE_TEST_SUITE_P(Counts, CliMacroEventCountTest, ::testing::Values(41, 45, 255),
                         [](const ::testing::TestParamInfo<int>& p) {
                           return "Events" + std::to_string(p.param);
                         });

TEST_F(CliTablesTest, ProfileShowNamesTheButtonFunctions) {
  // The test writes no profile before this run, so the command has to succeed and name the
  // functions without one.
  const CliRun run = Cli("profile show 1");
  ASSERT_EQ(run.status, 0);
  // Buttons are numbered 1 to 13, as the window's Btn1 to Btn13.
  for (const char* line : {"     1  Click\n", "     4  CPI -\n", "     6  Disable\n", "    12  Forward\n",
                           "    13  CPI cycle\n"})
    EXPECT_NE(run.out.find(line), std::string::npos) << line;
}

}  // namespace
}  // namespace korvane
