#pragma once

#include <QMenu>
#include <QWidget>
#include <chrono>
#include <deque>
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/command_line.h"
#include "app/device_setup.h"
#include "app/program_following.h"
#include "app/settings.h"
#include "app/upload_report.h"
#include "device/battery_monitor.h"
#include "device/device_link.h"
#include "device/low_battery_notice.h"
#include "device/profile_upload.h"
#include "platform/instance_lock.h"
#include "platform/local_instance.h"
#include "profile/profile_table.h"
#include "qt/desktop_notifications.h"
#include "qt/qt_dialog_translations.h"
#include "qt/qt_event_loop.h"
#include "qt/qt_skin_host.h"
#include "qt/qt_text_drawer.h"
#include "qt/skin_key_input.h"
#include "skin/skin.h"
#include "ui/dialogs/button_function_dialog.h"
#include "ui/frame/tray_icon.h"
#include "ui/pages/advanced_page.h"
#include "ui/pages/button_assignment_page.h"
#include "ui/pages/dpi_lighting_page.h"
#include "ui/pages/home_page.h"
#include "ui/pages/main_window_page.h"
#include "ui/widgets/color_dialog.h"
#include "ui/widgets/popup_menu.h"
#include "ui/widgets/skin_message_box.h"

namespace korvane {

inline constexpr const char* kApplicationTitle = "KORVANE Wireless Gaming Mouse";

// How this start of the configurator was set up: the program folder, the command line, where the
// instance lock and socket live, and the waits (tests shorten them).
struct MainWindowOptions {
  ProgramFolder folder;
  CommandLine commandLine;
  // The instance lock this start holds (StartInstance); with it and the runtime folder, later
  // starts reach this one on the socket there. None: no instance coordination (tests).
  std::shared_ptr<InstanceLock> instanceLock;
  std::optional<std::filesystem::path> runtimeDir;
  TransportTimings timings;
  InstanceServer::Limits instanceLimits;
  // How long the program in front must stay before the mouse takes its profile.
  std::chrono::milliseconds followSettleTime = ProfileFollower::kSettleTime;
  // Where the session is told whether the program in front can be seen (Wayland or X11).
  SessionEnvironment session = SessionEnvironment::Current();
  // What LoadSettings could not read: the window tells it at its first showing.
  FileErrors settingsProblems;
  // The pages not shown at start and the button function dialog are built ahead of their first
  // use, in the protocol's pauses and when idle; false: at their first use only.
  bool buildAheadOfUse = true;
  // The battery monitor's clock (empty: the steady clock); benchmarks let hours pass in a moment.
  BatteryMonitor::Clock batteryClock;
};

// Which profile file a Load or Save dialog chose; nothing when it was cancelled.
enum class ProfileFileDialog { Load, Save };
using ProfileFileChooser = std::function<std::optional<std::filesystem::path>(ProfileFileDialog)>;

// The main window: a borderless window drawn by the frame skin and the skins of its pages, the
// tray icon, the link to the receiver and the instance coordination. Its construction is the
// program's start-up: it reads the skins' files and loads the profiles, and the receiver is
// looked for as soon as the program's loop runs; the skins are built in the pauses the receiver's
// arrival and upload demand, what the user sees first. Closing it only hides it to the tray
// unless the program is ending.
class MainWindow final : public QWidget,
                         private DeviceLinkHost,
                         private BatteryView,
                         private TransferUi,
                         private ProfileFollowerHost {
 public:
  // Throws DeviceSetupError when the receiver's backend cannot be set up.
  MainWindow(Settings& settings, MainWindowOptions options);
  ~MainWindow() override;

  // Start-up went through; false: the program ends with ExitStatus(). Without usable skins it
  // becomes false in the event loop, which then ends with ExitStatus().
  bool ApplicationReady() const { return applicationReady_; }
  int ExitStatus() const { return exitStatus_; }

  // --- lifetime and tray -----------------------------------------------------------------
  void UpdateTrayIcon(bool connected);
  void UpdateConnectionState();
  void OnTrayConfig();
  void OnTrayExit();
  // A click or double click on the tray icon (the spec's double click, and the single activation
  // of StatusNotifier hosts): the window opens once the button is up.
  void OnTrayActivated();
  void OnTrayBatteryNotices(bool on);

  // --- skins, pages and profiles -----------------------------------------------------------
  void FreeSkins();
  void ResetSkinStates();
  void ShowPage(MainWindowPage& page);
  void SelectProfile(int index);
  void ShowMainWindow(bool show, bool force);
  void RefreshPages();
  bool HandleCommonCommand(TSkin& skin, TSkinButton& button);

  // --- languages ---------------------------------------------------------------------------
  void ApplyLanguageCaptions();
  void SetLanguage(int value);
  void OnLanguageMenuItem(QAction& item);

  // --- what tests and tools look at --------------------------------------------------------
  // Pieces of the window are still to be built (the frame, the pages, the button function dialog).
  bool BuildPending() const;
  TSkin* FrameSkin() const { return frame_.skin.get(); }
  SkinImageWidget* FrameImage() const { return frame_.Image(); }
  // The order Tab takes through the frame and the page shown.
  FocusChain& Focus() { return keys_.Chain(); }
  // The pages in the order of the frame's tabs.
  const std::vector<std::unique_ptr<MainWindowPage>>& Pages() const { return pages_; }
  ProfileTable& Table() { return table_; }
  const Settings& CurrentSettings() const { return settings_; }
  DeviceLink& Link() { return devices_->Link(); }
  // The mouse is connected (the receiver checked out).
  bool DeviceReady() const { return devices_ && devices_->Link().DeviceReady(); }
  BatteryMonitor& Battery() { return battery_; }
  DesktopNotifications& Notifications() { return notifications_; }
  SimulatedReceiver* Simulated() { return devices_ ? devices_->Simulated() : nullptr; }
  TrayIcon& Tray() { return tray_; }
  QMenu& LanguageMenu() { return languageMenu_; }
  SkinMessageBox& MessageBox() { return messageBox_; }
  // Made at its first use unless built ahead (MainWindowOptions::buildAheadOfUse).
  ButtonFunctionDialog& ButtonDialog();
  ColorDialog& ColorChooserDialog() { return colorDialog_; }
  QtEventLoop& Loop() { return loop_; }
  bool Transferring() const { return transferring_; }
  HomePage& Home() { return *homePage_; }
  ButtonAssignmentPage& Buttons() { return *buttonPage_; }
  AdvancedPage& Advanced() { return *advPage_; }
  DpiLightingPage& Dpi() { return *dpiPage_; }
  // Following the program in front; null before start-up went through.
  ProgramFollowing* Following() { return following_.get(); }
  // "Profile 3: for steam": which profile the mouse holds and why.
  QString ProfileInUseText() const;
  // The question for a program's name on the Home page (a Qt input dialog unless replaced).
  void SetProgramNamePrompt(std::function<std::optional<std::string>()> prompt) {
    askProgramName_ = std::move(prompt);
  }
  // The Load and Save dialogs (Qt file dialogs unless replaced).
  void SetProfileFileChooser(ProfileFileChooser chooser) { chooseFile_ = std::move(chooser); }

 protected:
  void closeEvent(QCloseEvent* event) override;
  // Keys for the skins' controls (SkinKeyInput) while no Qt field of the window has the focus.
  bool event(QEvent* event) override;
  // A hidden window paints no battery gauge and runs no charger timer; showing paints the gauge.
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  bool StartApplication();
  void LoadIcons();

  // --- building the skins (main_window_skins.cpp) --------------------------------------------
  // Starts reading every skin's files on other threads (the pictures are most of it).
  void StartReadingSkins();
  // Waits for the reading: false when the frame, its page place or a page's picture is missing.
  bool SkinFilesUsable();
  // Once, before anything is built or sent: the skins' files are usable, and the tray icon shows;
  // otherwise the program says "No Skin Files!!" and ends with status 1. False then, and after.
  bool CheckSkins();
  // Writes the factory profiles that replaced missing or damaged files at start (once).
  void SaveReplacedProfiles();
  // Builds the next piece of the window not built yet, the frame and the page shown first, then
  // (ahead of use) the other pages and the button function dialog; false when none is left.
  bool BuildNextPiece();
  void BuildFrame();
  void BuildPage(MainWindowPage& page);
  // The frame and the page, built if they are not yet.
  void EnsureBuilt(MainWindowPage& page);
  // The pieces left once the start is through, one per pass of the event loop.
  void BuildRestWhenIdle();
  bool SparePauseStep() override;

  // --- the low-battery notice (main_window_battery.cpp) --------------------------------------
  void SetUpBatteryNotices();
  void BatteryReportTaken(BatteryMonitor::Taken taken);
  void ShowLowBatteryNotice(int percent);
  void InstanceMessageReceived(InstanceMessage message);

  // --- requests of korvane-cli (main_window_requests.cpp) -----------------------------------
  struct RequestHandler {
    std::string_view operation;
    CommandReport (MainWindow::*run)(std::string_view command, std::string_view operation,
                                     std::span<const std::string> args);
  };
  static const std::array<RequestHandler, 6> kRequestHandlers;
  struct PendingRequest {
    InstanceRequest request;
    InstanceServer::Answer answer;
  };
  void RequestReceived(const InstanceRequest& request, InstanceServer::Answer answer);
  void CarryOutPendingRequests();
  InstanceReply CarryOutRequest(const InstanceRequest& request);
  // The profiles (profile n, or all five for a negative n) whose unapplied changes the window
  // shows; none while it is hidden.
  std::vector<std::size_t> ProfilesWithUnappliedEdits(int n) const;
  std::optional<CommandReport> RefuseOverEdits(std::string_view command, int n) const;
  void AfterProfilesSaved(int n);
  CommandReport StoreRequested(std::string_view command, std::string_view operation,
                               std::span<const std::string> args);
  CommandReport ResetRequested(std::string_view command, std::string_view operation,
                               std::span<const std::string> args);
  CommandReport UploadRequested(std::string_view command, std::string_view operation,
                                std::span<const std::string> args);
  // "bind PROGRAM N" and "unbind PROGRAM" (main_window_following.cpp).
  CommandReport BindRequested(std::string_view command, std::string_view operation,
                              std::span<const std::string> args);

  void DeviceConnected() override;
  void DeviceDisconnected() override;
  void UnopenedReceiverChanged() override;
  void ShowBattery(const BatteryDisplay& display) override;
  void SetTransferUi(bool enabled) override;
  // True when the mouse got the whole profile; otherwise the user has been told what failed.
  bool UploadProfile(bool makeActive);
  // Tells what stopped an upload: the skinned notice box while the window is shown, else the
  // tray's message; stderr gets the command and the transport's words.
  void ReportUploadFailure(const CommandError& error);

  // Following the program in front: the switches it sends and what the tray tells of them.
  bool UploadInProgress() const override { return transferring_; }
  bool SwitchAllowed(int profile) const override;
  bool SendSwitch(int profile) override;
  void InUseChanged(const ProfileInUse& inUse) override;
  void ShowProfileInUse();
  // Tells the follower what an upload of the window's own put on the mouse.
  void FollowerAfterUpload();
  std::optional<std::string> AskProgramName();
  // The tray's hint: the title, then a receiver that cannot be opened, then the profile in use.
  void UpdateTrayHint();
  QString ReceiverAccessText() const;
  // Tells the user, in the skinned notice box, which files could not be written and why.
  void ReportUnsaved(const FileErrors& unsaved);
  // Marks the language menu's entry of the current string list, and only that one.
  void MarkCurrentLanguage();

  // Adds a page after those already there (its tab follows theirs).
  template <typename Page>
  Page& AddPage(std::unique_ptr<Page> page) {
    Page& added = *page;
    pages_.push_back(std::move(page));
    return added;
  }
  SkinSlot MakeSkin(SkinFiles files, int left, int top, TSkinButtonEvent event);
  void ApplyFrameCaptions(TSkin& frame);
  void SetupFrameSkin(int& group);
  // The frame's skin and those of the pages, each one that is built.
  std::vector<TSkin*> AllSkins() const;
  void FrameSkinEvent(TSkin& skin, TSkinButton& button);
  void PageEvent(MainWindowPage& page, TSkin& skin, TSkinButton& button);
  void OpenSettingUrl(const std::string& value);
  void BringToFront();

  std::optional<std::filesystem::path> ChooseProfileFile(ProfileFileDialog dialog);
  void LoadProfileFile();
  void SaveProfileFile();
  void ResetProfiles(bool all);

  Settings& settings_;
  MainWindowOptions options_;
  std::filesystem::path skinFolder_;
  QtEventLoop loop_;
  QtTextDrawer textDrawer_;
  ProfileTable table_;
  BatteryMonitor battery_;
  LowBatteryNotice lowBattery_;
  DesktopNotifications notifications_;
  // Made once start-up has gone through: a second start never touches the receiver.
  std::unique_ptr<DeviceSetup> devices_;
  std::unique_ptr<ProgramFollowing> following_;
  TrayIcon tray_;
  QIcon connectedIcon_;
  QIcon unplugIcon_;
  QMenu languageMenu_;
  // Qt's own dialogs speak the window's language.
  QtDialogTranslations qtDialogs_;
  MenuItemSize menuItemSize_;
  MenuItemSizeStyle menuStyle_{menuItemSize_};
  SkinMessageBox messageBox_;
  // The settings files that could not be read, until the window has told of them once.
  FileErrors unreadSettings_;
  std::unique_ptr<ButtonFunctionDialog> buttonDialog_;
  ColorDialog colorDialog_{this};
  ProfileFileChooser chooseFile_;
  std::function<std::optional<std::string>()> askProgramName_;
  std::filesystem::path dialogFolder_;

  std::shared_ptr<InstanceLock> instanceLock_;
  std::unique_ptr<InstanceServer> instanceServer_;
  // Requests that came during an upload; each holds its connection's answer.
  std::deque<PendingRequest> pendingRequests_;

  SkinSlot frame_;
  // The skins' files being read, then those read for the skins not built yet: the frame's, then
  // the pages' in the order of the tabs.
  std::vector<std::future<SkinFiles>> reading_;
  std::vector<std::optional<SkinFiles>> unbuiltFiles_;
  SkinKeyInput keys_;
  std::vector<std::unique_ptr<MainWindowPage>> pages_;
  // The pages the window itself reaches (menus, colours, what tests look at).
  HomePage* homePage_ = nullptr;
  ButtonAssignmentPage* buttonPage_ = nullptr;
  AdvancedPage* advPage_ = nullptr;
  DpiLightingPage* dpiPage_ = nullptr;
  // The page whose picture is in front, once one was shown.
  MainWindowPage* shownPage_ = nullptr;

  bool applicationReady_ = false;
  bool skinsChecked_ = false;
  // The profiles read at start as factory profiles whose files are still to be written.
  std::vector<std::size_t> replacedProfiles_;
  bool showOnArrival_ = true;
  bool exitRequested_ = false;
  bool transferring_ = false;
  // A show request that came during an upload; carried out when the upload is over.
  bool showAfterTransfer_ = false;
  int exitStatus_ = 0;
};

}  // namespace korvane
