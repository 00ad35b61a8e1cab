#include "qt/desktop_notifications.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QStringList>
#include <QTimer>
#include <QVariantMap>

namespace korvane {
namespace {

constexpr const char* kService = "org.freedesktop.Notifications";
constexpr const char* kPath = "/org/freedesktop/Notifications";
constexpr const char* kInterface = "org.freedesktop.Notifications";
constexpr int kReplyTimeoutMs = 5000;
constexpr unsigned char kNormalUrgency = 1;
constexpr int kServerDefaultTimeout = -1;

}  // namespace

DesktopNotifications::DesktopNotifications(QString appName, QString appIcon, QString desktopEntry)
    : appName_(std::move(appName)),
      appIcon_(std::move(appIcon)),
      desktopEntry_(std::move(desktopEntry)),
      bus_(QDBusConnection::sessionBus()) {}

void DesktopNotifications::Notify(const QString& summary, const QString& body,
                                  std::function<void()> fallback) {
  if (!bus_.isConnected()) {
    QTimer::singleShot(0, this, std::move(fallback));
    return;
  }
  QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, "Notify");
  QVariantMap hints;
  if (!desktopEntry_.isEmpty()) hints.insert("desktop-entry", desktopEntry_);
  hints.insert("urgency", QVariant::fromValue(kNormalUrgency));
  call << appName_ << static_cast<uint>(lastId_) << appIcon_ << summary << body << QStringList() << hints
       << kServerDefaultTimeout;
  auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(call, kReplyTimeoutMs), this);
  connect(watcher, &QDBusPendingCallWatcher::finished, this,
          [this, fallback = std::move(fallback)](QDBusPendingCallWatcher* finished) {
            const QDBusPendingReply<uint> reply = *finished;
            finished->deleteLater();
            if (reply.isError()) {
              fallback();
              return;
            }
            lastId_ = reply.value();
          });
}

}  // namespace korvane
