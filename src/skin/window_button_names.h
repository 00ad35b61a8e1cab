#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

#include "skin/index_of_name.h"

namespace korvane {

// The button names the skinned windows look up in their skin files, in the orders the windows
// dispatch on (the position in a list is the case number IndexOfName gives). The windows and
// "korvane-cli skin check" share these lists.
namespace button_names {

// A button name and the command a window carries out for it. A window's table lists command i at
// position i, so the position IndexOfName gives for a name is its command; CommandNames checks
// that while compiling, so a reordered table cannot remap a button.
template <typename Command>
struct NamedCommand {
  Command command;
  std::string_view name;
};

template <typename Command, std::size_t N>
constexpr std::array<std::string_view, N> CommandNames(const std::array<NamedCommand<Command>, N>& table) {
  std::array<std::string_view, N> names{};
  for (std::size_t i = 0; i < N; ++i) {
    if (static_cast<std::size_t>(table[i].command) != i) throw "a command stands at another position";
    names[i] = table[i].name;
  }
  return names;
}

// The names of some commands of a table, in the order given (the groups "skin check" looks up).
template <typename Command, std::size_t N, std::size_t M>
constexpr std::array<std::string_view, M> NamesOf(const std::array<NamedCommand<Command>, N>& table,
                                                  const Command (&commands)[M]) {
  std::array<std::string_view, M> names{};
  for (std::size_t i = 0; i < M; ++i) names[i] = table[static_cast<std::size_t>(commands[i])].name;
  return names;
}

// The command of a button name; nothing for a name the table does not hold.
template <typename Command, std::size_t N>
std::optional<Command> CommandOf(std::string_view name, const std::array<std::string_view, N>& names) {
  const int index = IndexOfName(name, names);
  if (index < 0) return std::nullopt;
  return static_cast<Command>(index);
}

// The main window's skin files: the frame and its pages.
inline constexpr std::string_view kFrameSkinFile = "skin_config.ini";
inline constexpr std::string_view kHomePageSkinFile = "skin_home_control.ini";
inline constexpr std::string_view kButtonPageSkinFile = "skin_button_control.ini";
inline constexpr std::string_view kAdvPageSkinFile = "skin_adv_control.ini";
inline constexpr std::string_view kDpiPageSkinFile = "skin_dpi_control.ini";

// Frame of the main window (skin_config.ini): the tab of each page, in the order of the tabs.
inline constexpr std::string_view kHomePageTab = "Home Page";
inline constexpr std::string_view kButtonPageTab = "Button Page";
inline constexpr std::string_view kAdvPageTab = "ADV Page";
inline constexpr std::string_view kDpiPageTab = "DPI Page";
inline constexpr std::array<std::string_view, 4> kPageTabs = {kHomePageTab, kButtonPageTab, kAdvPageTab,
                                                              kDpiPageTab};
enum class FrameCommand {
  Minimize,
  Exit,
  Ok,
  Apply,
  Cancel,
  Www,
  Help,
  Create,
  Load,
  Save,
  Edit,
  Reset,
  ResetAll,
  Language,
  PagePosition,
  Battery,
  BatteryImage,
};
inline constexpr std::array<NamedCommand<FrameCommand>, 17> kFrameCommandTable = {{
    {FrameCommand::Minimize, "BUTTON_MIN"},
    {FrameCommand::Exit, "BUTTON_EXIT"},
    {FrameCommand::Ok, "BUTTON_OK"},
    {FrameCommand::Apply, "BUTTON_APPLY"},
    {FrameCommand::Cancel, "BUTTON_CANCEL"},
    {FrameCommand::Www, "WWW"},
    {FrameCommand::Help, "Help"},
    {FrameCommand::Create, "Create"},
    {FrameCommand::Load, "Load"},
    {FrameCommand::Save, "Save"},
    {FrameCommand::Edit, "Edit"},
    {FrameCommand::Reset, "Reset"},
    {FrameCommand::ResetAll, "Reset All"},
    {FrameCommand::Language, "Language"},
    {FrameCommand::PagePosition, "Page position"},
    {FrameCommand::Battery, "Battery"},
    {FrameCommand::BatteryImage, "BatteryImage"},
}};
inline constexpr auto kFrameCommands = CommandNames(kFrameCommandTable);
inline constexpr std::array<std::string_view, 1> kVersionCaption = {"Version"};

// Profile bar of the frame, the Button page and the ADV page.
inline constexpr std::array<std::string_view, 5> kProfileButtons = {"Profile1", "Profile2", "Profile3",
                                                                    "Profile4", "Profile5"};
inline constexpr std::array<std::string_view, 5> kProfileNameLabels = {
    "Profile 1 name", "Profile 2 name", "Profile 3 name", "Profile 4 name", "Profile 5 name"};
inline constexpr std::array<std::string_view, 7> kProfileBarCommands = {
    "BUTTON_OK", "BUTTON_CANCEL", "BUTTON_APPLY", "Save", "Load", "Reset", "Reset All"};

// DPI page (skin_dpi_control.ini); entry j of each list belongs to DPI level j.
inline constexpr std::array<std::string_view, 6> kDpiModes = {"Mode1", "Mode2", "Mode3",
                                                              "Mode4", "Mode5", "Mode6"};
inline constexpr std::array<std::string_view, 6> kDpiChecks = {"DPICheck1", "DPICheck2", "DPICheck3",
                                                               "DPICheck4", "DPICheck5", "DPICheck6"};
inline constexpr std::array<std::string_view, 6> kDpiSpins = {"DPI1", "DPI2", "DPI3", "DPI4", "DPI5", "DPI6"};
inline constexpr std::array<std::string_view, 6> kDpiColors = {"DPIColor1", "DPIColor2", "DPIColor3",
                                                               "DPIColor4", "DPIColor5", "DPIColor6"};
inline constexpr std::array<std::string_view, 2> kLightingModes = {"Standard Mode", "Breath Mode"};
inline constexpr std::array<std::string_view, 4> kLightLevels = {"LightLv0", "LightLv1", "LightLv2",
                                                                 "LightLv3"};
inline constexpr std::array<std::string_view, 4> kBreathSpeeds = {"BreathSpeed0", "BreathSpeed1",
                                                                  "BreathSpeed2", "BreathSpeed3"};
inline constexpr std::array<std::string_view, 5> kDpiColorModeCaptions = {
    "DPIColorMode1", "DPIColorMode2", "DPIColorMode3", "DPIColorMode4", "DPIColorMode5"};
// Over the sixth swatch: named only while it shows the sixth level's colour.
inline constexpr std::array<std::string_view, 1> kDpiLevelSixCaption = {"DPIColorMode6"};
inline constexpr std::array<std::string_view, 4> kDpiPageControls = {"BreathLightFunc", "BreathLightColor",
                                                                     "Light", "Breath Speed"};
inline constexpr std::array<std::string_view, 5> kDpiPageCaptions = {
    "DPIModeCaption", "BreathLighFuncCaption", "DPIColorCaption", "BrightnessCaption", "BreathingCaption"};

// Button page (skin_button_control.ini); entry n shows the mouse button of slot n.
inline constexpr std::array<std::string_view, 13> kButtonEntries = {"Btn1",  "Btn2",  "Btn3", "Btn4", "Btn5",
                                                                    "Btn6",  "Btn7",  "Btn8", "Btn9", "Btn10",
                                                                    "Btn11", "Btn12", "Btn13"};
inline constexpr std::array<std::string_view, 13> kButtonCompanions = {
    "BtnExt1", "BtnExt2", "BtnExt3",  "BtnExt4",  "BtnExt5",  "BtnExt6", "BtnExt7",
    "BtnExt8", "BtnExt9", "BtnExt10", "BtnExt11", "BtnExt12", "BtnExt13"};
inline constexpr std::array<std::string_view, 3> kButtonPageControls = {"MouseImage", "Macro Edit",
                                                                        "BreathLightColor"};

// ADV page (skin_adv_control.ini).
inline constexpr std::array<std::string_view, 4> kReportRates = {"125Hz", "250Hz", "500Hz", "1000Hz"};
inline constexpr std::array<std::string_view, 13> kAdvPageControls = {"Enhance pointer precision",
                                                                      "Spin Pointer Speed",
                                                                      "Slider Pointer Speed",
                                                                      "Spin Double Click Speed",
                                                                      "Slider Double Click Speed",
                                                                      "Spin scroll speed",
                                                                      "Scroll speed",
                                                                      "Radio scrollspeed_ON_OFF",
                                                                      "Radio one page",
                                                                      "Slider Pointer Visibility",
                                                                      "Display Pointer Trails",
                                                                      "Scroll Speed Up",
                                                                      "Scroll Speed Down"};
inline constexpr std::array<std::string_view, 13> kAdvPageCaptions = {"ReportRateCaption",
                                                                      "Lower Power",
                                                                      "Moderate Power",
                                                                      "High Power",
                                                                      "EnhancePointCaption",
                                                                      "PointSpeedCaption",
                                                                      "DoubleClickSpeedCaption",
                                                                      "ScrollSpeedCaption",
                                                                      "RadioOnePageCaption",
                                                                      "PointVisibilityCaption",
                                                                      "DisplayPointTrailsCaption",
                                                                      "ResetCaption",
                                                                      "ResetCaption1"};

// Message box (skin_message.ini, skin_message_hint.ini): 0 and 1 close with OK, 2 and 3 with Cancel.
enum class MessageBoxButton { Ok1, Ok, Cancel, Exit };
inline constexpr std::array<NamedCommand<MessageBoxButton>, 4> kMessageBoxButtonTable = {{
    {MessageBoxButton::Ok1, "BUTTON_OK1"},
    {MessageBoxButton::Ok, "BUTTON_OK"},
    {MessageBoxButton::Cancel, "BUTTON_CANCEL"},
    {MessageBoxButton::Exit, "BUTTON_EXIT"},
}};
inline constexpr auto kMessageBoxButtons = CommandNames(kMessageBoxButtonTable);
inline constexpr std::array<std::string_view, 3> kMessageBoxCaptions = {"Caption Title", "Caption Message",
                                                                        "Caption Message1"};

// Button function dialog and macro manager (skin_combo.ini, skin_fire_button.ini,
// skin_keyboard.ini, skin_macro_manager.ini, skin_select_macro.ini).
inline constexpr std::array<std::string_view, 2> kDialogOkButtons = {"OK", "BUTTON_OK"};
inline constexpr std::array<std::string_view, 4> kDialogCancelButtons = {"Cancel", "BUTTON_CANCEL", "Exit",
                                                                         "BUTTON_EXIT"};
inline constexpr std::array<std::string_view, 1> kDialogTitle = {"Caption Title"};
inline constexpr std::array<std::string_view, 4> kComboModifiers = {"Ctrl", "Shift", "Alt", "Win+"};
inline constexpr std::array<std::string_view, 2> kComboKeyElements = {"None", "Single Key"};
inline constexpr std::array<std::string_view, 2> kFireKeyElements = {"btn", "times"};
inline constexpr std::array<std::string_view, 1> kSpeedElement = {"speed"};
inline constexpr std::array<std::string_view, 7> kMacroManagerElements = {
    "BUTTON_New",          "BUTTON_Delete",       "BUTTON_List_MacroName",
    "BUTTON_Start_Record", "BUTTON_Delay_ON_OFF", "BUTTON_List_key_sequence",
    "Edit_Times"};
inline constexpr std::array<std::string_view, 1> kLoopTimesSwitch = {"BUTTON_LoopTimes_ON_OFF"};
inline constexpr std::array<std::string_view, 1> kMacroChoice = {"Macro"};
inline constexpr std::array<std::string_view, 3> kRepeatModes = {"repeat1", "repeat2", "repeat3"};
inline constexpr std::array<std::string_view, 1> kSingleKeyCaption = {"Caption Single Key"};
inline constexpr std::array<std::string_view, 2> kMacroListCaptions = {"Caption Macro Select",
                                                                       "Caption Key Sequence"};
// The macro manager's "n / 40" beside the event list: its rows and the most a recording reaches.
inline constexpr std::array<std::string_view, 1> kEventCountCaption = {"Caption Event Count"};
inline constexpr std::array<std::string_view, 3> kRepeatCaptions = {"Btn Caption", "Repeat Caption",
                                                                    "Repeat Hint Caption"};

}  // namespace button_names

// How a window depends on a group of names.
enum class NameNeed {
  Required,  // every name must be defined: the window's function depends on it
  AnyOf,     // at least one of the names must be defined (alternative names of one button)
  Optional,  // looked up, but the window works without it
};

struct NameGroup {
  std::span<const std::string_view> names;
  NameNeed need;
};

// One skin file of a window and the names that window looks up in it.
struct WindowSkin {
  std::string_view skinFile;
  std::string_view windowName;
  std::span<const NameGroup> groups;
};

// Every skin file the windows load, in the order the program builds them.
std::span<const WindowSkin> WindowSkins();

}  // namespace korvane
