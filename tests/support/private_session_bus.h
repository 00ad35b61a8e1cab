#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <vector>

namespace korvane::test {

// A session bus of the test's own (dbus-daemon --session), so that no test reaches the user's
// desktop; Address() is empty when dbus-daemon cannot be started here.
class PrivateSessionBus {
 public:
  PrivateSessionBus() {
    const QString daemon = QStandardPaths::findExecutable("dbus-daemon");
    if (daemon.isEmpty()) return;
    daemon_.start(daemon, {"--session", "--nofork", "--nopidfile", "--print-address"});
    if (!daemon_.waitForStarted(5000)) return;
    while (address_.isEmpty() && daemon_.waitForReadyRead(5000))
      address_ = QString::fromUtf8(daemon_.readLine()).trimmed();
  }
  ~PrivateSessionBus() {
    for (const QString& name : names_) QDBusConnection::disconnectFromBus(name);
    daemon_.kill();
    daemon_.waitForFinished();
  }
  PrivateSessionBus(const PrivateSessionBus&) = delete;
  PrivateSessionBus& operator=(const PrivateSessionBus&) = delete;

  const QString& Address() const { return address_; }
  // A connection of its own to the bus; Qt keeps connections by name, so the name is this bus's.
  QDBusConnection Connect(const QString& name) {
    names_.push_back(name + "@" + address_);
    return QDBusConnection::connectToBus(address_, names_.back());
  }

 private:
  QProcess daemon_;
  QString address_;
  QStringList names_;
};

// A notification service on a bus that records every Notify call and answers with ids 1, 2, ...
class FakeNotificationService final : public QDBusVirtualObject {
 public:
  struct Call {
    QString appName;
    unsigned replacesId = 0;
    QString appIcon;
    QString summary;
    QString body;
  };

  explicit FakeNotificationService(QDBusConnection bus) : bus_(std::move(bus)) {
    registered_ = bus_.registerVirtualObject("/org/freedesktop/Notifications", this) &&
                  bus_.registerService("org.freedesktop.Notifications");
  }
  ~FakeNotificationService() override {
    bus_.unregisterService("org.freedesktop.Notifications");
    bus_.unregisterObject("/org/freedesktop/Notifications");
  }

  bool Registered() const { return registered_; }
  const std::vector<Call>& Calls() const { return calls_; }

  bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
    if (message.member() != "Notify" || message.arguments().size() != 8) return false;
    const QVariantList a = message.arguments();
    calls_.push_back({a[0].toString(), a[1].toUInt(), a[2].toString(), a[3].toString(), a[4].toString()});
    connection.send(message.createReply(QVariant::fromValue(static_cast<uint>(calls_.size()))));
    return true;
  }
  QString introspect(const QString&) const override {
    return "<interface name=\"org.freedesktop.Notifications\"><method name=\"Notify\"/></interface>";
  }

 private:
  QDBusConnection bus_;
  bool registered_ = false;
  std::vector<Call> calls_;
};

}  // namespace korvane::test
