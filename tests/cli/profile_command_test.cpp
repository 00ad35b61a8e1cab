// korvane-cli profile commands, run as a separate process on a temporary program folder.
#include <gtest/gtest.h>

#include "platform/file_io.h"
#include "profile/factory_defaults.h"
#include "support/run_process.h"
#include "support/temp_dir.h"

namespace korvane {
namespace {

class ProfileCommandTest : public testing::Test {
 protected:
  test::ProcessResult Cli(std::vector<std::string> args) {
    args.insert(args.begin(), {"--dir", (dir_ / "home").string()});
    return test::RunProcess(KORVANE_CLI_PATH, args, dir_.Path());
  }
  std::vector<std::uint8_t> ProfileFile(int n) {
    return ReadFileBytes(dir_ / "home" / "config" / ("Default" + std::to_string(n) + ".pro"))
        .value_or(std::vector<std::uint8_t>{});
  }

  test::TempDir dir_;
};

TEST_F(ProfileCommandTest, ResetAllWritesTheFactoryProfiles) {
  ASSERT_EQ(Cli({"profile", "reset", "all"}).exitStatus, 0);
  for (int n = 1; n <= 5; ++n) {
    const auto factory = FactoryProfile(static_cast<std::size_t>(n - 1));
    EXPECT_EQ(ProfileFile(n), std::vector<std::uint8_t>(factory.Bytes().begin(), factory.Bytes().end())) << n;
  }
}

TEST_F(ProfileCommandTest, ExportImportRoundTripAndInvalidImport) {
  ASSERT_EQ(Cli({"profile", "reset", "all"}).exitStatus, 0);
  const auto exported = dir_ / "p2.pro";
  ASSERT_EQ(Cli({"profile", "export", "2", exported.string()}).exitStatus, 0);
  EXPECT_EQ(ReadFileBytes(exported), ProfileFile(3));

  ASSERT_EQ(Cli({"profile", "import", exported.string(), "0"}).exitStatus, 0);
  EXPECT_EQ(ProfileFile(1), ProfileFile(3));

  const auto before = ProfileFile(2);
  auto damaged = ProfileFile(3);
  damaged[10] ^= 1;
  ASSERT_TRUE(WriteFileAtomically(dir_ / "bad.pro", damaged));
  const auto r = Cli({"profile", "import", (dir_ / "bad.pro").string(), "1"});
  EXPECT_EQ(r.exitStatus, 4);
  EXPECT_NE(r.err.find("not a valid profile"), std::string::npos) << r.err;
  EXPECT_EQ(ProfileFile(2), before);

  EXPECT_EQ(Cli({"profile", "check", exported.string()}).exitStatus, 0);
  const auto check = Cli({"profile", "check", (dir_ / "bad.pro").string()});
  EXPECT_EQ(check.exitStatus, 4);
  EXPECT_NE(check.out.find("checksum"), std::string::npos);
}

TEST_F(ProfileCommandTest, ShowPrintsTextAndJson) {
  const auto text = Cli({"profile", "show", "4"});
  ASSERT_EQ(text.exitStatus, 0) << text.err;
  EXPECT_NE(text.out.find("\"Default5\""), std::string::npos);
  EXPECT_NE(text.out.find("7200 DPI"), std::string::npos);
  const auto json = Cli({"profile", "show", "--json"});
  ASSERT_EQ(json.exitStatus, 0);
  EXPECT_TRUE(json.out.starts_with("{\"profile\":0,\"name\":\"Default1\""));
}

TEST_F(ProfileCommandTest, WrongCommandLinesExitTwo) {
  for (const auto& args : std::vector<std::vector<std::string>>{{"profile"},
                                                                {"profile", "show", "5"},
                                                                {"profile", "reset"},
                                                                {"profile", "frobnicate"},
                                                                {"nothing"}}) {
    const auto r = Cli(args);
    EXPECT_EQ(r.exitStatus, 2) << args.back();
    EXPECT_FALSE(r.err.empty());
  }
}

TEST_F(ProfileCommandTest, BadSettingsValueIsReported) {
  std::filesystem::create_directories(dir_ / "home");
  ASSERT_TRUE(WriteFileAtomically(dir_ / "home" / "config.ini", "[Setting]\nPID=xyz\n"));
  const auto r = Cli({"profile", "show"});
  EXPECT_EQ(r.exitStatus, 1);
  EXPECT_NE(r.err.find("PID"), std::string::npos) << r.err;
}

}  // namespace
}  // namespace korvane
