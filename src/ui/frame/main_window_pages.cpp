// The main window's skins: building them, the pages and their tabs, the edited profile, showing
// the window, and the frame's own commands.
#include <QDesktopServices>
#include <QUrl>
#include <array>
#include <future>

#include "skin/index_of_name.h"
#include "skin/window_button_names.h"
#include "ui/frame/main_window.h"
#include "ui/widgets/color_dialog.h"

namespace korvane {
namespace {

constexpr Rgb kWhite = 0xFFFFFF;

constexpr std::array<std::string_view, MainWindow::kPageCount> kPageSkinFiles = {
    "skin_home_control.ini", "skin_button_control.ini", "skin_adv_control.ini", "skin_dpi_control.ini"};

using button_names::FrameCommand;

// A skin counts as built when its Normal picture loaded: without it there is nothing to show.
bool Built(const std::unique_ptr<TSkin>& skin) {
  return skin && skin->NormalPicture().has_value();
}

}  // namespace

MainWindow::SkinSlot MainWindow::MakeSkin(SkinFiles files, int left, int top, TSkinButtonEvent event) {
  SkinSlot slot;
  slot.host = std::make_unique<QtSkinHost>(this, textDrawer_);
  slot.skin = std::make_unique<TSkin>(std::move(files), left, top, *slot.host, std::move(event));
  slot.host->Attach(slot.skin.get());
  if (!Built(slot.skin)) return {};
  return slot;
}

std::array<TSkin*, 1 + MainWindow::kPageCount> MainWindow::AllSkins() const {
  return {frame_.skin.get(), pages_[0].skin.get(), pages_[1].skin.get(), pages_[2].skin.get(),
          pages_[3].skin.get()};
}

bool MainWindow::BuildSkins() {
  FreeSkins();
  // The five skins' files are read side by side (the pictures are most of the start-up's reading);
  // the skins are built from them in order on this thread.
  const auto read = [this](std::string_view file) {
    return std::async(std::launch::async | std::launch::deferred,
                      [this, file] { return ReadSkinFiles(skinFolder_, file); });
  };
  std::future<SkinFiles> frameFiles = read("skin_config.ini");
  std::array<std::future<SkinFiles>, kPageCount> pageFiles;
  for (std::size_t page = 0; page < kPageCount; ++page) pageFiles[page] = read(kPageSkinFiles[page]);
  frame_ = MakeSkin(frameFiles.get(), 0, 0, [this](TSkin& s, TSkinButton& b) { FrameSkinEvent(s, b); });
  if (!frame_.skin) return false;
  frame_.skin->ApplyWindowShape(kWhite);

  if (TSkinButton* place = frame_.skin->FindButton("Page position")) {
    const Rect at = place->Bounds();
    for (int page = 0; page < kPageCount; ++page) {
      TSkinButtonEvent event =
          page == HomePage ? TSkinButtonEvent([this](TSkin& s, TSkinButton& b) { HomePageEvent(s, b); })
                           : TSkinButtonEvent([this](TSkin& s, TSkinButton& b) { PageEvent(s, b); });
      pages_[static_cast<std::size_t>(page)] =
          MakeSkin(pageFiles[static_cast<std::size_t>(page)].get(), at.Left, at.Top, std::move(event));
    }
    place->Visible = false;
  }

  // The pages' own set-up: each of the Button and ADV pages starts with its profile bar in radio
  // group 0.
  for (const int page : {ButtonPage, AdvPage}) {
    if (TSkin* skin = PageSkin(page)) {
      int group = 0;
      SetupProfileBar(*skin, group);
    }
  }

  if (TSkin* skin = PageSkin(ButtonPage)) buttonPage_.SetupButtonPage(*skin);
  if (TSkin* skin = PageSkin(AdvPage)) advPage_.SetupAdvPage(*skin);
  if (TSkin* skin = PageSkin(DpiPage)) dpiPage_.SetupDpiPage(*skin);

  int group = 0;
  SetupFrameSkin(group);

  QMenu& assignment = buttonPage_.AssignmentMenu().Menu();
  if (!AttachMenuHandlers(assignment, menuStyle_, [this](QAction& item) { buttonPage_.OnMenuItem(item); }))
    assignment.setStyle(nullptr);
  const bool attached =
      AttachMenuHandlers(languageMenu_, menuStyle_, [this](QAction& item) { OnLanguageMenuItem(item); });
  if (!attached) languageMenu_.setStyle(nullptr);

  for (const SkinSlot& page : pages_) {
    if (!page.skin) return false;
  }
  return true;
}

void MainWindow::SetupProfileBar(TSkin& skin, int& group) {
  skin.SetEnabledList(button_names::kProfileNameLabels, false);
  skin.SetCheckGroups(button_names::kProfileButtons, group);
  ++group;
  for (const std::string_view name : button_names::kProfileBarCommands)
    skin.SetCaptionStyle(name, u"", {.align = kAlignCenter, .fontSize = 8, .color = kWhite});
  for (const std::string_view name : button_names::kProfileButtons)
    skin.SetCaptionStyle(name, u"", {.align = kAlignCenter, .fontSize = 8, .color = kWhite});
}

void MainWindow::SetupFrameSkin(int& group) {
  TSkin& frame = *frame_.skin;
  SetupProfileBar(frame, group);
  frame.SetCheckGroups(button_names::kPageTabs, group);
  ++group;
  const BatteryLimits& limits = battery_.Limits();
  frame.SetupLevel("Battery", limits.emptyRaw, limits.fullRaw, battery_.Level(), 0, true, false);
  frame.MakePicture("BatteryImage");
  // A link the settings give no address for leads nowhere: it shows dimmed and takes no clicks.
  frame.SetEnabled(button_names::kFrameCommands[static_cast<std::size_t>(FrameCommand::Www)],
                   !settings_.Www.empty());
  frame.SetEnabled(button_names::kFrameCommands[static_cast<std::size_t>(FrameCommand::Help)],
                   !settings_.Help.empty());
  // The language button is drawn as a drop-down: its text stands clear of the rounded edge and of
  // the arrow at its right end.
  CaptionStyle language{.align = kAlignLeft, .fontSize = 8, .color = kWhite};
  if (const TSkinButton* button = frame.FindButton("Language")) {
    language.textRect = button->Bounds();
    language.textRect.Left += 6;
    language.textRect.Right -= 24;
  }
  frame.SetCaptionStyle("Language", u"", language);
  frame.SetCaptionStyle("Version", u"",
                        {.align = kAlignLeft, .fontSize = 6, .color = kWhite, .disable = true});
  for (const std::string_view tab : button_names::kPageTabs)
    frame.SetCaptionStyle(tab, u"", {.align = kAlignCenter, .fontSize = 10, .color = kWhite});
}

void MainWindow::FreeSkins() {
  // Each skin before its host: the skin stops its timer through the host.
  frame_.skin.reset();
  frame_.host.reset();
  for (SkinSlot& page : pages_) {
    page.skin.reset();
    page.host.reset();
  }
}

void MainWindow::ResetSkinStates() {
  for (TSkin* skin : AllSkins()) {
    if (skin != nullptr) skin->ReleaseMouse();
  }
}

void MainWindow::ShowPage(int index) {
  if (FrameSkin() == nullptr || index < 0 || index >= kPageCount || PageSkin(index) == nullptr) return;
  FrameSkin()->SetChecked(button_names::kPageTabs[static_cast<std::size_t>(index)], true);
  PageSkin(index)->BringImageToFront();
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
      table_.LoadProfiles(-1);
      RefreshPages();
      SelectProfile(static_cast<int>(table_.EditedIndex()));
      ShowPage(ButtonPage);
      setVisible(show);
    }
    if (show) BringToFront();
  }
  ResetSkinStates();
}

void MainWindow::BringToFront() {
  if (isMinimized()) showNormal();
  raise();
  // Under a desktop the window manager hands the focus over; under a bare X server this sets it
  // directly. Either way the window becomes the active one, which the skins need to react.
  activateWindow();
}

void MainWindow::RefreshPages() {
  dpiPage_.RefreshDpiValues();
  advPage_.ShowReportRate();
  dpiPage_.RefreshDpiLevels();
  battery_.ShowBattery();
  advPage_.RefreshAdvPage();
  dpiPage_.RefreshLighting();
  buttonPage_.RefreshButtonCaptions(-1);
}

void MainWindow::FrameSkinEvent(TSkin& skin, TSkinButton& button) {
  if (HandleCommonCommand(skin, button)) return;
  if (const int tab = IndexOfName(button.Name, button_names::kPageTabs); tab >= 0) {
    ShowPage(tab);
    return;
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

void MainWindow::HomePageEvent(TSkin& skin, TSkinButton& button) {
  HandleCommonCommand(skin, button);
}

void MainWindow::PageEvent(TSkin& skin, TSkinButton& button) {
  // The Button, ADV and DPI pages handle their own names after the common commands.
  if (HandleCommonCommand(skin, button)) return;
  if (&skin == PageSkin(ButtonPage))
    buttonPage_.HandleEvent(skin, button);
  else if (&skin == PageSkin(AdvPage))
    advPage_.HandleEvent(skin, button);
  else if (&skin == PageSkin(DpiPage))
    dpiPage_.HandleEvent(skin, button);
}

std::optional<Rgb> MainWindow::ChooseDpiColor(Rgb initial) {
  return ChooseColor(this, initial);
}

void MainWindow::OpenSettingUrl(const std::string& value) {
  if (value.empty()) return;
  // Only web addresses: the settings file must not be able to start programs or open files.
  const QUrl url(QString::fromStdString(value), QUrl::StrictMode);
  if (!url.isValid() || (url.scheme() != "http" && url.scheme() != "https")) return;
  QDesktopServices::openUrl(url);
}

}  // namespace korvane
