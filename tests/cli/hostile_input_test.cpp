// korvane-cli on files a hostile user made: names that would play on a terminal, values outside
// their ranges. Each case is a file the user could hand to the program, run through the built
// program as a script would run it.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "macro/macro_record.h"
#include "macro/macro_table.h"
#include "platform/file_io.h"
#include "platform/utf.h"
#include "profile/factory_defaults.h"
#include "support/run_process.h"
#include "support/temp_dir.h"

namespace korvane {
namespace {

namespace fs = std::filesystem;

std::string Hex(std::u16string_view text) {
  std::string hex;
  char buf[8];
  for (const char16_t u : text) {
    std::snprintf(buf, sizeof buf, "%02x%02x", u & 0xFF, u >> 8);
    hex += buf;
  }
  return hex;
}

class HostileInputTest : public ::testing::Test {
 protected:
  test::ProcessResult Cli(std::vector<std::string> args) {
    args.insert(args.begin(), {"--dir", home_.string()});
    return test::RunProcess(KORVANE_CLI_PATH, args, dir_.Path());
  }
  // The name (UTF-16LE, as hexadecimal) that python's JSON parser reads from `json` at `path`
  // (a Python expression on the parsed document `d`), or the parser's complaint.
  std::string ParsedName(const std::string& json, const std::string& path) {
    const fs::path file = dir_ / "out.json";
    EXPECT_TRUE(WriteFileAtomically(file, std::string_view(json)));
    const std::string script =
        "import json,sys\nd=json.load(open(sys.argv[1],encoding='utf-8'))\n"
        "sys.stdout.write((" +
        path + ").encode('utf-16-le','surrogatepass').hex())\n";
    const auto run = test::RunProcess("/usr/bin/python3", {"-c", script, file.string()}, dir_.Path());
    return run.exitStatus == 0 ? run.out : "python3 failed: " + run.err;
  }
  fs::path WriteProfile(const TProfileRecord& record, const std::string& name) {
    const fs::path file = dir_ / name;
    EXPECT_TRUE(WriteFileAtomically(file, record.Bytes()));
    return file;
  }

  test::TempDir dir_;
  fs::path home_ = dir_ / "home";
};

struct NameCase {
  const char* name;
  std::u16string value;
  const char* quoted;  // as profile show prints it, quotes included
};
void PrintTo(const NameCase& c, std::ostream* os) {
  *os << c.name;
}

const NameCase kNameCases[] = {
    {"EscapeSequence", u"\x1b[31mred", "\"\\x1B[31mred\""},
    {"CarriageReturnAndLineFeed", u"a\rb\nc", "\"a\\x0Db\\x0Ac\""},
    {"BellAndBackspace", u"\a\b", "\"\\x07\\x08\""},
    {"RightToLeftOverride", u"abc\u202Etxt", "\"abc\\u{202E}txt\""},
    {"Quote", u"say \"hi\"", "\"say \\\"hi\\\"\""},
    {"Chinese", u"宏二", "\"宏二\""},
    {"UnpairedSurrogate", std::u16string(1, char16_t(0xD800)) + u"x", "\"\xEF\xBF\xBDx\""},
};

class HostileNameTest : public HostileInputTest, public ::testing::WithParamInterface<NameCase> {};

// Text output quotes the name; JSON parses and gives the very name back; the file keeps its bytes.
TEST_P(HostileNameTest, ProfileNameIsQuotedInTextAndRoundTripsInJson) {
  const NameCase& c = GetParam();
  TProfileRecord record = FactoryProfile(1);
  record.SetName(c.value);
  StoreProfileChecksum(record);
  ASSERT_EQ(Cli({"profile", "import", WriteProfile(record, "named.pro").string(), "2"}).exitStatus, 0);

  const auto text = Cli({"profile", "show", "2"});
  ASSERT_EQ(text.exitStatus, 0) << text.err;
  EXPECT_EQ(text.out.substr(0, text.out.find('\n')), std::string("Profile 2 ") + c.quoted);
  const auto json = Cli({"profile", "show", "2", "--json"});
  ASSERT_EQ(json.exitStatus, 0) << json.err;
  EXPECT_EQ(ParsedName(json.out, "d['name']"), Hex(c.value));
  const auto saved = ReadFileBytes(home_ / "config" / "Default2.pro");
  ASSERT_TRUE(saved);
  EXPECT_EQ(*saved, std::vector<std::uint8_t>(record.Bytes().begin(), record.Bytes().end()));
}

// A macro's name reaches the terminal quoted in macros list and show, and in profile show of a
// button that runs it; JSON gives it back as it is.
TEST_P(HostileNameTest, MacroNameIsQuotedWhereverItIsPrinted) {
  const NameCase& c = GetParam();
  fs::create_directories(home_ / "config");
  MacroTable table(home_ / "config");
  ASSERT_TRUE(table.LoadMacroFile().replacement);
  ASSERT_EQ(table.NewMacro(), 0);
  TMacroRecord named = NewMacroRecord();
  named.SetName(c.value);
  ASSERT_TRUE(table.StoreMacro(0, named));
  ASSERT_TRUE(table.SaveMacroFile());

  const auto list = Cli({"macros", "list"});
  EXPECT_EQ(list.out, std::string("0\t") + c.quoted + "\t0 events\n");
  const auto show = Cli({"macros", "show", "0"});
  EXPECT_EQ(show.out.substr(0, show.out.find('\n')), std::string("Macro 0 ") + c.quoted);

  TProfileRecord record = FactoryProfile(0);
  record.ButtonSlots[1] = table.Macro(0);
  StoreProfileChecksum(record);
  ASSERT_EQ(Cli({"profile", "import", WriteProfile(record, "macro.pro").string(), "1"}).exitStatus, 0);
  const auto text = Cli({"profile", "show", "1"});
  EXPECT_NE(text.out.find(std::string("     2  Macro: ") + c.quoted + "\n"), std::string::npos) << text.out;
  const auto json = Cli({"profile", "show", "1", "--json"});
  // The button's field is "macro:NAME" in UTF-8, where an unpaired surrogate has become U+FFFD.
  EXPECT_EQ(ParsedName(json.out, "d['button.2']"),
            Hex(u"macro:" + Utf8ToUtf16(Utf16ToUtf8(table.MacroName(0)))));
}

INSTANTIATE_TEST_SUITE_P(Names, HostileNameTest, ::testing::ValuesIn(kNameCases),
                         [](const ::testing::TestParamInfo<NameCase>& p) {
                           return std::string(p.param.name);
                         });

// A record with a valid checksum is a valid file; its fields outside their ranges are listed.
TEST_F(HostileInputTest, CheckListsEachFieldOutOfRange) {
  TProfileRecord record = FactoryProfile(0);
  record.ReportRate = 255;
  record.ProfileColor.Green = 10;
  record.ButtonSlots[3].SingleKeyCode = 143;
  StoreProfileChecksum(record);
  const fs::path file = WriteProfile(record, "odd.pro");
  const auto check = Cli({"profile", "check", file.string()});
  EXPECT_EQ(check.exitStatus, 0) << check.err;
  EXPECT_EQ(check.out,
            file.string() +
                ": valid; 3 fields out of range, shown and sent as the nearest valid value (or the "
                "factory value):\n"
                "  button 4 SingleKeyCode 143 (outside 0..142): shown and sent as the factory "
                "function of button 4\n"
                "  ReportRate 255 (outside 1, 2, 4, 8): shown and sent as 4\n"
                "  ProfileColor green 10 (outside 0..9): shown and sent as 9\n");
  const auto factory = WriteProfile(FactoryProfile(0), "factory.pro");
  EXPECT_EQ(Cli({"profile", "check", factory.string()}).out, factory.string() + ": valid\n");
}

// An all-0xFF record with a valid checksum, imported and uploaded, sends only values inside the
// ranges; profile show shows what was sent.
TEST_F(HostileInputTest, AllFFProfileImportedAndUploadedSendsOnlyValuesInRange) {
  TProfileRecord record;
  for (auto& b : record.Bytes()) b = 0xFF;
  StoreProfileChecksum(record);
  ASSERT_EQ(Cli({"profile", "import", WriteProfile(record, "ff.pro").string(), "1"}).exitStatus, 0);
  const fs::path trace = dir_ / "trace.txt";
  const auto upload = Cli({"--simulate", "--trace", trace.string(), "upload", "1"});
  ASSERT_EQ(upload.exitStatus, 0) << upload.err;
  std::istringstream lines(ReadFileText(trace).value_or(""));
  std::vector<std::string> sent;
  for (std::string line; std::getline(lines, line);) sent.push_back(line);
  // Six levels at colour 9, 9, 9 and DPI code 3 (index 5), 500 Hz with breathing at speed 3 and
  // motion wake-up, the factory buttons, the active level 6 again.
  ASSERT_EQ(sent.size(), 36u);
  EXPECT_EQ(sent[0], "b2 00 09 09 09 03");
  EXPECT_EQ(sent[5], "b2 05 09 09 09 03");
  EXPECT_EQ(sent[6], "31 04 0c 40 00 00");
  EXPECT_EQ(sent[7], "53 00 ff a5 b5 00");
  EXPECT_EQ(sent.back(), "b2 05 09 09 09 03");

  const auto show = Cli({"profile", "show", "1"});
  EXPECT_NE(show.out.find("  report rate    500 Hz\n"), std::string::npos) << show.out;
  EXPECT_NE(show.out.find("  lighting       breathing, brightness 3, breathing speed 3, colour 9,9,9\n"),
            std::string::npos);
  EXPECT_NE(show.out.find("  DPI levels     (active 6)\n"), std::string::npos);
  EXPECT_NE(show.out.find("    6 * on   7200 DPI  colour 9,9,9\n"), std::string::npos);
  EXPECT_NE(show.out.find("     1  Click\n"), std::string::npos);
  EXPECT_NE(show.out.find("  out of range (the record keeps these values until they are edited)\n"),
            std::string::npos);
}

}  // namespace
}  // namespace korvane
