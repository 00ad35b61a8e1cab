// The configurator following the program in front, as a user runs it: the real program on a
// private X server with a window manager, against its simulated receiver with a command trace,
// and small windows of other programs brought to the front by xdotool.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "platform/file_io.h"
#include "profile/factory_defaults.h"
#include "support/run_process.h"
#include "support/temp_dir.h"
#include "support/x11_desktop.h"

namespace korvane {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// The profile number (1..5) of each upload in the trace, told by its first command: DPI level 0
// in the profile's colour (the factory profiles' colours differ).
std::vector<int> UploadsIn(const std::string& trace) {
  std::map<std::string, int> byFirstCommand;
  for (std::size_t n = 0; n < kProfileCount; ++n) {
    const Rgb9 colour = FactoryProfile(n).ProfileColor;
    char line[32];
    std::snprintf(line, sizeof line, "b2 00 %02x %02x %02x 05", colour.Red, colour.Green, colour.Blue);
    byFirstCommand[line] = static_cast<int>(n) + 1;
  }
  std::vector<int> uploads;
  for (std::size_t at = 0; at < trace.size();) {
    const auto end = trace.find('\n', at);
    const std::string line = trace.substr(at, end - at);
    if (line.starts_with("b2 00 "))
      uploads.push_back(byFirstCommand.contains(line) ? byFirstCommand[line] : 0);
    if (end == std::string::npos) break;
    at = end + 1;
  }
  return uploads;
}

// What a file is on disk: its inode and modification time change with every write, atomic or not.
struct FileStamp {
  ino_t inode = 0;
  long long modified = 0;
  bool operator==(const FileStamp&) const = default;
};
FileStamp StampOf(const fs::path& file) {
  struct stat info {};
  if (stat(file.c_str(), &info) != 0) return {};
  return {info.st_ino, static_cast<long long>(info.st_mtim.tv_sec) * 1000000000LL + info.st_mtim.tv_nsec};
}

class FollowProgramTest : public testing::Test {
 protected:
  void SetUp() override {
    if (const std::string missing = test::X11Desktop::Missing(); !missing.empty()) GTEST_SKIP() << missing;
    ASSERT_TRUE(desktop_.StartWindowManager());
    // Bound by its executable (the window names its process), by its class, and not bound at all.
    byExecutable_ = desktop_.OpenWindow(KORVANE_TEST_WINDOW, "GameWindow", true);
    byClass_ = desktop_.OpenWindow(KORVANE_TEST_WINDOW, "Browser", false);
    unbound_ = desktop_.OpenWindow(KORVANE_TEST_WINDOW, "Editor", false);
    for (const std::uint32_t window : {byExecutable_, byClass_, unbound_}) ASSERT_NE(window, 0u);

    fs::create_directories(user_);
    fs::create_directories(run_);
    fs::permissions(run_, fs::perms::owner_all);
    ASSERT_TRUE(WriteFileAtomically(user_ / "config.ini",
                                    std::string_view("[Setting]\nCurrentProfile=0\nFollowProgram=1\n")));
    ASSERT_TRUE(WriteFileAtomically(user_ / "bindings.ini",
                                    std::string_view("[Programs]\nkorvane_x_test_window=3\nbrowser=5\n")));
    StartConfigurator();
    // The receiver's arrival: the window's profile, saved and sent.
    ASSERT_TRUE(WaitForUploads(1)) << "no upload at the arrival";
    EXPECT_EQ(Uploads(), std::vector<int>{1});
    for (const fs::path& file : WrittenFiles()) stamps_[file] = StampOf(file);
  }

  void TearDown() override {
    if (configurator_ > 0) {
      kill(configurator_, SIGTERM);
      waitpid(configurator_, nullptr, 0);
    }
  }

  void StartConfigurator() {
    std::vector<std::string> args{KORVANE_BINARY, "--dir",         user_.string(), "--simulate",
                                  "--trace",      trace_.string(), "Hide"};
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e) {
      const std::string entry = *e;
      // The session is an X11 one whatever the test runs in.
      if (entry.starts_with("WAYLAND_DISPLAY=") || entry.starts_with("XDG_SESSION_TYPE=") ||
          entry.starts_with("QT_QPA_PLATFORM=") || entry.starts_with("XDG_RUNTIME_DIR="))
        continue;
      env.push_back(entry);
    }
    env.push_back("QT_QPA_PLATFORM=xcb");
    env.push_back("XDG_RUNTIME_DIR=" + run_.string());
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    ASSERT_EQ(posix_spawn(&configurator_, argv[0], nullptr, nullptr, argv.data(), envp.data()), 0);
  }

  std::vector<int> Uploads() const { return UploadsIn(ReadFileText(trace_).value_or("")); }
  // Waits until the trace holds `count` whole uploads (a factory profile is 36 commands).
  bool WaitForUploads(std::size_t count, milliseconds limit = milliseconds(15000)) const {
    return test::X11Desktop::WaitFor(
        [&] {
          const std::string trace = ReadFileText(trace_).value_or("");
          return UploadsIn(trace).size() >= count &&
                 static_cast<std::size_t>(std::count(trace.begin(), trace.end(), '\n')) >= 36 * count;
        },
        limit);
  }
  // Brings the windows to the front in turn and waits for the uploads that follow; the time from
  // the last change to the first new upload, when there was one.
  std::optional<milliseconds> Focus(const std::vector<std::uint32_t>& windows, std::size_t expectNew) {
    const std::size_t before = Uploads().size();
    const bool sync = windows.size() == 1;
    EXPECT_TRUE(test::X11Desktop::Activate(windows, sync));
    const auto changed = Clock::now();
    lastChange_ = changed;
    std::optional<milliseconds> delay;
    // Long enough for a second upload to show if one were (wrongly) sent.
    const auto end = changed + milliseconds(3500);
    while (Clock::now() < end) {
      if (!delay && Uploads().size() > before)
        delay = std::chrono::duration_cast<milliseconds>(Clock::now() - changed);
      std::this_thread::sleep_for(milliseconds(10));
    }
    EXPECT_TRUE(WaitForUploads(before + expectNew));
    return delay;
  }

  std::vector<fs::path> WrittenFiles() const {
    std::vector<fs::path> files{user_ / "config.ini", user_ / "bindings.ini"};
    for (int n = 1; n <= 5; ++n) files.push_back(user_ / "config" / ("Default" + std::to_string(n) + ".pro"));
    return files;
  }

  test::X11Desktop desktop_;
  test::TempDir dir_;
  fs::path user_ = dir_ / "user";
  fs::path run_ = dir_ / "run";
  fs::path trace_ = dir_ / "upload.trace";
  std::uint32_t byExecutable_ = 0;
  std::uint32_t byClass_ = 0;
  std::uint32_t unbound_ = 0;
  pid_t configurator_ = 0;
  Clock::time_point lastChange_;
  std::map<fs::path, FileStamp> stamps_;
};

TEST_F(FollowProgramTest, TheMouseTakesTheProfileOfTheProgramInFront) {
  // A bound program in front: exactly one upload, of its profile, once the settle time has passed.
  const auto delay = Focus({byExecutable_}, 1);
  EXPECT_EQ(Uploads(), (std::vector<int>{1, 3}));
  ASSERT_TRUE(delay.has_value());
  EXPECT_GE(delay->count(), 900) << "the switch waits for the focus to settle";

  // A program without binding: the window's profile comes back.
  Focus({unbound_}, 1);
  EXPECT_EQ(Uploads(), (std::vector<int>{1, 3, 1}));

  // Twenty focus changes within a second: one upload, for the program that stayed in front. The
  // window manager may take a burst of requests in another order, so the last one is waited for.
  std::vector<std::uint32_t> storm;
  for (int i = 0; i < 19; ++i) storm.push_back(i % 2 == 0 ? byExecutable_ : unbound_);
  const std::size_t beforeStorm = Uploads().size();
  const auto stormStart = Clock::now();
  ASSERT_TRUE(test::X11Desktop::Activate(storm, false));
  const auto stormDelay = Focus({byClass_}, 1);
  const auto stormSpan = lastChange_ - stormStart;
  EXPECT_TRUE(test::X11Desktop::WaitFor([&] { return Uploads().back() == 5; }, milliseconds(15000)))
      << "matched by its window class, without case";
  const std::size_t stormUploads = Uploads().size() - beforeStorm;
  if (stormSpan < milliseconds(900)) {
    EXPECT_EQ(stormUploads, 1u);
    EXPECT_EQ(Uploads(), (std::vector<int>{1, 3, 1, 5}));
    ASSERT_TRUE(stormDelay.has_value());
    EXPECT_GE(stormDelay->count(), 900);
  } else {
    // A loaded machine stretched the twenty changes beyond the settle time, so the focus rightly
    // settled inside them; still never more than one upload a settle time.
    const auto settles = std::chrono::duration_cast<milliseconds>(stormSpan).count() / 900;
    EXPECT_LE(stormUploads, static_cast<std::size_t>(settles) + 1)
        << "the storm took " << std::chrono::duration_cast<milliseconds>(stormSpan).count() << " ms";
  }

  // A switch writes no file: the profiles, the settings and the bindings are as the arrival left them.
  for (const auto& [file, stamp] : stamps_) EXPECT_EQ(StampOf(file), stamp) << file;
}

TEST_F(FollowProgramTest, BindingsChangedByTheCommandLineAreFollowedWithoutARestart) {
  Focus({unbound_}, 0);
  EXPECT_EQ(Uploads(), std::vector<int>{1}) << "an unbound program: the mouse keeps the window's profile";
  // Through the running configurator (its instance socket), which writes the file itself.
  setenv("XDG_RUNTIME_DIR", run_.c_str(), 1);
  const auto added =
      test::RunProcess(KORVANE_CLI, {"--dir", user_.string(), "bind", "add", "Editor", "2"}, dir_.Path());
  ASSERT_EQ(added.exitStatus, 0) << added.err;
  EXPECT_TRUE(WaitForUploads(2)) << "the running configurator follows the new binding";
  EXPECT_EQ(Uploads(), (std::vector<int>{1, 2}));
  const auto removed =
      test::RunProcess(KORVANE_CLI, {"--dir", user_.string(), "bind", "remove", "editor"}, dir_.Path());
  EXPECT_EQ(removed.exitStatus, 0) << removed.err;
  const auto again =
      test::RunProcess(KORVANE_CLI, {"--dir", user_.string(), "bind", "remove", "editor"}, dir_.Path());
  EXPECT_EQ(again.exitStatus, 1);
  EXPECT_EQ(again.err, "korvane-cli bind: editor has no binding\n") << "told by the configurator";
  unsetenv("XDG_RUNTIME_DIR");
  EXPECT_TRUE(WaitForUploads(3)) << "without its binding the program gets the window's profile again";
  EXPECT_EQ(Uploads(), (std::vector<int>{1, 2, 1}));
  // A file changed by hand (or by a korvane-cli that found no configurator) is followed too.
  ASSERT_TRUE(WriteFileAtomically(user_ / "bindings.ini", std::string_view("[Programs]\neditor=4\n")));
  EXPECT_TRUE(WaitForUploads(4));
  EXPECT_EQ(Uploads(), (std::vector<int>{1, 2, 1, 4}));
}

}  // namespace
}  // namespace korvane
