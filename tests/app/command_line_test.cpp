/*
 * Checks how a list of arguments is split into a start request, the program's own options and
 * those meant for the toolkit. The tests pass plain vectors without a program name to
 * ParseCommandLine and compare fields of the CommandLine it returns, or expect a CommandLineError.
 * The request depends on what is left once both kinds of options are taken off, which is why
 * options and request are often tested together.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/param_name.h"

namespace korvane {
namespace {

// A list of arguments and the request it must lead to.
struct Case {
  std::vector<std::string> args;
  StartRequest request;
};

class CommandLineRequest : public testing::TestWithParam<Case> {};

TEST_P(CommandLineRequest, OnlyALoneArgumentCounts) {
  EXPECT_EQ(ParseCommandLine(GetParam().args).request, GetParam().request);
}

// In "--dir Hide" the word is used up as the folder, so nothing is left and the start is normal;
// "--dir=/d" brings its value along, so the "Hide" after it counts.
INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLineRequest,
    testing::Values(Case{{}, StartRequest::Normal}, Case{{"Destroy"}, StartRequest::Destroy},
                    Case{{"Hide"}, StartRequest::Hide},
                    // The comparison is exact.
                    Case{{"hide"}, StartRequest::Normal}, Case{{"DESTROY"}, StartRequest::Normal},
                    // Two arguments are ignored, even when both are "Hide".
                    Case{{"Hide", "Hide"}, StartRequest::Normal},
                    Case{{"Destroy", "x"}, StartRequest::Normal},
                    // Our options are taken off first.
                    Case{{"--simulate", "Hide"}, StartRequest::Hide},
                    Case{{"Destroy", "--dir", "/d", "--trace", "t"}, StartRequest::Destroy},
                    Case{{"--dir", "Hide"}, StartRequest::Normal},
                    Case{{"--dir=/d", "Hide"}, StartRequest::Hide},
                    // The toolkit's options and their values are not ours.
                    Case{{"-platform", "offscreen", "Hide"}, StartRequest::Hide},
                    // After "--" a word is a word, whatever it looks like.
                    Case{{"-platform", "xcb", "--", "Destroy"}, StartRequest::Destroy}),
    [](const testing::TestParamInfo<Case>& p) {
      // The test's name is built from the arguments themselves; the second text passed along
      // covers the list that has none.
      std::string args;
      for (const std::string& a : p.param.args) args += a + " ";
      return test::ParamName(args, "no_arguments");
    });

// Only the first equals sign separates name and value, so "latency=5,two" arrives whole. The blank
// in the folder's name is kept too.
TEST(CommandLine, OptionsAreTakenWithTheirValues) {
  const std::vector<std::string> args{"--dir", "/a b", "--simulate=latency=5,two", "--trace", "t.txt"};
  const CommandLine cl = ParseCommandLine(args);
  EXPECT_EQ(cl.dir, std::filesystem::path("/a b"));
  EXPECT_EQ(cl.simulate, "latency=5,two");
  EXPECT_EQ(cl.trace, std::filesystem::path("t.txt"));
}

// Given without a value, the option is still present, while an empty list leaves simulate unset.
// Callers can tell the two apart.
TEST(CommandLine, PlainSimulateHasNoOptions) {
  const std::vector<std::string> args{"--simulate"};
  EXPECT_EQ(ParseCommandLine(args).simulate, "");
  EXPECT_FALSE(ParseCommandLine({}).simulate.has_value());
}

TEST(CommandLine, HelpAndVersionAreOurOptions) {
  const std::vector<std::string> help{"--help"};
  const std::vector<std::string> version{"Hide", "--version"};
  EXPECT_TRUE(ParseCommandLine(help).help);
  EXPECT_FALSE(ParseCommandLine(help).version);
  EXPECT_TRUE(ParseCommandLine(version).version);
  // Taken off like the others: the lone "Hide" still counts.
  EXPECT_EQ(ParseCommandLine(version).request, StartRequest::Hide);
}

// Caught by hand because the wording is checked as well as the type.
TEST(CommandLine, AMissingValueIsNamed) {
  const std::vector<std::string> args{"--trace"};
  try {
    ParseCommandLine(args);
    FAIL() << "no error";
  } catch (const CommandLineError& e) {
    EXPECT_STREQ(e.what(), "option --trace needs a file");
  }
}

// Covers unknown long and short options, options that end the list without their value, and a
// value given to one that takes none. A valid "Hide" beside the mistake does not rescue the list.
TEST(CommandLine, UnknownOrIncompleteOptionsAreErrors) {
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--bogus"}, {"--dir"}, {"Hide", "--trace"}, {"-x"}, {"--help=1"}})
    EXPECT_THROW(ParseCommandLine(args), CommandLineError);
}

// "--sim" shows that a shortened name is accepted for "--simulate".
TEST(CommandLine, ShortAndJoinedFormsAreTheSameOptions) {
  const std::vector<std::string> args{"-h", "-V", "--dir=/d", "--trace=t", "--sim=two"};
  const CommandLine cl = ParseCommandLine(args);
  EXPECT_TRUE(cl.help);
  EXPECT_TRUE(cl.version);
  EXPECT_EQ(cl.dir, std::filesystem::path("/d"));
  EXPECT_EQ(cl.trace, std::filesystem::path("t"));
  EXPECT_EQ(cl.simulate, "two");
}

// "-platform" and "-display" take their next word with them, "-reverse" stands alone. The order is
// kept although "--dir /d" is removed from between them.
TEST(CommandLine, TheToolkitsOptionsAreSetApartForIt) {
  const std::vector<std::string> args{"-platform", "offscreen", "--dir", "/d", "-reverse", "-display", ":3"};
  const CommandLine cl = ParseCommandLine(args);
  EXPECT_EQ(cl.toolkitArguments,
            (std::vector<std::string>{"-platform", "offscreen", "-reverse", "-display", ":3"}));
  EXPECT_EQ(cl.dir, std::filesystem::path("/d"));
}

// The toolkit's options come first, and "--dir=/d" is rewritten with a blank. "--help" is left
// out, and of the requests "Hide" is listed but "Destroy" is not. The value "bogus" passes, so the
// parser does not judge simulation options.
TEST(CommandLine, WhatShapesTheStartIsKeptAsGiven) {
  const std::vector<std::string> args{"--dir=/d", "--simulate=bogus", "-platform", "xcb", "--help", "Hide"};
  EXPECT_EQ(ParseCommandLine(args).startOptions,
            (std::vector<std::string>{"-platform xcb", "--dir /d", "--simulate=bogus", "Hide"}));
  const std::vector<std::string> plain{"--simulate", "Destroy"};
  EXPECT_EQ(ParseCommandLine(plain).startOptions, (std::vector<std::string>{"--simulate"}));
}

}  // namespace
}  // namespace korvane
