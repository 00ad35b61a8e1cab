/*
 * Builds the constant tables that say, for each skin file, which names its window looks up and how
 * much the window depends on them. Groups of names come from the header's lists, are gathered into
 * one NameGroup array per window, and those arrays are tied to their files in kWindowSkins, which
 * WindowSkins hands out. Groups and skins hold spans, not copies, so the arrays behind them stand
 * at namespace scope, ahead of their users.
 */
#include "skin/window_button_names.h"

namespace korvane {
namespace {

using namespace button_names;
using enum NameNeed;

// The range first + count must stay within names, since subspan does not cut it short. The result
// views the same array, which has to outlive it.
constexpr std::span<const std::string_view> Part(std::span<const std::string_view> names, std::size_t first,
                                                 std::size_t count) {
  return names.subspan(first, count);
}

// A group of one name.
constexpr std::span<const std::string_view> One(const std::string_view& name) {
  // The span points at the caller's own string_view, so name must be a constant with static
  // storage, such as kVersionCaption. A constexpr table cannot keep a pointer to a temporary.
  return {&name, 1};
}

// The 17 frame commands are split by need: two here, three links, one edit and four controls
// below, and the other seven reach kFrame through kProfileBarCommands. A command added to the
// table is listed for the frame only once it is also put into a group.
constexpr auto kFrameWindowCommands =
    NamesOf(kFrameCommandTable, {FrameCommand::Minimize, FrameCommand::Exit});
constexpr auto kFrameLinks =
    NamesOf(kFrameCommandTable, {FrameCommand::Www, FrameCommand::Help, FrameCommand::Create});
constexpr auto kFrameEdit = NamesOf(kFrameCommandTable, {FrameCommand::Edit});
constexpr auto kFrameControls = NamesOf(
    kFrameCommandTable,
    {FrameCommand::Language, FrameCommand::PagePosition, FrameCommand::Battery, FrameCommand::BatteryImage});
// Kept apart from the Cancel names because one AnyOf group over all four would be met by a box
// that has OK but no Cancel.
constexpr auto kMessageOk = NamesOf(kMessageBoxButtonTable, {MessageBoxButton::Ok1, MessageBoxButton::Ok});
constexpr auto kMessageCancel =
    NamesOf(kMessageBoxButtonTable, {MessageBoxButton::Cancel, MessageBoxButton::Exit});

constexpr NameGroup kFrame[] = {
    {kPageTabs, Required},
    {kProfileButtons, Required},
    {kProfileBarCommands, Required},
    {kFrameWindowCommands, Required},
    {kFrameLinks, Optional},
    {kFrameEdit, Optional},
    {kFrameControls, Required},
    {kProfileNameLabels, Optional},
    {One(kVersionCaption), Optional},
};

// The Home page: the programs the mouse follows; common buttons it has still act.
constexpr NameGroup kHomePage[] = {
    {kBindingRows, Required},      {kBindingProfiles, Required}, {kHomeCommands, Required},
    {kHomePageCaptions, Required}, {kProfileButtons, Optional},  {kProfileBarCommands, Optional},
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
    {kDpiModes, Required},
    {kDpiChecks, Required},
    {kDpiSpins, Required},
    {kDpiColors, Required},
    {kDpiPageControls, Required},
    {kLightingModes, Required},
    {kLightLevels, Required},
    {kBreathSpeeds, Required},
    {kDpiPageCaptions, Required},
    {kDpiColorModeCaptions, Required},
    {One(kDpiLevelSixCaption), Optional},
    {kProfileButtons, Optional},
    {kProfileBarCommands, Optional},
};

constexpr NameGroup kMessage[] = {
    {kMessageBoxCaptions, Required},
    {kMessageOk, AnyOf},
    {kMessageCancel, AnyOf},
};

// The caption list holds title, message and second line in that order, so the first two are
// Required and the third may be absent. Reordering that list in the header would change which
// caption is optional.
constexpr NameGroup kMessageHint[] = {
    {Part(kMessageBoxCaptions, 0, 2), Required},
    {Part(kMessageBoxCaptions, 2, 1), Optional},
    {kMessageOk, AnyOf},
    {kMessageCancel, Optional},
};

constexpr NameGroup kComboDialog[] = {
    {One(kTitleCaption), Required}, {kDialogOkButtons, AnyOf},     {kDialogCancelButtons, AnyOf},
    {kComboModifiers, Required},    {kComboKeyElements, Required}, {One(kSingleKeyCaption), Optional},
};

// Serves both the mouse and the keyboard fire skin, so a name made Required here is demanded of
// both files.
constexpr NameGroup kFireKeyDialog[] = {
    {One(kTitleCaption), Required}, {kDialogOkButtons, AnyOf},   {kDialogCancelButtons, AnyOf},
    {kFireKeyElements, Required},   {One(kFireSpeed), Optional}, {kRepeatCaptions, Optional},
};

// The delay switch is Required here as part of kMacroManagerElements but Optional in the selection
// dialog; kRepeatUntilPressed is the other way round.
constexpr NameGroup kMacroManagerDialog[] = {
    {One(kTitleCaption), Required},    {kDialogOkButtons, AnyOf},
    {kDialogCancelButtons, AnyOf},     {kMacroManagerElements, Required},
    {One(kLoopTimesSwitch), Optional}, {One(kRepeatUntilPressed), Optional},
    {kMacroListCaptions, Optional},    {One(kEventCountCaption), Optional},
};

constexpr NameGroup kSelectMacroDialog[] = {
    {One(kTitleCaption), Required},       {kDialogOkButtons, AnyOf}, {kDialogCancelButtons, AnyOf},
    {One(kMacroChoice), Required},        {kRepeatModes, Required},  {One(kDelaySwitch), Optional},
    {One(kMacroSelectCaption), Optional},
};

constexpr WindowSkin kWindowSkins[] = {
    {kFrameSkinFile, "main window frame", kFrame},
    {kHomePageSkinFile, "Home page", kHomePage},
    {kButtonPageSkinFile, "Button page", kButtonPage},
    {kAdvPageSkinFile, "ADV page", kAdvPage},
    {kDpiPageSkinFile, "DPI page", kDpiPage},
    {kMessageSkinFile, "message box (OK and Cancel)", kMessage},
    {kMessageHintSkinFile, "message box (OK)", kMessageHint},
    {kComboSkinFile, "combo key dialog", kComboDialog},
    {kMouseFireSkinFile, "mouse fire key dialog", kFireKeyDialog},
    {kKeyboardFireSkinFile, "keyboard fire key dialog", kFireKeyDialog},
    {kSelectMacroSkinFile, "macro selection dialog", kSelectMacroDialog},
    {kMacroManagerSkinFile, "macro manager", kMacroManagerDialog},
};

}  // namespace

std::span<const WindowSkin> WindowSkins() {
  // The table is built while compiling, so the span stays valid for the whole run, even for
  // initializers of other globals.
  return kWindowSkins;
}

}  // namespace korvane
