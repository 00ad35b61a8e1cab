// korvane-cli removes the temporaries that killed writes left, beside its files and beside the
// targets of their symbolic links, but only while nothing may be writing them.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "platform/file_io.h"
#include "platform/instance_lock.h"
#include "platform/tool_lock.h"
#include "profile/factory_defaults.h"
#include "support/run_process.h"
#include "support/temp_dir.h"

namespace korvane {
namespace {

namespace fs = std::filesystem;

// The temporaries of the program's own naming (".NAME.XXXXXX") in a folder.
std::vector<std::string> Temporaries(const fs::path& folder) {
  std::vector<std::string> found;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.starts_with(".") && name.find(".pro.") != std::string::npos) found.push_back(name);
    if (name.starts_with(".config.ini.") || name.starts_with(".macro.qvd.")) found.push_back(name);
  }
  return found;
}

class TemporariesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(runtime_);
    fs::permissions(runtime_, fs::perms::owner_all);
    // The runtime folder of this test only, so that no configurator of the user interferes.
    ::setenv("XDG_RUNTIME_DIR", runtime_.c_str(), 1);
    fs::create_directories(config_);
    fs::create_directories(elsewhere_);
    const TProfileRecord factory = FactoryProfile(0);
    ASSERT_TRUE(WriteFileAtomically(dir_ / "import.pro", factory.Bytes()));
    // Profile 2 is a link to a file in another folder, whose writes land beside that file.
    ASSERT_TRUE(WriteFileAtomically(elsewhere_ / "mine.pro", factory.Bytes()));
    fs::create_symlink(elsewhere_ / "mine.pro", config_ / "Default2.pro");
  }

  test::ProcessResult Cli(std::vector<std::string> args) {
    args.insert(args.begin(), {"--dir", home_.string()});
    return test::RunProcess(KORVANE_CLI_PATH, args, dir_.Path());
  }

  void Plant() {
    ASSERT_TRUE(WriteFileAtomically(config_ / ".Default1.pro.aB3dE9", std::string_view("half")));
    ASSERT_TRUE(WriteFileAtomically(elsewhere_ / ".mine.pro.Zz0099", std::string_view("half")));
    ASSERT_TRUE(WriteFileAtomically(home_ / ".config.ini.q1w2e3", std::string_view("half")));
  }

  test::TempDir dir_;
  fs::path runtime_ = dir_ / "runtime";
  fs::path home_ = dir_ / "home";
  fs::path config_ = home_ / "config";
  fs::path elsewhere_ = dir_ / "elsewhere";
};

TEST_F(TemporariesTest, AnyRunRemovesThemWhenNothingElseRuns) {
  Plant();
  // Names that only look alike are not of the program's naming, and a folder is not a file.
  ASSERT_TRUE(WriteFileAtomically(config_ / ".Default1.pro.short", std::string_view("x")));
  ASSERT_TRUE(WriteFileAtomically(config_ / ".Other.pro.aB3dE9", std::string_view("x")));
  fs::create_directory(config_ / ".Default3.pro.dir123");
  EXPECT_EQ(Cli({"strings"}).exitStatus, 0);
  EXPECT_EQ(Temporaries(elsewhere_), std::vector<std::string>{});
  EXPECT_EQ(Temporaries(home_), std::vector<std::string>{});
  EXPECT_TRUE(fs::exists(config_ / ".Default1.pro.short"));
  EXPECT_TRUE(fs::exists(config_ / ".Other.pro.aB3dE9"));
  EXPECT_TRUE(fs::is_directory(config_ / ".Default3.pro.dir123"));
  EXPECT_FALSE(fs::exists(config_ / ".Default1.pro.aB3dE9"));
}

// A configurator (the instance lock) or another korvane-cli (the tool lock, shared) may be
// writing: nothing is removed.
TEST_F(TemporariesTest, NothingIsRemovedWhileAConfiguratorRuns) {
  Plant();
  const auto instance = InstanceLock::Acquire(runtime_ / kInstanceLockFileName);
  ASSERT_EQ(instance.outcome, InstanceLock::Outcome::Acquired);
  EXPECT_EQ(Cli({"strings"}).exitStatus, 0);
  EXPECT_EQ(Temporaries(config_).size(), 1u);
  EXPECT_EQ(Temporaries(elsewhere_).size(), 1u);
}

TEST_F(TemporariesTest, NothingIsRemovedWhileAnotherKorvaneCliRuns) {
  Plant();
  const auto other = ToolLock::Shared(runtime_ / kToolLockFileName);
  ASSERT_TRUE(other);
  EXPECT_EQ(Cli({"strings"}).exitStatus, 0);
  EXPECT_EQ(Temporaries(config_).size(), 1u);
  EXPECT_EQ(Temporaries(elsewhere_).size(), 1u);
}

// Imports killed at random points of their writes leave temporaries now and then (some fifteen
// in 200 here); the next run leaves none, beside the profile files and beside the target of
// the linked profile 2. While the loop runs, a held instance lock keeps the killed runs from
// cleaning up after each other.
TEST_F(TemporariesTest, KillLoopOfImportsLeavesNoneAfterTheNextRun) {
  ASSERT_TRUE(WriteFileAtomically(dir_ / "other.pro", FactoryProfile(3).Bytes()));
  const std::string program = KORVANE_CLI_PATH;
  {
    const auto instance = InstanceLock::Acquire(runtime_ / kInstanceLockFileName);
    ASSERT_EQ(instance.outcome, InstanceLock::Outcome::Acquired);
    for (int round = 0; round < 200; ++round) {
      // Each import changes its profile, so that it writes.
      std::vector<std::string> all{program,
                                   "--dir",
                                   home_.string(),
                                   "profile",
                                   "import",
                                   (dir_ / (round / 2 % 2 == 0 ? "other.pro" : "import.pro")).string(),
                                   round % 2 == 0 ? "1" : "2"};
      std::vector<char*> argv;
      for (auto& a : all) argv.push_back(a.data());
      argv.push_back(nullptr);
      pid_t pid = 0;
      ASSERT_EQ(posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ), 0);
      std::this_thread::sleep_for(std::chrono::microseconds(500 * (round % 40)));
      ::kill(pid, SIGKILL);
      int status = 0;
      ::waitpid(pid, &status, 0);
    }
    const std::size_t left = Temporaries(config_).size() + Temporaries(elsewhere_).size();
    std::cout << "temporaries left by 200 killed imports: " << left << "\n";
  }
  EXPECT_EQ(Cli({"strings"}).exitStatus, 0);
  EXPECT_EQ(Temporaries(config_), std::vector<std::string>{});
  EXPECT_EQ(Temporaries(elsewhere_), std::vector<std::string>{});
  EXPECT_EQ(Temporaries(home_), std::vector<std::string>{});
  EXPECT_TRUE(fs::is_symlink(config_ / "Default2.pro"));
}

}  // namespace
}  // namespace korvane
