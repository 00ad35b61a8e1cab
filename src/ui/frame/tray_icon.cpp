/*
 * Builds the tray menu once and routes clicks on the icon and its menu to the callbacks in
 * handlers_. Later setters change the same QAction objects, so texts and states can change without
 * a rebuild. Of the callbacks, only batteryNotices may be left empty: the others are called
 * unchecked, and an empty std::function throws.
 */
#include "ui/frame/tray_icon.h"

namespace korvane {

TrayIcon::TrayIcon(Handlers handlers) : handlers_(std::move(handlers)) {
  status_ = menu_.addAction(QString());
  status_->setEnabled(false);
  statusSeparator_ = menu_.addSeparator();
  SetStatus(QString());
  config_ = menu_.addAction("Config");
  batteryNotices_ = menu_.addAction("Battery notices");
  batteryNotices_->setCheckable(true);
  // Set before toggled is connected below, so this initial state does not reach the handler; a
  // later change through SetBatteryNoticesChecked does.
  batteryNotices_->setChecked(true);
  menu_.addSeparator();
  exit_ = menu_.addAction("Exit");
  connect(config_, &QAction::triggered, this, [this] {
    if (mouseEnabled_) handlers_.config();
  });
  connect(batteryNotices_, &QAction::toggled, this, [this](bool on) {
    if (handlers_.batteryNotices) handlers_.batteryNotices(on);
  });
  connect(exit_, &QAction::triggered, this, [this] {
    if (mouseEnabled_) handlers_.exit();
  });
  tray_.setContextMenu(&menu_);
  connect(&tray_, &QSystemTrayIcon::activated, this, &TrayIcon::Activated);
}

void TrayIcon::Activated(QSystemTrayIcon::ActivationReason reason) {
  if (!mouseEnabled_) return;
  // Other reasons, such as Context, need no handling because tray_ opens the menu itself.
  if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::DoubleClick) handlers_.activate();
}

void TrayIcon::SetIcon(const QIcon& icon) {
  icon_ = icon;
  tray_.setIcon(icon);
}

void TrayIcon::SetCaptions(const QString& config, const QString& exit) {
  config_->setText(config);
  exit_->setText(exit);
}

void TrayIcon::SetStatus(const QString& status) {
  status_->setText(status);
  status_->setVisible(!status.isEmpty());
  statusSeparator_->setVisible(!status.isEmpty());
}

void TrayIcon::ShowMessage(const QString& title, const QString& text) {
  lastMessage_ = title + "\n" + text;
  tray_.showMessage(title, text, icon_);
}

void TrayIcon::SetMouseEnabled(bool enabled) {
  mouseEnabled_ = enabled;
  menu_.setEnabled(enabled);
}

}  // namespace korvane
