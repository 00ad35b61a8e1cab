// The tray icon on a StatusNotifier host (the tray of KDE Plasma, GNOME's indicator extension): a
// private session bus with a small watcher of the test's own, which takes the icon's registration
// and then activates it once, as such a host does for a single click.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QTest>
#include <QThread>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>

#include "ui/main_window_fixture.h"

namespace korvane::test {
namespace {

// A session bus of the test's own, started before anything of Qt could reach the user's.
class PrivateSessionBus {
 public:
  PrivateSessionBus() {
    pipe_ = popen("exec dbus-daemon --session --nofork --print-address=1 --print-pid=1", "r");
    if (pipe_ == nullptr) return;
    char line[512];
    if (std::fgets(line, sizeof line, pipe_) != nullptr)
      address_ = std::string(line).substr(0, std::string(line).find('\n'));
    if (std::fgets(line, sizeof line, pipe_) != nullptr) pid_ = std::atoi(line);
    if (!address_.empty()) setenv("DBUS_SESSION_BUS_ADDRESS", address_.c_str(), 1);
  }
  ~PrivateSessionBus() {
    if (pid_ > 0) kill(pid_, SIGTERM);
    if (pipe_ != nullptr) pclose(pipe_);
  }
  const std::string& Address() const { return address_; }

 private:
  FILE* pipe_ = nullptr;
  std::string address_;
  pid_t pid_ = 0;
};
const PrivateSessionBus bus;

constexpr const char* kWatcherInterface = "org.kde.StatusNotifierWatcher";

// org.kde.StatusNotifierWatcher, as far as an item needs it: a host is registered, and items
// register themselves by their service name.
class Watcher final : public QDBusVirtualObject {
 public:
  // The service of the item that registered; empty before.
  QString Item() const {
    const std::lock_guard lock(mutex_);
    return item_;
  }

  QString introspect(const QString&) const override {
    return QStringLiteral(
        "<interface name=\"org.kde.StatusNotifierWatcher\">"
        "<method name=\"RegisterStatusNotifierItem\"><arg name=\"service\" type=\"s\" "
        "direction=\"in\"/></method>"
        "<method name=\"RegisterStatusNotifierHost\"><arg name=\"service\" type=\"s\" "
        "direction=\"in\"/></method>"
        "<property name=\"RegisteredStatusNotifierItems\" type=\"as\" access=\"read\"/>"
        "<property name=\"IsStatusNotifierHostRegistered\" type=\"b\" access=\"read\"/>"
        "<property name=\"ProtocolVersion\" type=\"i\" access=\"read\"/>"
        "<signal name=\"StatusNotifierItemRegistered\"><arg type=\"s\"/></signal>"
        "<signal name=\"StatusNotifierItemUnregistered\"><arg type=\"s\"/></signal>"
        "<signal name=\"StatusNotifierHostRegistered\"/>"
        "</interface>");
  }

  bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
    const QString member = message.member();
    if (message.interface() == QLatin1String(kWatcherInterface) && member == "RegisterStatusNotifierItem") {
      const QString service = message.arguments().value(0).toString();
      // An item names its service, or its object path on the sender's connection.
      {
        const std::lock_guard lock(mutex_);
        item_ = service.startsWith('/') ? message.service() : service;
      }
      connection.send(message.createReply());
      return true;
    }
    if (message.interface() == QLatin1String(kWatcherInterface) && member == "RegisterStatusNotifierHost") {
      connection.send(message.createReply());
      return true;
    }
    if (message.interface() == QLatin1String("org.freedesktop.DBus.Properties") && member == "Get") {
      connection.send(message.createReply(
          QVariant::fromValue(QDBusVariant(Property(message.arguments().value(1).toString())))));
      return true;
    }
    if (message.interface() == QLatin1String("org.freedesktop.DBus.Properties") && member == "GetAll") {
      QVariantMap all;
      for (const char* name :
           {"RegisteredStatusNotifierItems", "IsStatusNotifierHostRegistered", "ProtocolVersion"})
        all.insert(name, Property(name));
      connection.send(message.createReply(all));
      return true;
    }
    return false;
  }

 private:
  QVariant Property(const QString& name) const {
    if (name == "IsStatusNotifierHostRegistered") return true;
    if (name == "ProtocolVersion") return 0;
    if (name == "RegisteredStatusNotifierItems")
      return Item().isEmpty() ? QStringList() : QStringList{Item()};
    return {};
  }

  mutable std::mutex mutex_;
  QString item_;
};

class TrayStatusNotifierTest : public MainWindowTest {};

TEST_F(TrayStatusNotifierTest, ASingleActivationOpensTheWindow) {
  // The platform theme offers the D-Bus tray on a real X server: the test runs on the private one
  // ctest starts for it (ui_frame_tray_status_notifier_under_xvfb).
  if (std::getenv("KORVANE_PRIVATE_DISPLAY") == nullptr)
    GTEST_SKIP() << "only on the test's private X server";
  ASSERT_FALSE(bus.Address().empty()) << "no dbus-daemon";
  QDBusConnection host = QDBusConnection::connectToBus(QString::fromStdString(bus.Address()), "host");
  ASSERT_TRUE(host.isConnected());
  // The program asks the watcher with blocking calls: it answers from a thread of its own.
  QThread thread;
  thread.start();
  Watcher watcher;
  watcher.moveToThread(&thread);
  ASSERT_TRUE(host.registerVirtualObject("/StatusNotifierWatcher", &watcher));
  ASSERT_TRUE(host.registerService(kWatcherInterface));

  MainWindow& f = StartConnected(StartRequest::Hide);
  ASSERT_FALSE(f.isVisible());
  ASSERT_TRUE(QTest::qWaitFor([&] { return !watcher.Item().isEmpty(); }, 10000))
      << "the tray icon did not register with the StatusNotifier watcher";
  // As the host does for one click; asynchronous, as the item answers on this thread's loop.
  host.asyncCall(QDBusMessage::createMethodCall(watcher.Item(), "/StatusNotifierItem",
                                                "org.kde.StatusNotifierItem", "Activate")
                 << 10 << 10);
  EXPECT_TRUE(QTest::qWaitFor([&] { return f.isVisible(); }, 10000));
  host.unregisterObject("/StatusNotifierWatcher");
  host.unregisterService(kWatcherInterface);
  thread.quit();
  thread.wait();
}

}  // namespace
}  // namespace korvane::test
