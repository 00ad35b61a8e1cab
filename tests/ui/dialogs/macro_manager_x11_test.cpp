// The recording of the macro manager driven with real X events (XTest, through xdotool) on a
// private X server without a window manager; the tests skip on the offscreen platform.
#include <QGuiApplication>
#include <QMenu>
#include <cstdlib>
#include <filesystem>

#include "support/run_process.h"
#include "support/slowed_x_server.h"
#include "ui/macro_manager_fixture.h"

namespace korvane::test {
namespace {

constexpr const char* kXdotool = "/usr/bin/xdotool";

class MacroManagerOnX11 : public MacroManagerTest {
 protected:
  void SetUp() override {
    // Real key events go to the server: only the test's private one, never the user's.
    if (QGuiApplication::platformName() != QLatin1String("xcb") ||
        std::getenv("KORVANE_PRIVATE_DISPLAY") == nullptr)
      GTEST_SKIP() << "needs the xcb platform on the test's private X server";
    if (!std::filesystem::exists(kXdotool)) GTEST_SKIP() << "needs xdotool";
  }

  void Xdotool(const std::vector<std::string>& args) {
    EXPECT_EQ(RunProcess(kXdotool, args, dir.Path()).exitStatus, 0);
  }

  // A real click at the centre of a skin button: the pointer jumps there, as from a menu.
  void XClick(std::string_view name) {
    const Rect& b = dialog.Skin()->FindButton(name)->Bounds();
    const QPoint at = dialog.Image()->mapToGlobal(QPoint((b.Left + b.Right) / 2, (b.Top + b.Bottom) / 2));
    Xdotool({"mousemove", std::to_string(at.x()), std::to_string(at.y()), "click", "1"});
    QTest::qWait(100);
  }

  void XType(const std::string& keys) {
    Xdotool({"type", "--delay", "20", keys});
    QTest::qWait(200);
  }

  // Waits until the rows stop changing.
  void Settle() {
    std::size_t rows = panel->Rows().Count();
    for (int i = 0; i < 50; ++i) {
      QTest::qWait(100);
      if (panel->Rows().Count() == rows && i > 2) return;
      rows = panel->Rows().Count();
    }
  }
};

TEST_F(MacroManagerOnX11, AKeyHeldWhileTheServerIsSlowGivesOnePressAndOneRelease) {
  RunManager([&] {
    NewMacro("m1");
    XClick("BUTTON_Start_Record");
    ASSERT_TRUE(panel->Recording());
    {
      SlowedXServer slowed(3);
      ASSERT_TRUE(slowed.Slowed());
      Xdotool({"keydown", "d"});
      QTest::qWait(1500);
      Xdotool({"keyup", "d"});
      EXPECT_TRUE(QTest::qWaitFor([this] { return panel->Rows().Count() >= 2; }, 20000));
      Settle();
    }
    XClick("BUTTON_Start_Record");
    EXPECT_FALSE(panel->Recording());
    EXPECT_EQ(EventCaptions(), (std::vector<std::string>{"D+", "D-"}));
  });
}

TEST_F(MacroManagerOnX11, AMenuChoiceByTheKeyboardRecordsNoReturnAndStopTakesOneClick) {
  RunManager([&] {
    NewMacro("m1");
    XClick("BUTTON_Start_Record");
    XType("ab");
    XClick("BUTTON_Start_Record");
    ASSERT_EQ(EventCaptions(), (std::vector<std::string>{"A+", "A-", "B+", "B-"}));
    RightClickEventRow(1, [this](QMenu&) { Xdotool({"key", "Down", "Down", "Return"}); });
    EXPECT_TRUE(QTest::qWaitFor([this] { return panel->Recording(); }, 5000)) << "Start Record after";
    QTest::qWait(300);
    XType("c");
    XClick("BUTTON_Start_Record");
    EXPECT_FALSE(panel->Recording()) << "one click stops it";
    EXPECT_EQ(EventCaptions(), (std::vector<std::string>{"A+", "A-", "C+", "C-", "B+", "B-"}));
  });
}

TEST_F(MacroManagerOnX11, FortyKeysEndWithEveryPressReleased) {
  RunManager([&] {
    NewMacro("m1");
    XClick("BUTTON_Delay_ON_OFF");
    ASSERT_FALSE(Checked("BUTTON_Delay_ON_OFF"));
    XClick("BUTTON_Start_Record");
    XType("abcdefghijklmnopqrstuvwxy");
    Settle();
    EXPECT_FALSE(panel->Recording());
    const TMacroRecord& macro = Table().Macro(0);
    ASSERT_EQ(macro.EventCount, 40);
    for (std::size_t i = 0; i < 40; i += 2) {
      EXPECT_TRUE(macro.EventIsDown(i));
      EXPECT_FALSE(macro.EventIsDown(i + 1));
      EXPECT_EQ(macro.EventCodes[i], macro.EventCodes[i + 1]);
    }
  });
}

}  // namespace
}  // namespace korvane::test
