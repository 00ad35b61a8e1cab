// The main window's skins: building the frame and the pages, showing a page, the edited profile,
// showing the window, and the frame's own commands.
#include <QApplication>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <future>

#include "skin/window_button_names.h"
#include "ui/frame/main_window.h"
#include "ui/pages/profile_bar.h"
#include "ui/widgets/control_names.h"
#include "ui/widgets/unsaved_notice.h"

namespace korvane {
namespace {

using button_names::FrameCommand;

// How often the building left for idle time looks whether the modal window in its way is gone.
constexpr std::chrono::milliseconds kModalWindowRecheck{100};

// A skin counts as built when its Normal picture loaded: without it there is nothing to show.
bool Built(const std::unique_ptr<TSkin>& skin) {
  return skin && skin->NormalPicture().has_value();
}

}  // namespace

SkinSlot MainWindow::MakeSkin(SkinFiles files, int left, int top, TSkinButtonEvent event) {
  SkinSlot slot;
  slot.host = std::make_unique<QtSkinHost>(this, textDrawer_);
  slot.skin = std::make_unique<TSkin>(std::move(files), left, top, *slot.host, std::move(event));
  slot.host->Attach(slot.skin.get());
  SetControlNames(*slot.host->Image(), *slot.skin);
  if (!Built(slot.skin)) return {};
  // A skin built during an upload takes no clicks until it is through, as the others.
  if (slot.Image() != nullptr) slot.Image()->setEnabled(!transferring_);
  return slot;
}

std::vector<TSkin*> MainWindow::AllSkins() const {
  std::vector<TSkin*> skins{frame_.skin.get()};
  for (const auto& page : pages_) skins.push_back(page->Skin());
  return skins;
}

void MainWindow::StartReadingSkins() {
  // The picture set is that of the screen the window is on.
  const int scale = PictureScaleFor(devicePixelRatioF());
  const auto read = [this, scale](std::string_view file) {
    return std::async(std::launch::async | std::launch::deferred,
                      [this, file, scale] { return ReadSkinFiles(skinFolder_, file, scale); });
  };
  reading_.push_back(read(button_names::kFrameSkinFile));
  for (const auto& page : pages_) reading_.push_back(read(page->Place().skinFile));
}

bool MainWindow::SkinFilesUsable() {
  for (std::future<SkinFiles>& files : reading_) unbuiltFiles_.emplace_back(files.get());
  reading_.clear();
  // A skin counts when its Normal picture loaded: without it there is nothing to show. The pages
  // stand at the frame's page place.
  const auto loaded = [](const std::optional<SkinFiles>& files) { return files->normal.has_value(); };
  if (!std::all_of(unbuiltFiles_.begin(), unbuiltFiles_.end(), loaded)) return false;
  const auto& frameButtons = unbuiltFiles_.front()->buttons;
  return std::any_of(frameButtons.begin(), frameButtons.end(),
                     [](const auto& button) { return button->Name == button_names::kPagePosition; });
}

bool MainWindow::CheckSkins() {
  if (!applicationReady_) return false;
  if (skinsChecked_) return true;
  if (!SkinFilesUsable()) {
    applicationReady_ = false;
    devices_->Link().SetApplicationReady(false);
    QMessageBox::information(nullptr, QString(), QStringLiteral("No Skin Files!!"));
    exitStatus_ = 1;
    loop_.RequestQuit();
    QCoreApplication::exit(exitStatus_);
    return false;
  }
  skinsChecked_ = true;
  tray_.Show();
  return true;
}

void MainWindow::SaveReplacedProfiles() {
  // As at every start, a file that cannot be written is not told of here: the upload's saving
  // of all five tells of it.
  for (const std::size_t j : replacedProfiles_) static_cast<void>(table_.SaveProfiles(static_cast<int>(j)));
  replacedProfiles_.clear();
}

void MainWindow::BuildFrame() {
  frame_ = MakeSkin(std::move(*unbuiltFiles_.front()), 0, 0,
                    [this](TSkin& s, TSkinButton& b) { FrameSkinEvent(s, b); });
  unbuiltFiles_.front().reset();
  frame_.skin->ApplyWindowShape(kWhite);
  frame_.skin->FindButton(button_names::kPagePosition)->Visible = false;
  int group = 0;
  SetupFrameSkin(group);
  if (!AttachMenuHandlers(languageMenu_, menuStyle_, [this](QAction& item) { OnLanguageMenuItem(item); }))
    languageMenu_.setStyle(nullptr);
  ApplyFrameCaptions(*frame_.skin);
  // Qt widgets paint through a back buffer already; the window takes the size of its frame.
  if (const SkinImageWidget* image = FrameImage()) setFixedSize(image->size());
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - rect().center());
}

void MainWindow::BuildPage(MainWindowPage& page) {
  const std::size_t n = static_cast<std::size_t>(
      std::find_if(pages_.begin(), pages_.end(), [&page](const auto& p) { return p.get() == &page; }) -
      pages_.begin());
  std::optional<SkinFiles>& files = unbuiltFiles_.at(n + 1);
  const Rect at = frame_.skin->FindButton(button_names::kPagePosition)->Bounds();
  page.Slot() = MakeSkin(std::move(*files), at.Left, at.Top,
                         [this, &page](TSkin& s, TSkinButton& b) { PageEvent(page, s, b); });
  files.reset();
  TSkin& skin = *page.Skin();
  // A page built after the one in front stays behind it until its tab is chosen.
  SkinImageWidget* image = page.Image();
  if (image != nullptr && shownPage_ != nullptr && shownPage_->Image() != nullptr)
    image->stackUnder(shownPage_->Image());
  page.Setup(skin);
  if (&page == buttonPage_) {
    QMenu& assignment = buttonPage_->AssignmentMenu().Menu();
    if (!AttachMenuHandlers(assignment, menuStyle_, [this](QAction& item) { buttonPage_->OnMenuItem(item); }))
      assignment.setStyle(nullptr);
  }
  page.ApplyCaptions(skin);
  skin.PaintAll();
  // In line with the edited profile, as SelectProfile keeps the pages built before it.
  const std::string_view profile = button_names::kProfileButtons.at(table_.EditedIndex());
  if (!skin.IsChecked(profile)) skin.SetChecked(profile, true);
  page.Refresh();
  // The Button page's light swatch is the DPI page's to paint.
  if (&page == buttonPage_) dpiPage_->RefreshLightingSwatch();
}

void MainWindow::EnsureBuilt(MainWindowPage& page) {
  if (!CheckSkins()) return;
  if (!frame_.skin) BuildFrame();
  if (page.Skin() == nullptr) BuildPage(page);
}

bool MainWindow::BuildPending() const {
  if (!applicationReady_) return false;
  if (!skinsChecked_ || !replacedProfiles_.empty() || !frame_.skin || buttonPage_->Skin() == nullptr)
    return true;
  if (!options_.buildAheadOfUse) return false;
  return !buttonDialog_ || !colorDialog_.Prepared() ||
         std::any_of(pages_.begin(), pages_.end(), [](const auto& page) { return page->Skin() == nullptr; });
}

bool MainWindow::BuildNextPiece() {
  if (!BuildPending()) return false;
  if (!skinsChecked_) {
    CheckSkins();
  } else if (!replacedProfiles_.empty()) {
    SaveReplacedProfiles();
  } else if (!frame_.skin) {
    BuildFrame();
  } else if (buttonPage_->Skin() == nullptr) {
    BuildPage(*buttonPage_);
  } else if (const auto unbuilt = std::find_if(pages_.begin(), pages_.end(),
                                               [](const auto& page) { return page->Skin() == nullptr; });
             unbuilt != pages_.end()) {
    BuildPage(**unbuilt);
  } else if (QApplication::activeModalWidget() == nullptr) {
    if (!buttonDialog_)
      ButtonDialog();
    else
      colorDialog_.Prepare();
  } else {
    // The dialog makes its native window at once; made while another modal window is up, that
    // window can lose the activation to it (the offscreen platform hands it over).
    return false;
  }
  return BuildPending();
}

bool MainWindow::SparePauseStep() {
  return BuildNextPiece();
}

void MainWindow::BuildRestWhenIdle() {
  if (BuildNextPiece()) {
    loop_.Post([this] { BuildRestWhenIdle(); });
  } else if (BuildPending()) {
    // A modal window is up: once it is gone.
    QTimer::singleShot(kModalWindowRecheck, this, [this] { BuildRestWhenIdle(); });
  }
}

void MainWindow::SetupFrameSkin(int& group) {
  TSkin& frame = *frame_.skin;
  SetupProfileBar(frame, group);
  for (const auto& page : pages_) frame.SetCheckGroup(page->Place().tab, group);
  ++group;
  const BatteryLimits& limits = battery_.Limits();
  frame.SetupLevel(button_names::kBatteryLevel, limits.emptyRaw, limits.fullRaw, battery_.Level(), 0, true,
                   false);
  frame.MakePicture(button_names::kBatteryImage);
  // A link the settings give no address for leads nowhere: it shows dimmed and takes no clicks.
  frame.SetEnabled(button_names::kFrameCommands[static_cast<std::size_t>(FrameCommand::Www)],
                   !settings_.Www.empty());
  frame.SetEnabled(button_names::kFrameCommands[static_cast<std::size_t>(FrameCommand::Help)],
                   !settings_.Help.empty());
  // The language button is drawn as a drop-down: its text stands clear of the rounded edge and of
  // the arrow at its right end.
  CaptionStyle language{.align = Alignment::Left, .fontSize = 8, .color = kWhite};
  if (const TSkinButton* button = frame.FindButton(button_names::kLanguageButton)) {
    language.textRect = button->Bounds();
    language.textRect.Left += 6;
    language.textRect.Right -= 24;
  }
  frame.SetCaptionStyle(button_names::kLanguageButton, u"", language);
  frame.SetCaptionStyle(button_names::kVersionCaption, u"",
                        {.align = Alignment::Left, .fontSize = 6, .color = kWhite, .disable = true});
  for (const auto& page : pages_)
    frame.SetCaptionStyle(page->Place().tab, u"",
                          {.align = Alignment::Center, .fontSize = 10, .color = kWhite});
}

void MainWindow::FreeSkins() {
  keys_.Chain().Clear();
  frame_.Free();
  for (const auto& page : pages_) page->Slot().Free();
}

void MainWindow::ResetSkinStates() {
  for (TSkin* skin : AllSkins()) {
    if (skin != nullptr) skin->ReleaseMouse();
  }
}

void MainWindow::ShowPage(MainWindowPage& page) {
  EnsureBuilt(page);
  if (FrameSkin() == nullptr || page.Skin() == nullptr) return;
  shownPage_ = &page;
  FrameSkin()->SetChecked(page.Place().tab, true);
  page.Skin()->BringImageToFront();
  // Tab goes through the tabs, the page's controls, the profile bar, OK, Apply and Cancel, then
  // the title band's buttons; the focus does not stay on a page that is no longer shown.
  FocusChain& chain = keys_.Chain();
  const std::optional<FocusChain::Place> focus = chain.Current();
  if (focus && focus->skin != FrameSkin() && focus->skin != page.Skin()) focus->skin->SetFocus(nullptr);
  chain.Clear();
  const auto names = [](auto list) { return std::vector<std::string>(list.begin(), list.end()); };
  TSkin& frame = *FrameSkin();
  chain.Add(frame, names(button_names::kPageTabs));
  chain.Add(*page.Skin());
  std::vector<std::string> profileBar = names(button_names::kProfileButtons);
  for (const FrameCommand command : {FrameCommand::Create, FrameCommand::Edit, FrameCommand::Save,
                                     FrameCommand::Load, FrameCommand::Reset, FrameCommand::ResetAll})
    profileBar.emplace_back(button_names::kFrameCommands[static_cast<std::size_t>(command)]);
  chain.Add(frame, std::move(profileBar));
  std::vector<std::string> rest;
  for (const FrameCommand command :
       {FrameCommand::Ok, FrameCommand::Apply, FrameCommand::Cancel, FrameCommand::Language,
        FrameCommand::Www, FrameCommand::Help, FrameCommand::Minimize, FrameCommand::Exit})
    rest.emplace_back(button_names::kFrameCommands[static_cast<std::size_t>(command)]);
  chain.Add(frame, std::move(rest));
}

void MainWindow::SelectProfile(int index) {
  if (FrameSkin() == nullptr || index < 0 || index >= static_cast<int>(kProfileCount)) return;
  const std::string_view name = button_names::kProfileButtons[static_cast<std::size_t>(index)];
  for (TSkin* skin : AllSkins()) {
    if (skin != nullptr && !skin->IsChecked(name)) skin->SetChecked(name, true);
  }
  table_.SetEditedIndex(index);
  RefreshPages();
}

void MainWindow::ShowMainWindow(bool show, bool force) {
  if (transferring_) {
    // A visible window is only raised, which changes nothing the upload sends; showing a hidden
    // one reloads the profiles, which must wait until the upload is over. A request kept for
    // later would bring back a window that the command being sent (OK) hides.
    if (show && isVisible() && !force) {
      BringToFront();
    } else {
      showAfterTransfer_ = showAfterTransfer_ || show;
    }
    return;
  }
  ResetSkinStates();
  if (DeviceReady()) {
    if (force || isHidden()) {
      EnsureBuilt(*buttonPage_);
      table_.LoadProfiles(-1);
      RefreshPages();
      SelectProfile(static_cast<int>(table_.EditedIndex()));
      ShowPage(*buttonPage_);
      setVisible(show);
    }
    if (show) BringToFront();
  }
  ResetSkinStates();
  if (show && isVisible() && !unreadSettings_.empty()) {
    // Told once, over the window just shown, once its showing is done.
    QTimer::singleShot(0, this, [this, unread = std::move(unreadSettings_)] {
      ShowUnreadableNotice(messageBox_, unread);
      // The window the notice came over takes the keys and clicks again.
      if (isVisible()) BringToFront();
    });
    unreadSettings_.clear();
  }
}

void MainWindow::BringToFront() {
  if (isMinimized()) showNormal();
  raise();
  // Under a desktop the window manager hands the focus over; under a bare X server this sets it
  // directly. Either way the window becomes the active one, which the skins need to react.
  activateWindow();
  // A window hidden while it had the focus can still be Qt's focus window when it is shown again
  // (no window manager took the focus meanwhile, or the offscreen platform): activating it then
  // changes nothing, and the widgets would not know their window is the active one again.
  if (QGuiApplication::focusWindow() == windowHandle() && QApplication::activeWindow() != this)
    QApplication::setActiveWindow(this);
}

void MainWindow::RefreshPages() {
  for (const auto& page : pages_) page->Refresh();
  battery_.ShowBattery();
}

void MainWindow::FrameSkinEvent(TSkin& skin, TSkinButton& button) {
  if (HandleCommonCommand(skin, button)) return;
  for (const auto& page : pages_) {
    if (button.Name == page->Place().tab) {
      ShowPage(*page);
      return;
    }
  }
  const auto command = button_names::CommandOf<FrameCommand>(button.Name, button_names::kFrameCommands);
  if (!command) return;
  switch (*command) {
    case FrameCommand::Minimize:
      showMinimized();
      break;
    case FrameCommand::Exit:
      close();
      break;
    case FrameCommand::Www:
      OpenSettingUrl(settings_.Www);
      break;
    case FrameCommand::Help:
      OpenSettingUrl(settings_.Help);
      break;
    case FrameCommand::Language:
      PopupAtButton(languageMenu_, menuItemSize_, FrameImage(), button, false);
      ResetSkinStates();
      break;
    default:
      break;
  }
}

void MainWindow::PageEvent(MainWindowPage& page, TSkin& skin, TSkinButton& button) {
  // A page handles its own names after the common commands.
  if (HandleCommonCommand(skin, button)) return;
  page.HandleEvent(skin, button);
}

void MainWindow::OpenSettingUrl(const std::string& value) {
  if (value.empty()) return;
  // Only web addresses: the settings file must not be able to start programs or open files.
  const QUrl url(QString::fromStdString(value), QUrl::StrictMode);
  if (!url.isValid() || (url.scheme() != "http" && url.scheme() != "https")) return;
  QDesktopServices::openUrl(url);
}

}  // namespace korvane
