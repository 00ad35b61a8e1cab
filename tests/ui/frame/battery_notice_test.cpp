// The low-battery notice of the running configurator on a private session bus with a fake
// notification service: once per fall, not with the window open, not after the tray's check
// item is switched off, the tray's message where no service answers, by the gauge's own rule.
#include <QProcess>

#include "device/low_battery_notice.h"
#include "platform/file_io.h"
#include "skin/button_values.h"
#include "support/private_session_bus.h"
#include "ui/main_window_fixture.h"

namespace korvane::test {
namespace {

class BatteryNoticeTest : public MainWindowTest {
 protected:
  void SetUp() override {
    if (bus_.Address().isEmpty()) GTEST_SKIP() << "dbus-daemon cannot be started here";
  }

  // Starts hidden (the start at login) with the notices going to the private bus.
  MainWindow& StartHidden() {
    MainWindow& f = StartConnected(StartRequest::Hide);
    f.Notifications().SetBus(bus_.Connect("configurator"));
    return f;
  }

  void Report(std::uint8_t reading, int times = 1) {
    for (int i = 0; i < times; ++i) {
      const std::uint8_t report[] = {0x75, reading};
      window->Battery().HandleBatteryReport(report);
    }
    // A call that was made has reached the service by the time a call made after it has.
    QTest::qWait(100);
  }

  PrivateSessionBus bus_;
};

TEST_F(BatteryNoticeTest, OneNoticePerFallAndNoneOnceSwitchedOff) {
  FakeNotificationService service(bus_.Connect("service"));
  ASSERT_TRUE(service.Registered());
  MainWindow& f = StartHidden();
  Report(240, 3);
  EXPECT_TRUE(service.Calls().empty());
  Report(200, 10);  // the average falls to the factory's warning level (15 %) and below
  ASSERT_EQ(service.Calls().size(), 1u);
  EXPECT_EQ(service.Calls()[0].summary, "Mouse battery low");
  // 240 three times, then 200 four times: 217, 11 % of the gauge.
  EXPECT_EQ(service.Calls()[0].body, "The battery is at 11%. Please charge the mouse.");
  EXPECT_EQ(service.Calls()[0].appName, kApplicationTitle);
  Report(200, 10);
  EXPECT_EQ(service.Calls().size(), 1u);

  // Switched off in the tray, kept in config.ini: a charge and a new fall are not told.
  f.Tray().BatteryNoticesAction().trigger();
  EXPECT_FALSE(f.Tray().BatteryNoticesAction().isChecked());
  EXPECT_NE(ReadFileText(UserDir() / "config.ini").value_or("").find("BatteryNotices=0\n"),
            std::string::npos);
  Report(0, 3);
  Report(200, 10);
  EXPECT_EQ(service.Calls().size(), 1u);
}

TEST_F(BatteryNoticeTest, ALowLevelSeenWithTheWindowOpenIsLeftToTheGauge) {
  FakeNotificationService service(bus_.Connect("service"));
  MainWindow& f = StartConnected();
  f.Notifications().SetBus(bus_.Connect("configurator"));
  ASSERT_TRUE(f.isVisible());
  Report(200, 5);
  f.hide();
  Report(200, 5);
  EXPECT_TRUE(service.Calls().empty());
}

TEST_F(BatteryNoticeTest, WithoutAServiceTheTrayTellsIt) {
  MainWindow& f = StartHidden();
  Report(200, 3);
  EXPECT_TRUE(QTest::qWaitFor([&] { return !f.Tray().LastMessage().isEmpty(); }, 10000));
  EXPECT_EQ(f.Tray().LastMessage(), "Mouse battery low\nThe battery is at 0%. Please charge the mouse.");
}

// The switch is read from config.ini at the start.
TEST_F(BatteryNoticeTest, SwitchedOffInTheSettingsNothingIsTold) {
  FakeNotificationService service(bus_.Connect("service"));
  std::filesystem::create_directories(UserDir());
  ASSERT_TRUE(WriteFileAtomically(UserDir() / "config.ini", "[Setting]\nBatteryNotices=0\n"));
  MainWindow& f = StartHidden();
  EXPECT_FALSE(f.Tray().BatteryNoticesAction().isChecked());
  Report(200, 5);
  EXPECT_TRUE(service.Calls().empty());
  EXPECT_TRUE(f.Tray().LastMessage().isEmpty());
}

// The notice's rule is the one the frame's gauge draws its low colour by, at every level and
// warning level.
TEST_F(MainWindowTest, TheNoticeIsLowExactlyWhereTheGaugeIs) {
  MainWindow& f = StartConnected();
  const TSkinButton* gauge = f.FrameSkin()->FindButton("Battery");
  ASSERT_NE(gauge, nullptr);
  for (std::uint8_t lowLevel = 0; lowLevel <= 5; ++lowLevel) {
    const int threshold = BatteryLowThresholdPercent(lowLevel);
    f.FrameSkin()->SetLevelThreshold("Battery", threshold);
    for (int level = 0; level <= 255; ++level) {
      f.FrameSkin()->SetLevelValue("Battery", level);
      // The gauge draws the low picture unless its threshold is below the rounded-up percentage.
      const bool gaugeLow = !(gauge->LevelThreshold < LevelPercent(*gauge, true));
      EXPECT_EQ(LowBatteryNotice::IsLow(level, threshold, f.Battery().Limits()), gaugeLow)
          << "level " << level << ", threshold " << threshold;
    }
  }
}

// The configurator as it runs at login ("Hide"), with the simulated receiver reporting a low
// battery every 2 s: exactly one Notify reaches the service.
TEST(BatteryNoticeProcessTest, TheRunningConfiguratorNotifiesOnce) {
  TestApplication application;
  PrivateSessionBus bus;
  if (bus.Address().isEmpty()) GTEST_SKIP() << "dbus-daemon cannot be started here";
  FakeNotificationService service(bus.Connect("service"));
  ASSERT_TRUE(service.Registered());
  TempDir dir;
  std::filesystem::create_directories(dir / "run");
  ::chmod((dir / "run").c_str(), 0700);
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("XDG_RUNTIME_DIR", QString::fromStdString((dir / "run").string()));
  env.insert("QT_QPA_PLATFORM", "offscreen");
  env.insert("DBUS_SESSION_BUS_ADDRESS", bus.Address());
  QProcess configurator;
  configurator.setProcessEnvironment(env);
  configurator.start(KORVANE_BINARY, {"--dir", QString::fromStdString((dir / "user").string()),
                                      "--simulate=battery=200", "Hide"});
  ASSERT_TRUE(configurator.waitForStarted(10000));
  EXPECT_TRUE(QTest::qWaitFor([&] { return !service.Calls().empty(); }, 15000));
  // Three more reports of the same low level.
  QTest::qWait(6500);
  configurator.kill();
  configurator.waitForFinished();
  ASSERT_EQ(service.Calls().size(), 1u);
  EXPECT_EQ(service.Calls()[0].appName, kApplicationTitle);
  EXPECT_EQ(service.Calls()[0].appIcon, "org.korvane.Configurator");
  EXPECT_EQ(service.Calls()[0].replacesId, 0u);
}

}  // namespace
}  // namespace korvane::test
