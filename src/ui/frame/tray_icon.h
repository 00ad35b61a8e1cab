#pragma once

#include <QMenu>
#include <QSystemTrayIcon>
#include <functional>

namespace korvane {

// The notification-area icon with its menu (a line on the profile in use when there is one,
// "Config", the check item "Battery notices", a separator, "Exit") and its activation: a double
// click, and a single one, which is all a StatusNotifier host (KDE Plasma's tray, GNOME's
// indicator extension) sends.
// While the mouse is disabled (during an upload) it ignores clicks and its menu.
class TrayIcon final : public QObject {
 public:
  struct Handlers {
    std::function<void()> config;
    std::function<void()> exit;
    std::function<void()> activate;  // a click or double click on the icon
    std::function<void(bool on)> batteryNotices;
  };
  explicit TrayIcon(Handlers handlers);

  void SetIcon(const QIcon& icon);
  const QIcon& Icon() const { return icon_; }
  void SetHint(const QString& hint) { tray_.setToolTip(hint); }
  void SetCaptions(const QString& config, const QString& exit);
  void SetBatteryNoticesCaption(const QString& caption) { batteryNotices_->setText(caption); }
  void SetBatteryNoticesChecked(bool on) { batteryNotices_->setChecked(on); }
  // The first line of the menu, which only tells (empty: no such line).
  void SetStatus(const QString& status);
  QString Status() const { return status_->text(); }
  QString Hint() const { return tray_.toolTip(); }
  void SetConfigEnabled(bool enabled) { config_->setEnabled(enabled); }
  bool ConfigEnabled() const { return config_->isEnabled(); }
  void SetMouseEnabled(bool enabled);
  bool MouseEnabled() const { return mouseEnabled_; }
  void Show() { tray_.show(); }
  // A message beside the icon (the desktop's notification where the tray has none of its own).
  void ShowMessage(const QString& title, const QString& text);
  // The last message shown, title and text; empty before the first.
  const QString& LastMessage() const { return lastMessage_; }
  bool Visible() const { return tray_.isVisible(); }

  QAction& ConfigAction() { return *config_; }
  // What the desktop's tray reports of a click, as it reaches the icon.
  void Activated(QSystemTrayIcon::ActivationReason reason);
  QAction& ExitAction() { return *exit_; }
  QAction& BatteryNoticesAction() { return *batteryNotices_; }

 private:
  Handlers handlers_;
  QSystemTrayIcon tray_;
  QMenu menu_;
  QAction* status_;
  QAction* statusSeparator_;
  QAction* config_;
  QAction* batteryNotices_;
  QAction* exit_;
  QIcon icon_;
  bool mouseEnabled_ = true;
  QString lastMessage_;
};

}  // namespace korvane
