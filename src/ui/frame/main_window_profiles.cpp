// The commands every skin of the main window shares: the profile buttons, OK, Apply, Cancel,
// Load, Save, Reset and Reset All.
#include <QFile>
#include <QFileDialog>

#include "localization/localization.h"
#include "skin/index_of_name.h"
#include "skin/window_button_names.h"
#include "ui/frame/main_window.h"
#include "ui/widgets/dark_palette.h"

namespace korvane {
namespace {

using button_names::FrameCommand;

constexpr const char* kProfileFilter = "Gaming Mouse Profile (*.pro)";

}  // namespace

bool MainWindow::HandleCommonCommand(TSkin&, TSkinButton& button) {
  if (const int profile = IndexOfName(button.Name, button_names::kProfileButtons); profile >= 0) {
    SelectProfile(profile);
    return true;
  }
  const auto command = button_names::CommandOf<FrameCommand>(button.Name, button_names::kFrameCommands);
  if (!command) return false;
  switch (*command) {
    case FrameCommand::Ok:
      // A profile the mouse did not get keeps the window open beside the notice.
      if (UploadProfile(true)) close();
      return true;
    case FrameCommand::Apply:
      UploadProfile(true);
      return false;
    case FrameCommand::Cancel:
      close();
      return true;
    case FrameCommand::Load:
      LoadProfileFile();
      return true;
    case FrameCommand::Save:
      SaveProfileFile();
      return true;
    case FrameCommand::Reset:
      ResetProfiles(false);
      return true;
    case FrameCommand::ResetAll:
      ResetProfiles(true);
      return true;
    default:
      return false;
  }
}

void MainWindow::LoadProfileFile() {
  const auto file = ChooseProfileFile(ProfileFileDialog::Load);
  if (file && table_.ImportProfile(*file)) RefreshPages();
}

void MainWindow::SaveProfileFile() {
  const auto file = ChooseProfileFile(ProfileFileDialog::Save);
  if (!file) return;
  if (auto written = table_.ExportProfile(*file); !written) ReportUnsaved({written.Error()});
}

void MainWindow::ResetProfiles(bool all) {
  const int result = messageBox_.ShowMessageBox(
      button_names::kMessageSkinFile,
      GetLanguageString(all ? LanguageString::ResetAllQuestion : LanguageString::ResetProfileQuestion),
      GetLanguageString(all ? LanguageString::ResetAllTitle : LanguageString::ResetProfileTitle),
      GetLanguageString(LanguageString::SaveBeforeReset));
  if (result != kMessageBoxOk) return;
  table_.SetFactoryDefaults(all ? -1 : static_cast<int>(table_.EditedIndex()));
  RefreshPages();
  UploadProfile(true);
}

std::optional<std::filesystem::path> MainWindow::ChooseProfileFile(ProfileFileDialog dialog) {
  if (chooseFile_) return chooseFile_(dialog);
  QFileDialog fileDialog(this);
  // Where Qt draws the dialog itself (no desktop dialog), it takes the skins' colours.
  fileDialog.setPalette(SkinDarkPalette());
  fileDialog.setNameFilter(kProfileFilter);
  fileDialog.setDefaultSuffix("pro");
  fileDialog.setDirectory(QFile::decodeName(dialogFolder_.c_str()));
  fileDialog.setOption(QFileDialog::ReadOnly, false);
  if (dialog == ProfileFileDialog::Load) {
    fileDialog.setAcceptMode(QFileDialog::AcceptOpen);
    fileDialog.setFileMode(QFileDialog::ExistingFile);
  } else {
    fileDialog.setAcceptMode(QFileDialog::AcceptSave);
    fileDialog.setFileMode(QFileDialog::AnyFile);
    // An existing file is replaced without a question.
    fileDialog.setOption(QFileDialog::DontConfirmOverwrite);
  }
  const bool chosen = fileDialog.exec() == QDialog::Accepted && !fileDialog.selectedFiles().isEmpty();
  // Back to this window, as the message box does (without a window manager nobody else does).
  if (isVisible()) activateWindow();
  if (!chosen) return std::nullopt;
  dialogFolder_ = QFile::encodeName(fileDialog.directory().absolutePath()).toStdString();
  // The name reaches the profile files as it is (UTF-8), whatever its characters.
  return std::filesystem::path(QFile::encodeName(fileDialog.selectedFiles().front()).toStdString());
}

}  // namespace korvane
