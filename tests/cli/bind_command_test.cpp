// korvane-cli bind: the programs the mouse follows, kept in bindings.ini beside config.ini.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/file_io.h"
#include "support/param_name.h"
#include "support/run_process.h"
#include "support/temp_dir.h"

namespace korvane {
namespace {

class CliBindTest : public testing::Test {
 protected:
  test::ProcessResult Cli(std::vector<std::string> args) {
    // `--dir` is an option of the program, so it goes in front of the subcommand. The vector is
    // taken by value for this insertion.
    args.insert(args.begin(), {"--dir", home_.string()});
    return test::RunProcess(KORVANE_CLI_PATH, args, dir_.Path());
  }
  std::string Bindings() { return ReadFileText(home_ / "bindings.ini").value_or("<missing>"); }

  // Has to be declared before home_, whose initializer uses it.
  test::TempDir dir_;
  // Not there yet: the first bind makes it, as the configurator's first start would.
  std::filesystem::path home_ = dir_ / "home" / "korvane";
};

TEST_F(CliBindTest, AddListAndRemove) {
  EXPECT_EQ(Cli({"bind", "list"}).out, "*\t1\n")
      << "without bindings every program gets the window's profile";
  EXPECT_EQ(Cli({"bind", "add", "steam", "3"}).exitStatus, 0);
  // The spaces around the name are dropped before it is stored, but the one inside stays.
  EXPECT_EQ(Cli({"bind", "add", " Google Chrome ", "5"}).exitStatus, 0);
  // Names match without regard to case. The existing line gets the new profile and keeps its place
  // and first spelling, so the file says steam=4.
  EXPECT_EQ(Cli({"bind", "add", "STEAM", "4"}).exitStatus, 0);
  EXPECT_EQ(Bindings(), "[Programs]\nsteam=4\nGoogle Chrome=5\n");
  // CurrentProfile counts from 0 while the commands count from 1, so 2 is listed as profile 3 on
  // the "*" line.
  ASSERT_TRUE(WriteFileAtomically(home_ / "config.ini", std::string_view("[Setting]\nCurrentProfile=2\n")));
  const auto list = Cli({"bind", "list"});
  EXPECT_EQ(list.exitStatus, 0) << list.err;
  EXPECT_EQ(list.out, "steam\t4\nGoogle Chrome\t5\n*\t3\n");
  EXPECT_EQ(Cli({"bind", "remove", "steam"}).exitStatus, 0);
  // A well-formed request that finds nothing to remove exits with 1; status 2 is kept for a wrong
  // command line.
  const auto again = Cli({"bind", "remove", "steam"});
  EXPECT_EQ(again.exitStatus, 1);
  EXPECT_EQ(again.err, "korvane-cli bind: steam has no binding\n");
  EXPECT_EQ(Bindings(), "[Programs]\nGoogle Chrome=5\n");
}

struct WrongCase {
  std::vector<std::string> args;
  const char* says;
};
void PrintTo(const WrongCase& c, std::ostream* os) {
  for (const auto& a : c.args) *os << a << ' ';
}
// WithParamInterface adds just the parameter. TestWithParam would bring a second testing::Test
// base beside the one from CliBindTest.
class CliBindWrongTest : public CliBindTest, public testing::WithParamInterface<WrongCase> {};

TEST_P(CliBindWrongTest, IsAUsageErrorThatChangesNothing) {
  const auto r = Cli(GetParam().args);
  EXPECT_EQ(r.exitStatus, 2);
  EXPECT_NE(r.err.find(GetParam().says), std::string::npos) << r.err;
  // The bindings file did not exist before, so a refused command must not create it.
  EXPECT_FALSE(std::filesystem::exists(home_ / "bindings.ini"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CliBindWrongTest,
    testing::Values(WrongCase{{"bind", "add", "steam", "0"}, "there is no profile 0"},
                    WrongCase{{"bind", "add", "steam", "6"}, "profile number must be 1 to 5"},
                    WrongCase{{"bind", "add", "a=b", "1"}, "cannot hold \"=\""},
                    WrongCase{{"bind", "add", "steam"}, "a program and a profile number"},
                    WrongCase{{"bind", "remove", ""}, "cannot be empty"},
                    WrongCase{{"bind", "move"}, "unknown subcommand"}),
    [](const testing::TestParamInfo<WrongCase>& p) {
      std::string name;
      for (const auto& a : p.param.args) name.append(name.empty() ? "" : " ").append(a);
      return test::IndexedName(p.index, name);
    });

}  // namespace
}  // namespace korvane
