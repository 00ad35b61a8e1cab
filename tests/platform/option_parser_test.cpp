// The GNU-style options both programs take, through getopt_long.
#include "platform/option_parser.h"

#include <gtest/gtest.h>

#include <sstream>

namespace korvane {
namespace {

using Value = OptionDefinition::Value;

constexpr OptionDefinition kSpecs[] = {
    {"dir", 0, Value::Required, "a folder"},
    {"simulate", 0, Value::Optional},
    {"skin", 0, Value::None},
    {"help", 'h', Value::None},
    {"version", 'V', Value::None},
    {"wait", 'w', Value::Required, "a number of seconds"},
};

std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> words;
  std::istringstream in(line);
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

// "name=value name operand..." of what was parsed, in order: options first, then operands.
std::string Summary(const ParsedArguments& parsed) {
  std::string text;
  for (const ParsedOption& option : parsed.options) {
    if (!text.empty()) text += ' ';
    text += std::string(option.name) + (option.value ? "=" + *option.value : "");
  }
  text += " |";
  for (const std::string& operand : parsed.operands) text += " " + operand;
  return text;
}

struct ParseCase {
  const char* name;
  const char* line;
  OptionOrder order;
  const char* parsed;  // Summary, or the error's message
};
void PrintTo(const ParseCase& c, std::ostream* os) {
  *os << c.line;
}

class OptionParserTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(OptionParserTest, ParsesAsGnuProgramsDo) {
  std::string result;
  try {
    result = Summary(ParseOptions(Words(GetParam().line), kSpecs, GetParam().order));
  } catch (const OptionError& e) {
    result = e.what();
  }
  EXPECT_EQ(result, GetParam().parsed);
}

constexpr auto kAnywhere = OptionOrder::Anywhere;
constexpr auto kBefore = OptionOrder::BeforeOperands;

INSTANTIATE_TEST_SUITE_P(
    Cases, OptionParserTest,
    ::testing::Values(
        ParseCase{"ValueAfterTheOption", "--dir X show 1", kAnywhere, "dir=X | show 1"},
        ParseCase{"ValueWithEquals", "--dir=X show 1", kAnywhere, "dir=X | show 1"},
        ParseCase{"OptionAfterAnOperand", "show --dir X 1", kAnywhere, "dir=X | show 1"},
        ParseCase{"OptionalValueLeftOut", "--simulate status", kAnywhere, "simulate | status"},
        ParseCase{"OptionalValueGiven", "--simulate=drop=5 status", kAnywhere, "simulate=drop=5 | status"},
        ParseCase{"UniquePrefix", "--sim=two", kAnywhere, "simulate=two |"},
        ParseCase{"ShortHelp", "-h", kAnywhere, "help |"},
        ParseCase{"GroupedShortOptions", "-hV", kAnywhere, "help version |"},
        ParseCase{"ShortValueApart", "-w 3", kAnywhere, "wait=3 |"},
        ParseCase{"ShortValueJoined", "-w3", kAnywhere, "wait=3 |"},
        ParseCase{"RepeatedOption", "--wait=3 --wait 4", kAnywhere, "wait=3 wait=4 |"},
        ParseCase{"DoubleDashEndsOptions", "-- --dir X", kAnywhere, " | --dir X"},
        ParseCase{"LoneDashIsAnOperand", "a - b", kAnywhere, " | a - b"},
        ParseCase{"FirstOperandEndsOptions", "--dir X status --wait 3", kBefore, "dir=X | status --wait 3"},
        ParseCase{"LaterWordsLeftAlone", "status --bogus", kBefore, " | status --bogus"},
        ParseCase{"UnknownLong", "--bogus", kAnywhere, "unknown option --bogus"},
        ParseCase{"UnknownLongWithValue", "--bogus=1", kAnywhere, "unknown option --bogus=1"},
        ParseCase{"UnknownShort", "-x", kAnywhere, "unknown option -x"},
        ParseCase{"AmbiguousPrefix", "--s", kAnywhere, "option --s is ambiguous (--simulate, --skin)"},
        ParseCase{"MissingValue", "--dir", kAnywhere, "option --dir needs a folder"},
        ParseCase{"MissingValueOfShortForm", "status -w", kAnywhere,
                  "option --wait needs a number of seconds"},
        ParseCase{"ValueForAFlag", "--skin=1", kAnywhere, "option --skin takes no value"},
        ParseCase{"ValueForHelp", "--help=yes", kAnywhere, "option --help takes no value"}),
    [](const ::testing::TestParamInfo<ParseCase>& p) { return std::string(p.param.name); });

TEST(OptionParser, ASecondParseStartsAfresh) {
  EXPECT_EQ(Summary(ParseOptions(Words("-h --dir X a"), kSpecs, kAnywhere)), "help dir=X | a");
  EXPECT_EQ(Summary(ParseOptions(Words("b -V"), kSpecs, kAnywhere)), "version | b");
}

TEST(OptionParser, TheLastOccurrenceCounts) {
  const ParsedArguments parsed = ParseOptions(Words("--dir A --dir=B"), kSpecs, kAnywhere);
  ASSERT_TRUE(parsed.Has("dir"));
  EXPECT_EQ(parsed.Last("dir")->value, "B");
  EXPECT_FALSE(parsed.Has("simulate"));
  EXPECT_EQ(parsed.Last("simulate"), nullptr);
}

}  // namespace
}  // namespace korvane
