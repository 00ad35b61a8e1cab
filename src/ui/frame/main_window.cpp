// The main window's start-up and lifetime: single instance, tray icon, connection state, the
// receiver's arrival and removal, and the upload's locking of the window.
#include "ui/frame/main_window.h"

#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <iostream>

#include "app/current_profile.h"
#include "app/instance_start.h"
#include "app/own_files.h"
#include "localization/localization.h"
#include "macro/macro_table.h"
#include "qt/hidden_window_memory.h"
#include "qt/skin_image_widget.h"
#include "skin/window_button_names.h"
#include "ui/dialogs/macro_manager_panel.h"
#include "ui/frame/builtin_icon.h"
#include "ui/widgets/unsaved_notice.h"
#include "ui/widgets/upload_failure_notice.h"

namespace korvane {
namespace {

constexpr const char* kInstanceLockFile = kInstanceLockFileName;

// An icon file of the program: where the shipped files are, else beside the program or where it
// is installed (the shipped files may be a folder of skins of the user's, given with --dir).
QIcon LoadIcon(const ProgramFolder& folder, const char* name) {
  const std::filesystem::path programDir = QCoreApplication::applicationDirPath().toStdString();
  for (const std::filesystem::path& dir : {folder.dataDir, programDir, InstalledDataDir(programDir)}) {
    std::error_code ec;
    if (dir.empty() || !std::filesystem::is_regular_file(dir / name, ec)) continue;
    QIcon icon(QFile::decodeName((dir / name).c_str()));
    if (!icon.isNull()) return icon;
  }
  return {};
}

}  // namespace

MainWindow::MainWindow(Settings& settings, MainWindowOptions options)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint),
      settings_(settings),
      options_(std::move(options)),
      skinFolder_(options_.folder.SkinDir()),
      table_(options_.folder.ConfigDir(), [this] { return LoadCurrentDpi(options_.folder); }),
      battery_(
          loop_, *this, [this] { return table_.Edited().BatteryLowLevel; }, options_.batteryClock),
      notifications_(kApplicationTitle, QGuiApplication::desktopFileName(),
                     QGuiApplication::desktopFileName()),
      tray_({.config = [this] { OnTrayConfig(); },
             .exit = [this] { OnTrayExit(); },
             .activate = [this] { OnTrayActivated(); },
             .batteryNotices = [this](bool on) { OnTrayBatteryNotices(on); }}),
      messageBox_(this, skinFolder_, textDrawer_),
      dialogFolder_(options_.folder.ConfigDir()) {
  for (const FileError& problem : options_.settingsProblems) {
    if (problem.reading) unreadSettings_.push_back(problem);
  }
  // The pages in the order of the frame's tabs.
  homePage_ = &AddPage(std::make_unique<HomePage>(HomePage::Environment{
      .following = [this] { return following_.get(); },
      .windowProfile = [this] { return settings_.CurrentProfile; },
      .editedProfile = [this] { return static_cast<int>(table_.EditedIndex()); },
      .chooseBelow =
          [this](QMenu& menu, const TSkinButton& button) {
            QAction* chosen = nullptr;
            if (AttachMenuHandlers(menu, menuStyle_, [&chosen](QAction& item) { chosen = &item; }))
              PopupAtButton(menu, menuItemSize_, homePage_->Image(), button, false);
            ResetSkinStates();
            return chosen;
          },
      .askProgramName = [this] { return AskProgramName(); },
      .reportUnsaved = [this](const FileErrors& unsaved) { ReportUnsaved(unsaved); }}));
  buttonPage_ = &AddPage(std::make_unique<ButtonAssignmentPage>(ButtonAssignmentPage::Environment{
      .table = table_,
      .dialog = [this]() -> ButtonFunctionDialog& { return ButtonDialog(); },
      .skinFolder = skinFolder_,
      .popupBelow =
          [this](QMenu& menu, const TSkinButton& entry) {
            PopupAtButton(menu, menuItemSize_, buttonPage_->Image(), entry, false);
          },
      .showHint =
          [this](std::u16string_view message) {
            messageBox_.ShowMessageBox(button_names::kMessageHintSkinFile, message, u"", u"");
          },
      .editLightColor = [this] { dpiPage_->EditColor(-1); },
      .resetSkinStates = [this] { ResetSkinStates(); }}));
  advPage_ = &AddPage(std::make_unique<AdvancedPage>(table_));
  dpiPage_ = &AddPage(std::make_unique<DpiLightingPage>(DpiLightingPage::Environment{
      .table = table_,
      .dpiIndicator = settings_.DpiIndicator,
      .buttonSkin = [this] { return buttonPage_->Skin(); },
      .chooseColor = [this](Rgb initial) { return colorDialog_.Choose(initial); },
      .resetSkinStates = [this] { ResetSkinStates(); }}));

  ConfigureBattery(battery_, settings_);
  // One language at a time: the menu marks it as one of a set of choices, not as a check box.
  auto* languages = new QActionGroup(&languageMenu_);
  for (const int tag : {0, 1, 2}) {
    QAction* item = languageMenu_.addAction(QString());
    item->setData(tag);
    item->setCheckable(true);
    item->setActionGroup(languages);
  }

  // The pictures are read on other threads while the rest of the start goes on.
  StartReadingSkins();
  SelectLanguageList(settings_.Language);
  applicationReady_ = StartApplication();
  if (!applicationReady_) return;
  devices_ =
      std::make_unique<DeviceSetup>(DeviceSetupParts{.loop = loop_,
                                                     .settings = settings_,
                                                     .table = table_,
                                                     .folder = options_.folder,
                                                     .battery = battery_,
                                                     .host = static_cast<DeviceLinkHost&>(*this)},
                                    DeviceSetupOptions{.simulate = options_.commandLine.simulate,
                                                       .trace = options_.commandLine.trace,
                                                       .timings = options_.timings,
                                                       .waylandSession = IsWaylandSession(options_.session)});
  devices_->Link().SetApplicationReady(true);
  following_ = std::make_unique<ProgramFollowing>(
      ProgramFollowing::Parts{.loop = loop_,
                              .folder = options_.folder,
                              .settings = settings_,
                              .host = static_cast<ProfileFollowerHost&>(*this)},
      options_.session, options_.followSettleTime);
  following_->SetBindingsChanged([this] { homePage_->Refresh(); });
  homePage_->Refresh();

  LoadIcons();
  // The window starts hidden: the gauge is painted when it is first shown.
  battery_.SetViewShown(false);
  SetUpBatteryNotices();
  UpdateConnectionState();

  // The enumeration runs as the first event of the running program, so that whatever it sets
  // off (the upload, showing the window, an instance message) happens in the event loop. The
  // skins are checked and built in the pauses of the arrival and its upload (SparePauseStep),
  // the check before the first command; what is left then, or without a receiver, is built once
  // the start is through.
  QTimer::singleShot(0, this, [this] {
    if (!DeviceReady()) devices_->Link().Enumerate();
    BuildRestWhenIdle();
  });
}

ButtonFunctionDialog& MainWindow::ButtonDialog() {
  if (!buttonDialog_)
    buttonDialog_ = std::make_unique<ButtonFunctionDialog>(this, skinFolder_, options_.folder.ConfigDir(),
                                                           textDrawer_, messageBox_);
  return *buttonDialog_;
}

bool MainWindow::event(QEvent* event) {
  if (keys_.HandleWindowEvent(*this, *event)) return true;
  return QWidget::event(event);
}

MainWindow::~MainWindow() {
  // On the way out the skins go first, then the instance marker and the icons.
  following_.reset();
  if (devices_) devices_->Link().SetApplicationReady(false);
  FreeSkins();
  pendingRequests_.clear();
  instanceServer_.reset();
  instanceLock_.reset();
}

bool MainWindow::StartApplication() {
  if (options_.commandLine.request == StartRequest::Hide) showOnArrival_ = false;

  // The instance coordination ran before this start read its settings (StartInstance): with a
  // lock this is the instance, and later starts reach it on the socket.
  instanceLock_ = options_.instanceLock;
  // Only the running instance writes these files, and korvane-cli while it runs, so what a
  // killed one left half-written is removed here, before anything reads them, unless a
  // korvane-cli runs.
  if (instanceLock_ && options_.runtimeDir)
    RemoveStaleTemporariesWhenAlone(*options_.runtimeDir, options_.folder, true);
  if (instanceLock_ && options_.runtimeDir) {
    instanceServer_ = std::make_unique<InstanceServer>(
        loop_, [this](InstanceMessage message) { InstanceMessageReceived(message); },
        options_.instanceLimits);
    instanceServer_->SetRequestHandler([this](const InstanceRequest& cli, InstanceServer::Answer answer) {
      RequestReceived(cli, std::move(answer));
    });
    const auto socket = InstanceSocketPath(*options_.runtimeDir);
    if (const std::error_code reason = instanceServer_->Listen(socket))
      std::cerr << "korvane: later starts cannot reach this one: " << socket.string() << ": "
                << reason.message() << "\n";
  }

  table_.SetActiveIndex(settings_.CurrentProfile);
  // The factory profiles that replace missing or damaged files are written in the first pause
  // (SaveReplacedProfiles), before the upload saves all five.
  replacedProfiles_ = table_.ReadProfiles(-1);

  QGuiApplication::setApplicationDisplayName(kApplicationTitle);
  setWindowTitle(kApplicationTitle);
  tray_.SetHint(kApplicationTitle);
  ApplyLanguageCaptions();
  return true;
}

void MainWindow::LoadIcons() {
  unplugIcon_ = LoadIcon(options_.folder, "IconUnplug.ico");
  connectedIcon_ = LoadIcon(options_.folder, "Icon.ico");
  if (!connectedIcon_.isNull()) QApplication::setWindowIcon(connectedIcon_);
  // The icon the window was designed with, for when the icon files are missing.
  tray_.SetIcon(connectedIcon_.isNull() ? BuiltInTrayIcon() : connectedIcon_);
}

void MainWindow::InstanceMessageReceived(InstanceMessage message) {
  switch (message) {
    case InstanceMessage::Exit:
      exitRequested_ = true;
      close();
      break;
    case InstanceMessage::Show:
      ShowMainWindow(true, false);
      break;
  }
}

void MainWindow::UpdateTrayIcon(bool connected) {
  if (connectedIcon_.isNull()) return;
  tray_.SetIcon(!connected && !unplugIcon_.isNull() ? unplugIcon_ : connectedIcon_);
}

void MainWindow::UpdateConnectionState() {
  const bool connected = DeviceReady();
  UpdateTrayIcon(connected);
  tray_.SetConfigEnabled(connected);
  ShowProfileInUse();
  if (!connected) hide();
}

void MainWindow::OnTrayConfig() {
  ShowMainWindow(true, false);
}

void MainWindow::OnTrayExit() {
  exitRequested_ = true;
  close();
}

void MainWindow::OnTrayActivated() {
  // The window opens only once the button is let go, or the release would land on it.
  loop_.WaitUntil([] { return !PrimaryButtonIn(QGuiApplication::mouseButtons()); });
  ShowMainWindow(true, false);
}

void MainWindow::closeEvent(QCloseEvent* event) {
  if (messageBox_.isVisible()) messageBox_.reject();
  if (buttonDialog_ && buttonDialog_->isVisible()) buttonDialog_->reject();
  if (!exitRequested_) {
    hide();
    event->ignore();
    return;
  }
  event->accept();
  // Every wait (an upload's) returns at once; the program ends when control is back in its loop.
  loop_.RequestQuit();
  QCoreApplication::exit(0);
}

void MainWindow::DeviceConnected() {
  // Nothing reaches the mouse before the skins are known to be there.
  if (!CheckSkins()) return;
  SaveReplacedProfiles();
  UploadProfile(false);
  UpdateConnectionState();
  ShowMainWindow(showOnArrival_, true);
  showOnArrival_ = false;
  // A window that stays in the tray holds no pictures until it is asked for.
  HiddenWindowMemory::Of(*this).ReleaseIfHidden();
}

void MainWindow::DeviceDisconnected() {
  if (following_) following_->Follower().MouseGone();
  UpdateConnectionState();
  close();
}

void MainWindow::UnopenedReceiverChanged() {
  UpdateTrayHint();
}

// Nothing else tells a user without the udev rule why the plugged-in receiver does nothing.
QString MainWindow::ReceiverAccessText() const {
  if (!devices_ || DeviceReady()) return {};
  const auto& unopened = devices_->Link().Unopened();
  if (!unopened) return {};
  return QStringLiteral(
             "The receiver %1 is present but cannot be opened (%2): the udev rule 70-korvane.rules gives "
             "access to it")
      .arg(QString::fromStdString(unopened->device.path), QString::fromStdString(unopened->reason));
}

void MainWindow::UpdateTrayHint() {
  QString hint = kApplicationTitle;
  for (const QString& line : {ReceiverAccessText(), ProfileInUseText()}) {
    if (!line.isEmpty()) hint += "\n" + line;
  }
  tray_.SetHint(hint);
}

bool MainWindow::UploadProfile(bool makeActive) {
  if (!devices_) return false;
  const UploadResult result = devices_->Uploader(static_cast<TransferUi&>(*this)).UploadProfile(makeActive);
  FollowerAfterUpload();
  ReportUnsaved(result.unsaved);
  if (!result.failure) return true;
  ReportUploadFailure(*result.failure);
  return false;
}

void MainWindow::ReportUploadFailure(const CommandError& error) {
  std::cerr << "korvane: the upload stopped at " << error.Message() << "\n";
  const std::optional<UploadString> reason = UploadFailureReason(error.failure);
  if (!reason) return;
  // Told once the upload's handlers have returned: the receiver's removal, which hides the
  // window, has been handled by then, and the box does not run inside the device's handlers.
  loop_.Post([this, texts = UploadFailureNotice(*reason)] {
    if (isVisible()) {
      ShowUploadFailureNotice(messageBox_, texts);
    } else {
      tray_.ShowMessage(QString::fromStdU16String(texts.title),
                        QString::fromStdU16String(texts.message + u"\n" + texts.second));
    }
  });
}

void MainWindow::ReportUnsaved(const FileErrors& unsaved) {
  ShowUnsavedNotice(messageBox_, unsaved);
}

void MainWindow::SetTransferUi(bool enabled) {
  transferring_ = !enabled;
  tray_.SetMouseEnabled(enabled);
  if (enabled)
    unsetCursor();
  else
    setCursor(Qt::WaitCursor);
  if (FrameImage() != nullptr) FrameImage()->setEnabled(enabled);
  for (const auto& page : pages_) {
    if (page->Image() != nullptr) page->Image()->setEnabled(enabled);
  }
  ResetSkinStates();
  if (enabled && !pendingRequests_.empty()) loop_.Post([this] { CarryOutPendingRequests(); });
  if (enabled && showAfterTransfer_) {
    showAfterTransfer_ = false;
    loop_.Post([this] { ShowMainWindow(true, false); });
  }
}

void MainWindow::ShowBattery(const BatteryDisplay& display) {
  TSkin* frame = FrameSkin();
  if (frame == nullptr) return;
  frame->SetLevelThreshold(button_names::kBatteryLevel, display.lowThresholdPercent);
  frame->SetLevelValue(button_names::kBatteryLevel, display.level);
  frame->ShowPictureFile(button_names::kBatteryImage, skinFolder_, display.imageName);
}

}  // namespace korvane
