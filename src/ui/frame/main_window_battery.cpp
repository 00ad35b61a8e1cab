// The main window's low-battery notice: the notification service's notice, or the tray's message
// where no service answers, and the tray's check item that switches it off.
#include <QGuiApplication>
#include <QHideEvent>
#include <QShowEvent>

#include "localization/battery_strings.h"
#include "ui/frame/main_window.h"

namespace korvane {

void MainWindow::SetUpBatteryNotices() {
  const bool on = settings_.BatteryNotices != 0;
  lowBattery_.SetEnabled(on);
  tray_.SetBatteryNoticesChecked(on);
  battery_.SetTakenObserver([this](BatteryMonitor::Taken taken) { BatteryReportTaken(taken); });
}

void MainWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Spontaneous events (the window manager's, a restore from minimized) change nothing here.
  if (!event->spontaneous()) battery_.SetViewShown(true);
}

void MainWindow::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  if (!event->spontaneous()) battery_.SetViewShown(false);
}

void MainWindow::BatteryReportTaken(BatteryMonitor::Taken taken) {
  if (taken == BatteryMonitor::Taken::Charging) {
    lowBattery_.OnCharging();
    return;
  }
  // The warning level of the profile the mouse has, by the rule the gauge draws with.
  const std::uint8_t lowLevel = table_.Profile(table_.ActiveIndex()).BatteryLowLevel;
  const LowBatteryNotice::Reading reading{battery_.Level(), BatteryLowThresholdPercent(lowLevel),
                                          battery_.Limits(), isVisible(), LowBatteryNotice::Clock::now()};
  if (lowBattery_.OnReading(reading))
    ShowLowBatteryNotice(LowBatteryNotice::ShownPercent(reading.level, reading.limits));
}

void MainWindow::ShowLowBatteryNotice(int percent) {
  const QString title = QString::fromStdU16String(GetBatteryString(BatteryString::LowTitle));
  const QString text = QString::fromStdU16String(GetBatteryString(BatteryString::LowText)).arg(percent);
  notifications_.Notify(title, text, [this, title, text] { tray_.ShowMessage(title, text); });
}

void MainWindow::OnTrayBatteryNotices(bool on) {
  if ((settings_.BatteryNotices != 0) == on) return;
  settings_.BatteryNotices = on ? 1 : 0;
  lowBattery_.SetEnabled(on);
  if (auto saved = SaveBatteryNoticeSetting(options_.folder, settings_); !saved)
    ReportUnsaved({saved.Error()});
}

}  // namespace korvane
