#include "skin/window_button_names.h"

namespace korvane {
namespace {

using namespace button_names;
using enum NameNeed;

constexpr std::span<const std::string_view> Part(std::span<const std::string_view> names, std::size_t first,
                                                 std::size_t count) {
  return names.subspan(first, count);
}

constexpr auto kFrameWindowCommands =
    NamesOf(kFrameCommandTable, {FrameCommand::Minimize, FrameCommand::Exit});
constexpr auto kFrameLinks =
    NamesOf(kFrameCommandTable, {FrameCommand::Www, FrameCommand::Help, FrameCommand::Create});
constexpr auto kFrameEdit = NamesOf(kFrameCommandTable, {FrameCommand::Edit});
constexpr auto kFrameControls = NamesOf(
    kFrameCommandTable,
    {FrameCommand::Language, FrameCommand::PagePosition, FrameCommand::Battery, FrameCommand::BatteryImage});
constexpr auto kMessageOk = NamesOf(kMessageBoxButtonTable, {MessageBoxButton::Ok1, MessageBoxButton::Ok});
constexpr auto kMessageCancel =
    NamesOf(kMessageBoxButtonTable, {MessageBoxButton::Cancel, MessageBoxButton::Exit});

constexpr NameGroup kFrame[] = {
    {kPageTabs, Required},           {kProfileButtons, Required},
    {kProfileBarCommands, Required}, {kFrameWindowCommands, Required},
    {kFrameLinks, Optional},         {kFrameEdit, Optional},
    {kFrameControls, Required},      {kProfileNameLabels, Optional},
    {kVersionCaption, Optional},
};

// The Home page only passes its events to the common commands.
constexpr NameGroup kHomePage[] = {
    {kProfileButtons, Optional},
    {kProfileBarCommands, Optional},
};

constexpr NameGroup kButtonPage[] = {
    {kProfileButtons, Required}, {kProfileBarCommands, Required}, {kProfileNameLabels, Optional},
    {kButtonEntries, Required},  {kButtonCompanions, Required},   {kButtonPageControls, Required},
};

constexpr NameGroup kAdvPage[] = {
    {kProfileButtons, Required}, {kProfileBarCommands, Required}, {kProfileNameLabels, Optional},
    {kReportRates, Required},    {kAdvPageControls, Required},    {kAdvPageCaptions, Required},
};

// The DPI page gets no profile bar; common buttons it has still act.
constexpr NameGroup kDpiPage[] = {
    {kDpiModes, Required},           {kDpiChecks, Required},
    {kDpiSpins, Required},           {kDpiColors, Required},
    {kDpiPageControls, Required},    {kLightingModes, Required},
    {kLightLevels, Required},        {kBreathSpeeds, Required},
    {kDpiPageCaptions, Required},    {kDpiColorModeCaptions, Required},
    {kDpiLevelSixCaption, Optional}, {kProfileButtons, Optional},
    {kProfileBarCommands, Optional},
};

constexpr NameGroup kMessage[] = {
    {kMessageBoxCaptions, Required},
    {kMessageOk, AnyOf},
    {kMessageCancel, AnyOf},
};

constexpr NameGroup kMessageHint[] = {
    {Part(kMessageBoxCaptions, 0, 2), Required},
    {Part(kMessageBoxCaptions, 2, 1), Optional},
    {kMessageOk, AnyOf},
    {kMessageCancel, Optional},
};

constexpr NameGroup kComboDialog[] = {
    {kDialogTitle, Required},    {kDialogOkButtons, AnyOf},     {kDialogCancelButtons, AnyOf},
    {kComboModifiers, Required}, {kComboKeyElements, Required}, {kSingleKeyCaption, Optional},
};

constexpr NameGroup kFireKeyDialog[] = {
    {kDialogTitle, Required},     {kDialogOkButtons, AnyOf}, {kDialogCancelButtons, AnyOf},
    {kFireKeyElements, Required}, {kSpeedElement, Optional}, {kRepeatCaptions, Optional},
};

constexpr NameGroup kMacroManagerDialog[] = {
    {kDialogTitle, Required},          {kDialogOkButtons, AnyOf},      {kDialogCancelButtons, AnyOf},
    {kMacroManagerElements, Required}, {kLoopTimesSwitch, Optional},   {Part(kRepeatModes, 1, 1), Optional},
    {kMacroListCaptions, Optional},    {kEventCountCaption, Optional},
};

constexpr NameGroup kSelectMacroDialog[] = {
    {kDialogTitle, Required},
    {kDialogOkButtons, AnyOf},
    {kDialogCancelButtons, AnyOf},
    {kMacroChoice, Required},
    {kRepeatModes, Required},
    {Part(kMacroManagerElements, 4, 1), Optional},
    {Part(kMacroListCaptions, 0, 1), Optional},
};

constexpr WindowSkin kWindowSkins[] = {
    {kFrameSkinFile, "main window frame", kFrame},
    {kHomePageSkinFile, "Home page", kHomePage},
    {kButtonPageSkinFile, "Button page", kButtonPage},
    {kAdvPageSkinFile, "ADV page", kAdvPage},
    {kDpiPageSkinFile, "DPI page", kDpiPage},
    {"skin_message.ini", "message box (OK and Cancel)", kMessage},
    {"skin_message_hint.ini", "message box (OK)", kMessageHint},
    {"skin_combo.ini", "combo key dialog", kComboDialog},
    {"skin_fire_button.ini", "mouse fire key dialog", kFireKeyDialog},
    {"skin_keyboard.ini", "keyboard fire key dialog", kFireKeyDialog},
    {"skin_select_macro.ini", "macro selection dialog", kSelectMacroDialog},
    {"skin_macro_manager.ini", "macro manager", kMacroManagerDialog},
};

}  // namespace

std::span<const WindowSkin> WindowSkins() {
  return kWindowSkins;
}

}  // namespace korvane
