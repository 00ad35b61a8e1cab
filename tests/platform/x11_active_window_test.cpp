// The window in front on a real X server with a window manager: the watcher hears of each change
// through the event loop and names the program by its executable, else by its window class.
#include "platform/x11_active_window.h"

#include <gtest/gtest.h>

#include "platform/poll_event_loop.h"
#include "support/x11_desktop.h"

namespace korvane {
namespace {

class X11ActiveWindowTest : public testing::Test {
 protected:
  void SetUp() override {
    if (const std::string missing = test::X11Desktop::Missing(); !missing.empty()) GTEST_SKIP() << missing;
    ASSERT_TRUE(desktop_.StartWindowManager());
    named_ = desktop_.OpenWindow(KORVANE_TEST_WINDOW, "AlphaProgram", true);
    classOnly_ = desktop_.OpenWindow(KORVANE_TEST_WINDOW, "BetaProgram", false);
    ASSERT_NE(named_, 0u);
    ASSERT_NE(classOnly_, 0u);
    // The window manager may or may not have given a new window the focus, and may do it late: a
    // window in front of its choosing would make the first activation no change at all. The
    // desktop starts with the window of the class alone in front, so each activation below is one.
    ASSERT_TRUE(test::X11Desktop::Activate({classOnly_}, true));
  }

  // Brings the window to the front and waits, in the event loop, until the watcher names the
  // program in front `name` (a window manager may say "none" for a moment on the way).
  std::optional<WindowProgram> Activate(std::uint32_t window, const std::string& name) {
    EXPECT_TRUE(test::X11Desktop::Activate({window}, true));
    bool late = false;
    const auto timer = loop_.StartTimer(std::chrono::milliseconds(10000), false, [&late] { late = true; });
    loop_.WaitUntil(
        [&] { return late || (!heard_.empty() && heard_.back() && heard_.back()->Name() == name); });
    loop_.StopTimer(timer);
    EXPECT_FALSE(late) << "no word of " << name << " in front";
    return heard_.empty() ? std::nullopt : heard_.back();
  }

  test::X11Desktop desktop_;
  std::uint32_t named_ = 0;
  std::uint32_t classOnly_ = 0;
  PollEventLoop loop_;
  std::vector<std::optional<WindowProgram>> heard_;
};

TEST_F(X11ActiveWindowTest, NamesTheProgramInFrontAsEachWindowComesToTheFront) {
  X11ActiveWindowWatcher watcher(
      loop_, [this](const std::optional<WindowProgram>& front) { heard_.push_back(front); });
  ASSERT_TRUE(watcher.Connected());
  const auto before = watcher.Front();
  ASSERT_TRUE(before.has_value());
  ASSERT_EQ(before->Name(), "BetaProgram") << "the desktop starts with the other window in front";

  const auto named = Activate(named_, "korvane_x_test_window");
  ASSERT_TRUE(named.has_value());
  EXPECT_EQ(named->executable, "korvane_x_test_window") << "from _NET_WM_PID and /proc/PID/exe";
  EXPECT_EQ(named->windowClass, "AlphaProgram");
  EXPECT_FALSE(named->ownProcess);

  const auto classOnly = Activate(classOnly_, "BetaProgram");
  ASSERT_TRUE(classOnly.has_value());
  EXPECT_EQ(classOnly->executable, "");
  EXPECT_EQ(classOnly->Name(), "BetaProgram") << "without a process id the window class names it";

  const auto front = watcher.Front();
  ASSERT_TRUE(front.has_value());
  EXPECT_EQ(front->Name(), "BetaProgram");
}

TEST_F(X11ActiveWindowTest, ListsTheProgramsWithWindowsOnceEach) {
  ASSERT_NE(desktop_.OpenWindow(KORVANE_TEST_WINDOW, "AnotherAlpha", true), 0u);
  X11ActiveWindowWatcher watcher(loop_, [](const std::optional<WindowProgram>&) {});
  std::vector<std::string> names;
  for (const WindowProgram& program : watcher.ProgramsWithWindows()) names.push_back(program.Name());
  EXPECT_EQ(names, (std::vector<std::string>{"korvane_x_test_window", "BetaProgram"}));
}

TEST(X11ActiveWindow, WithoutADisplayItIsNotConnectedAndWatchesNothing) {
  PollEventLoop loop;
  X11ActiveWindowWatcher watcher(
      loop, [](const std::optional<WindowProgram>&) { ADD_FAILURE(); }, ":9999");
  EXPECT_FALSE(watcher.Connected());
  EXPECT_FALSE(watcher.Front().has_value());
  EXPECT_TRUE(watcher.ProgramsWithWindows().empty());
}

}  // namespace
}  // namespace korvane
