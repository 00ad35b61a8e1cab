// The main window's side of following the program in front: the switches the follower asks for
// and the tray's word on which profile the mouse holds and why.
#include <QInputDialog>
#include <charconv>

#include "app/upload_report.h"
#include "localization/follow_strings.h"
#include "ui/frame/main_window.h"
#include "ui/widgets/dark_palette.h"

namespace korvane {

// Links the program follower to the window, the mouse and the tray. A switch is held back while
// the window has unapplied edits of that profile; otherwise the stored record is what goes to the
// mouse. After an upload the follower is told which profile is now current, and changes in its
// state come back as tray text. following_ can be null, so the methods that use it test it first.
bool MainWindow::SwitchAllowed(int profile) const {
  // A shown window's edits of the profile would be overtaken by its stored record.
  return ProfilesWithUnappliedEdits(profile).empty();
}

// True only when the mouse is ready and the uploader reports no failure. The record comes from the
// stored copy, not from the one being edited.
bool MainWindow::SendSwitch(int profile) {
  if (!DeviceReady()) return false;
  const TProfileRecord stored = table_.StoredProfile(static_cast<std::size_t>(profile));
  return !devices_->Uploader(static_cast<TransferUi&>(*this)).SwitchProfile(stored).failure;
}

// The follower gets the current profile and the one the mouse holds before it is told that the
// upload is over.
void MainWindow::FollowerAfterUpload() {
  if (!following_) return;
  ProfileFollower& follower = following_->Follower();
  follower.SetWindowProfile(settings_.CurrentProfile);
  follower.MouseHolds(static_cast<int>(table_.EditedIndex()));
  follower.UploadFinished();
}

// Serves both operations: bind takes a program and a zero-based profile, unbind the program alone.
CommandReport MainWindow::BindRequested(std::string_view command, std::string_view operation,
                                        std::span<const std::string> args) {
  const bool bind = operation == "bind";
  int profile = 0;
  if (bind && args.size() == 2) {
    const std::string& number = args[1];
    const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), profile);
    // The whole word must be a number: "2x" parses as 2 but stops at the x, so it becomes -1 and
    // is refused below.
    if (ec != std::errc() || end != number.data() + number.size()) profile = -1;
  }
  // The count is tested before args[0] is read.
  const bool understood = following_ && args.size() == (bind ? 2u : 1u) &&
                          ProgramNameProblem(args[0]).empty() && profile >= 0 &&
                          profile < static_cast<int>(kProfileCount);
  if (!understood)
    return {kReportFailure, {}, CommandPrefix(command) + "the configurator did not understand the request\n"};
  // Only Unbind can clear this, so a bind never reports a missing binding.
  bool removed = true;
  const WriteResult written =
      bind ? following_->Bind(args[0], profile) : following_->Unbind(args[0], &removed);
  if (!written) return {kReportFailure, {}, WriteFailureText(command, {written.Error()})};
  if (!removed) return {kReportFailure, {}, CommandPrefix(command) + args[0] + " has no binding\n"};
  return {kReportOk, {}, {}};
}

void MainWindow::InUseChanged(const ProfileInUse&) {
  ShowProfileInUse();
}

QString MainWindow::ProfileInUseText() const {
  if (!following_ || !DeviceReady()) return {};
  const ProfileInUse inUse = following_->Follower().InUse();
  // Profiles count from 0 inside and from 1 in the text: index 2 shows as 3.
  const QString number = QString::number(inUse.profile + 1);
  if (inUse.program.empty())
    return QString::fromStdU16String(GetFollowString(FollowString::InUseChosen)).arg(number);
  // Both values go in with one arg call, so a "%1" within a program name is not replaced.
  return QString::fromStdU16String(GetFollowString(FollowString::InUseFor))
      .arg(number, QString::fromStdString(inUse.program));
}

void MainWindow::ShowProfileInUse() {
  const QString status = ProfileInUseText();
  tray_.SetStatus(status);
  UpdateTrayHint();
}

// No value means the dialog was cancelled; accepting an empty field gives an empty string.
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
