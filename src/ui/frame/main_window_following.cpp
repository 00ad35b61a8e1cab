// The main window's side of following the program in front: the switches the follower asks for
// and the tray's word on which profile the mouse holds and why.
#include <QInputDialog>

#include "localization/follow_strings.h"
#include "ui/frame/main_window.h"
#include "ui/widgets/dark_palette.h"

namespace korvane {

bool MainWindow::SwitchAllowed(int profile) const {
  // A hidden window's edits are dropped when it is shown again; a shown one's would be overtaken.
  return !(isVisible() && table_.HasUnappliedEdits(static_cast<std::size_t>(profile)));
}

bool MainWindow::SendSwitch(int profile) {
  if (!DeviceReady()) return false;
  const TProfileRecord stored = table_.StoredProfile(static_cast<std::size_t>(profile));
  return !devices_->Uploader(static_cast<TransferUi&>(*this)).SwitchProfile(stored).failure;
}

void MainWindow::InUseChanged(const ProfileInUse&) {
  ShowProfileInUse();
}

QString MainWindow::ProfileInUseText() const {
  if (!following_ || !DeviceReady()) return {};
  const ProfileInUse inUse = following_->Follower().InUse();
  const QString number = QString::number(inUse.profile + 1);
  if (inUse.program.empty())
    return QString::fromStdU16String(GetFollowString(FollowString::InUseChosen)).arg(number);
  return QString::fromStdU16String(GetFollowString(FollowString::InUseFor))
      .arg(number, QString::fromStdString(inUse.program));
}

void MainWindow::ShowProfileInUse() {
  const QString status = ProfileInUseText();
  tray_.SetStatus(status);
  UpdateTrayHint();
}

std::optional<std::string> MainWindow::AskProgramName() {
  if (askProgramName_) return askProgramName_();
  QInputDialog dialog(this);
  dialog.setPalette(SkinDarkPalette());
  dialog.setWindowTitle(QString::fromStdU16String(GetFollowString(FollowString::NameTitle)));
  dialog.setLabelText(QString::fromStdU16String(GetFollowString(FollowString::NamePrompt)));
  dialog.setInputMode(QInputDialog::TextInput);
  const bool accepted = dialog.exec() == QDialog::Accepted;
  // Back to this window, as the message box does (without a window manager nobody else does).
  if (isVisible()) activateWindow();
  if (!accepted) return std::nullopt;
  return dialog.textValue().toStdString();
}

}  // namespace korvane
