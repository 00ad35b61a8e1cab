// The notification service's notice on a private session bus with a fake service: what the call
// carries, that a notice replaces the program's previous one, and the fallback when nobody serves.
#include "qt/desktop_notifications.h"

#include <gtest/gtest.h>

#include <QTest>

#include "support/private_session_bus.h"
#include "support/qt_application.h"

namespace korvane::test {
namespace {

// Sends notices over a session bus of the test's own and checks either what a fake service
// received or that the fallback ran. The client and the fake service use separate connections to
// that bus, and answers arrive while qWaitFor runs the event loop. Members are built in
// declaration order, so application_ exists before the bus and the notifier and is destroyed after
// them.
class DesktopNotificationsTest : public testing::Test {
 protected:
  void SetUp() override {
    // A skip in SetUp also keeps the test body from running, so no test goes on without a bus.
    if (bus_.Address().isEmpty()) GTEST_SKIP() << "dbus-daemon cannot be started here";
    notifications_.SetBus(bus_.Connect("client"));
  }

  TestApplication application_;
  PrivateSessionBus bus_;
  DesktopNotifications notifications_{"KORVANE Wireless Gaming Mouse", "org.korvane.Configurator",
                                      "org.korvane.Configurator"};
};

TEST_F(DesktopNotificationsTest, TheNoticeCarriesTheProgramAndReplacesItsPreviousOne) {
  FakeNotificationService service(bus_.Connect("service"));
  ASSERT_TRUE(service.Registered());
  int fallbacks = 0;
  notifications_.Notify("Mouse battery low", "The battery is at 3%.", [&] { ++fallbacks; });
  // The first id must have arrived before the second notice is sent, or that notice could not name
  // the one it replaces.
  ASSERT_TRUE(QTest::qWaitFor([&] { return notifications_.LastId() == 1; }, 5000));
  notifications_.Notify("Mouse battery low", "The battery is at 2%.", [&] { ++fallbacks; });
  ASSERT_TRUE(QTest::qWaitFor([&] { return notifications_.LastId() == 2; }, 5000));
  // This has to be an ASSERT, since the lines below index both calls.
  ASSERT_EQ(service.Calls().size(), 2u);
  const auto& first = service.Calls()[0];
  EXPECT_EQ(first.appName, "KORVANE Wireless Gaming Mouse");
  EXPECT_EQ(first.appIcon, "org.korvane.Configurator");
  EXPECT_EQ(first.summary, "Mouse battery low");
  EXPECT_EQ(first.body, "The battery is at 3%.");
  EXPECT_EQ(first.replacesId, 0u);
  EXPECT_EQ(service.Calls()[1].replacesId, 1u);  // the id the service gave the first
  EXPECT_EQ(fallbacks, 0);
}

TEST_F(DesktopNotificationsTest, WithoutAServiceTheFallbackRuns) {
  bool fellBack = false;
  notifications_.Notify("Mouse battery low", "text", [&] { fellBack = true; });
  EXPECT_TRUE(QTest::qWaitFor([&] { return fellBack; }, 10000));
  EXPECT_EQ(notifications_.LastId(), 0u);
}

// Without the fixture, this test needs no dbus-daemon and is not skipped where that cannot start.
TEST(DesktopNotificationsWithoutBusTest, WithoutABusTheFallbackRuns) {
  TestApplication application;
  DesktopNotifications notifications("name", "icon", "entry");
  notifications.SetBus(QDBusConnection::connectToBus("unix:path=/nonexistent/bus", "nowhere"));
  bool fellBack = false;
  notifications.Notify("title", "text", [&] { fellBack = true; });
  EXPECT_TRUE(QTest::qWaitFor([&] { return fellBack; }, 5000));
}

}  // namespace
}  // namespace korvane::test
