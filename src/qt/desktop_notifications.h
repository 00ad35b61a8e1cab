#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <functional>

namespace korvane {

// The desktop's notification service (org.freedesktop.Notifications on the session bus): a
// notice with the program's name and icon that replaces the program's previous one.
class DesktopNotifications final : public QObject {
 public:
  // appIcon and desktopEntry name the program's icon and menu entry (its application id).
  DesktopNotifications(QString appName, QString appIcon, QString desktopEntry);

  // The bus the service is looked for on; the session bus unless set.
  void SetBus(const QDBusConnection& bus) { bus_ = bus; }

  // Asks the service to show the notice. When no service answers (no session bus, nobody serves
  // the name, an error or no reply within a few seconds) `fallback` runs instead, from the event
  // loop; the call never blocks it.
  void Notify(const QString& summary, const QString& body, std::function<void()> fallback);

  // The id the service gave the last notice (0 before the first), which the next one replaces.
  unsigned LastId() const { return lastId_; }

 private:
  QString appName_;
  QString appIcon_;
  QString desktopEntry_;
  QDBusConnection bus_;
  unsigned lastId_ = 0;
};

}  // namespace korvane
