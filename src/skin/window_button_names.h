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

// Each name a window looks up has one constant here, and every list below is made of them, so a
// misspelt constant does not compile and a wrong name fails "korvane-cli skin check".

// The skin files of the windows: the main window's frame and its pages, the message boxes and the
// variants of the button function dialog.
inline constexpr std::string_view kFrameSkinFile = "skin_config.ini";
inline constexpr std::string_view kHomePageSkinFile = "skin_home_control.ini";
inline constexpr std::string_view kButtonPageSkinFile = "skin_button_control.ini";
inline constexpr std::string_view kAdvPageSkinFile = "skin_adv_control.ini";
inline constexpr std::string_view kDpiPageSkinFile = "skin_dpi_control.ini";
inline constexpr std::string_view kMessageSkinFile = "skin_message.ini";
inline constexpr std::string_view kMessageHintSkinFile = "skin_message_hint.ini";
inline constexpr std::string_view kComboSkinFile = "skin_combo.ini";
inline constexpr std::string_view kMouseFireSkinFile = "skin_fire_button.ini";
inline constexpr std::string_view kKeyboardFireSkinFile = "skin_keyboard.ini";
inline constexpr std::string_view kSelectMacroSkinFile = "skin_select_macro.ini";
inline constexpr std::string_view kMacroManagerSkinFile = "skin_macro_manager.ini";

// Buttons several windows share.
inline constexpr std::string_view kOkButton = "BUTTON_OK";
inline constexpr std::string_view kCancelButton = "BUTTON_CANCEL";
inline constexpr std::string_view kApplyButton = "BUTTON_APPLY";
inline constexpr std::string_view kExitButton = "BUTTON_EXIT";
inline constexpr std::string_view kSaveButton = "Save";
inline constexpr std::string_view kLoadButton = "Load";
inline constexpr std::string_view kResetButton = "Reset";
inline constexpr std::string_view kResetAllButton = "Reset All";
inline constexpr std::string_view kTitleCaption = "Caption Title";
// The light's colour swatch of the Button page and of the DPI page.
inline constexpr std::string_view kLightSwatch = "BreathLightColor";

// Frame of the main window (skin_config.ini): the tab of each page, in the order of the tabs.
inline constexpr std::string_view kHomePageTab = "Home Page";
inline constexpr std::string_view kButtonPageTab = "Button Page";
inline constexpr std::string_view kAdvPageTab = "ADV Page";
inline constexpr std::string_view kDpiPageTab = "DPI Page";
inline constexpr std::array<std::string_view, 4> kPageTabs = {kHomePageTab, kButtonPageTab, kAdvPageTab,
                                                              kDpiPageTab};
inline constexpr std::string_view kLanguageButton = "Language";
inline constexpr std::string_view kPagePosition = "Page position";
inline constexpr std::string_view kBatteryLevel = "Battery";
inline constexpr std::string_view kBatteryImage = "BatteryImage";
inline constexpr std::string_view kVersionCaption = "Version";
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
    {FrameCommand::Exit, kExitButton},
    {FrameCommand::Ok, kOkButton},
    {FrameCommand::Apply, kApplyButton},
    {FrameCommand::Cancel, kCancelButton},
    {FrameCommand::Www, "WWW"},
    {FrameCommand::Help, "Help"},
    {FrameCommand::Create, "Create"},
    {FrameCommand::Load, kLoadButton},
    {FrameCommand::Save, kSaveButton},
    {FrameCommand::Edit, "Edit"},
    {FrameCommand::Reset, kResetButton},
    {FrameCommand::ResetAll, kResetAllButton},
    {FrameCommand::Language, kLanguageButton},
    {FrameCommand::PagePosition, kPagePosition},
    {FrameCommand::Battery, kBatteryLevel},
    {FrameCommand::BatteryImage, kBatteryImage},
}};
inline constexpr auto kFrameCommands = CommandNames(kFrameCommandTable);

// Profile bar of the frame, the Button page and the ADV page.
inline constexpr std::array<std::string_view, 5> kProfileButtons = {"Profile1", "Profile2", "Profile3",
                                                                    "Profile4", "Profile5"};
inline constexpr std::array<std::string_view, 5> kProfileNameLabels = {
    "Profile 1 name", "Profile 2 name", "Profile 3 name", "Profile 4 name", "Profile 5 name"};
inline constexpr std::array<std::string_view, 7> kProfileBarCommands = {
    kOkButton, kCancelButton, kApplyButton, kSaveButton, kLoadButton, kResetButton, kResetAllButton};

// Home page (skin_home_control.ini): the programs the mouse follows. Row j shows the binding
// (program, profile) that stands j after the first one shown.
inline constexpr std::array<std::string_view, 6> kBindingRows = {"Binding 1", "Binding 2", "Binding 3",
                                                                 "Binding 4", "Binding 5", "Binding 6"};
inline constexpr std::array<std::string_view, 6> kBindingProfiles = {
    "Binding 1 profile", "Binding 2 profile", "Binding 3 profile",
    "Binding 4 profile", "Binding 5 profile", "Binding 6 profile"};
enum class HomeCommand { Follow, Add, Remove, Up, Down };
inline constexpr std::array<NamedCommand<HomeCommand>, 5> kHomeCommandTable = {{
    {HomeCommand::Follow, "Follow Program"},
    {HomeCommand::Add, "Add Binding"},
    {HomeCommand::Remove, "Remove Binding"},
    {HomeCommand::Up, "Bindings Up"},
    {HomeCommand::Down, "Bindings Down"},
}};
inline constexpr auto kHomeCommands = CommandNames(kHomeCommandTable);
inline constexpr std::string_view kFollowCaption = "FollowCaption";
inline constexpr std::string_view kFollowNote = "FollowNote";
inline constexpr std::string_view kProgramHeader = "ProgramHeader";
inline constexpr std::string_view kProfileHeader = "ProfileHeader";
inline constexpr std::string_view kEverythingElse = "EverythingElse";
inline constexpr std::string_view kEverythingElseProfile = "EverythingElse profile";
inline constexpr std::array<std::string_view, 6> kHomePageCaptions = {
    kFollowCaption, kFollowNote, kProgramHeader, kProfileHeader, kEverythingElse, kEverythingElseProfile};

// DPI page (skin_dpi_control.ini); entry j of each list belongs to DPI level j.
inline constexpr std::array<std::string_view, 6> kDpiModes = {"Mode1", "Mode2", "Mode3",
                                                              "Mode4", "Mode5", "Mode6"};
inline constexpr std::array<std::string_view, 6> kDpiChecks = {"DPICheck1", "DPICheck2", "DPICheck3",
                                                               "DPICheck4", "DPICheck5", "DPICheck6"};
inline constexpr std::array<std::string_view, 6> kDpiSpins = {"DPI1", "DPI2", "DPI3", "DPI4", "DPI5", "DPI6"};
inline constexpr std::array<std::string_view, 6> kDpiColors = {"DPIColor1", "DPIColor2", "DPIColor3",
                                                               "DPIColor4", "DPIColor5", "DPIColor6"};
inline constexpr std::string_view kStandardMode = "Standard Mode";
inline constexpr std::string_view kBreathMode = "Breath Mode";
inline constexpr std::array<std::string_view, 2> kLightingModes = {kStandardMode, kBreathMode};
inline constexpr std::array<std::string_view, 4> kLightLevels = {"LightLv0", "LightLv1", "LightLv2",
                                                                 "LightLv3"};
inline constexpr std::array<std::string_view, 4> kBreathSpeeds = {"BreathSpeed0", "BreathSpeed1",
                                                                  "BreathSpeed2", "BreathSpeed3"};
inline constexpr std::array<std::string_view, 5> kDpiColorModeCaptions = {
    "DPIColorMode1", "DPIColorMode2", "DPIColorMode3", "DPIColorMode4", "DPIColorMode5"};
// Over the sixth swatch: named only while it shows the sixth level's colour.
inline constexpr std::string_view kDpiLevelSixCaption = "DPIColorMode6";
inline constexpr std::string_view kDpiIndicatorSwitch = "BreathLightFunc";
inline constexpr std::string_view kBrightnessSlider = "Light";
inline constexpr std::string_view kBreathingSlider = "Breath Speed";
inline constexpr std::array<std::string_view, 4> kDpiPageControls = {kDpiIndicatorSwitch, kLightSwatch,
                                                                     kBrightnessSlider, kBreathingSlider};
inline constexpr std::string_view kDpiModeCaption = "DPIModeCaption";
inline constexpr std::string_view kDpiIndicatorCaption = "BreathLighFuncCaption";
inline constexpr std::string_view kDpiColorCaption = "DPIColorCaption";
inline constexpr std::string_view kBrightnessCaption = "BrightnessCaption";
inline constexpr std::string_view kBreathingCaption = "BreathingCaption";
inline constexpr std::array<std::string_view, 5> kDpiPageCaptions = {
    kDpiModeCaption, kDpiIndicatorCaption, kDpiColorCaption, kBrightnessCaption, kBreathingCaption};

// Button page (skin_button_control.ini); entry n shows the mouse button of slot n.
inline constexpr std::array<std::string_view, 13> kButtonEntries = {"Btn1",  "Btn2",  "Btn3", "Btn4", "Btn5",
                                                                    "Btn6",  "Btn7",  "Btn8", "Btn9", "Btn10",
                                                                    "Btn11", "Btn12", "Btn13"};
inline constexpr std::array<std::string_view, 13> kButtonCompanions = {
    "BtnExt1", "BtnExt2", "BtnExt3",  "BtnExt4",  "BtnExt5",  "BtnExt6", "BtnExt7",
    "BtnExt8", "BtnExt9", "BtnExt10", "BtnExt11", "BtnExt12", "BtnExt13"};
inline constexpr std::string_view kMouseImage = "MouseImage";
inline constexpr std::string_view kMacroEditButton = "Macro Edit";
inline constexpr std::array<std::string_view, 3> kButtonPageControls = {kMouseImage, kMacroEditButton,
                                                                        kLightSwatch};

// ADV page (skin_adv_control.ini).
inline constexpr std::array<std::string_view, 4> kReportRates = {"125Hz", "250Hz", "500Hz", "1000Hz"};
inline constexpr std::string_view kEnhancePrecisionCheck = "Enhance pointer precision";
inline constexpr std::string_view kPointerSpeedSpin = "Spin Pointer Speed";
inline constexpr std::string_view kPointerSpeedSlider = "Slider Pointer Speed";
inline constexpr std::string_view kDoubleClickSpin = "Spin Double Click Speed";
inline constexpr std::string_view kDoubleClickSlider = "Slider Double Click Speed";
inline constexpr std::string_view kWheelLinesSpin = "Spin scroll speed";
inline constexpr std::string_view kWheelLinesSlider = "Scroll speed";
inline constexpr std::string_view kWheelLinesRadio = "Radio scrollspeed_ON_OFF";
inline constexpr std::string_view kWheelPageRadio = "Radio one page";
inline constexpr std::string_view kTrailLengthSlider = "Slider Pointer Visibility";
inline constexpr std::string_view kTrailsCheck = "Display Pointer Trails";
inline constexpr std::string_view kWheelLinesUp = "Scroll Speed Up";
inline constexpr std::string_view kWheelLinesDown = "Scroll Speed Down";
inline constexpr std::array<std::string_view, 13> kAdvPageControls = {
    kEnhancePrecisionCheck, kPointerSpeedSpin, kPointerSpeedSlider, kDoubleClickSpin, kDoubleClickSlider,
    kWheelLinesSpin,        kWheelLinesSlider, kWheelLinesRadio,    kWheelPageRadio,  kTrailLengthSlider,
    kTrailsCheck,           kWheelLinesUp,     kWheelLinesDown};
inline constexpr std::string_view kReportRateCaption = "ReportRateCaption";
inline constexpr std::string_view kLowPowerCaption = "Lower Power";
inline constexpr std::string_view kModeratePowerCaption = "Moderate Power";
inline constexpr std::string_view kHighPowerCaption = "High Power";
inline constexpr std::string_view kEnhancePrecisionCaption = "EnhancePointCaption";
inline constexpr std::string_view kPointerSpeedCaption = "PointSpeedCaption";
inline constexpr std::string_view kDoubleClickCaption = "DoubleClickSpeedCaption";
inline constexpr std::string_view kWheelLinesCaption = "ScrollSpeedCaption";
inline constexpr std::string_view kWheelPageCaption = "RadioOnePageCaption";
inline constexpr std::string_view kTrailLengthCaption = "PointVisibilityCaption";
inline constexpr std::string_view kTrailsCaption = "DisplayPointTrailsCaption";
inline constexpr std::string_view kResetCaption = "ResetCaption";
inline constexpr std::string_view kResetHintCaption = "ResetCaption1";
inline constexpr std::array<std::string_view, 13> kAdvPageCaptions = {
    kReportRateCaption,       kLowPowerCaption,     kModeratePowerCaption, kHighPowerCaption,
    kEnhancePrecisionCaption, kPointerSpeedCaption, kDoubleClickCaption,   kWheelLinesCaption,
    kWheelPageCaption,        kTrailLengthCaption,  kTrailsCaption,        kResetCaption,
    kResetHintCaption};

// Message box (skin_message.ini, skin_message_hint.ini): 0 and 1 close with OK, 2 and 3 with Cancel.
enum class MessageBoxButton { Ok1, Ok, Cancel, Exit };
inline constexpr std::string_view kMessageOk1Button = "BUTTON_OK1";
inline constexpr std::array<NamedCommand<MessageBoxButton>, 4> kMessageBoxButtonTable = {{
    {MessageBoxButton::Ok1, kMessageOk1Button},
    {MessageBoxButton::Ok, kOkButton},
    {MessageBoxButton::Cancel, kCancelButton},
    {MessageBoxButton::Exit, kExitButton},
}};
inline constexpr auto kMessageBoxButtons = CommandNames(kMessageBoxButtonTable);
inline constexpr std::string_view kMessageCaption = "Caption Message";
inline constexpr std::string_view kMessageLineCaption = "Caption Message1";
inline constexpr std::array<std::string_view, 3> kMessageBoxCaptions = {kTitleCaption, kMessageCaption,
                                                                        kMessageLineCaption};

// Button function dialog and macro manager (skin_combo.ini, skin_fire_button.ini,
// skin_keyboard.ini, skin_macro_manager.ini, skin_select_macro.ini).
inline constexpr std::string_view kDialogOk = "OK";
inline constexpr std::string_view kDialogCancel = "Cancel";
inline constexpr std::string_view kDialogExit = "Exit";
inline constexpr std::array<std::string_view, 2> kDialogOkButtons = {kDialogOk, kOkButton};
inline constexpr std::array<std::string_view, 4> kDialogCancelButtons = {kDialogCancel, kCancelButton,
                                                                         kDialogExit, kExitButton};
inline constexpr std::array<std::string_view, 4> kComboModifiers = {"Ctrl", "Shift", "Alt", "Win+"};
inline constexpr std::string_view kComboNone = "None";
inline constexpr std::string_view kComboSingleKey = "Single Key";
inline constexpr std::array<std::string_view, 2> kComboKeyElements = {kComboNone, kComboSingleKey};
inline constexpr std::string_view kSingleKeyCaption = "Caption Single Key";
inline constexpr std::string_view kFireChoice = "btn";
inline constexpr std::string_view kFireTimes = "times";
inline constexpr std::array<std::string_view, 2> kFireKeyElements = {kFireChoice, kFireTimes};
inline constexpr std::string_view kFireSpeed = "speed";
inline constexpr std::string_view kFireChoiceCaption = "Btn Caption";
inline constexpr std::string_view kRepeatCaption = "Repeat Caption";
inline constexpr std::string_view kRepeatHintCaption = "Repeat Hint Caption";
inline constexpr std::array<std::string_view, 3> kRepeatCaptions = {kFireChoiceCaption, kRepeatCaption,
                                                                    kRepeatHintCaption};
inline constexpr std::string_view kNewMacroButton = "BUTTON_New";
inline constexpr std::string_view kDeleteMacroButton = "BUTTON_Delete";
inline constexpr std::string_view kMacroNameList = "BUTTON_List_MacroName";
inline constexpr std::string_view kRecordButton = "BUTTON_Start_Record";
inline constexpr std::string_view kDelaySwitch = "BUTTON_Delay_ON_OFF";
inline constexpr std::string_view kEventList = "BUTTON_List_key_sequence";
inline constexpr std::string_view kTimesField = "Edit_Times";
inline constexpr std::array<std::string_view, 7> kMacroManagerElements = {
    kNewMacroButton, kDeleteMacroButton, kMacroNameList, kRecordButton,
    kDelaySwitch,    kEventList,         kTimesField};
inline constexpr std::string_view kLoopTimesSwitch = "BUTTON_LoopTimes_ON_OFF";
inline constexpr std::string_view kMacroChoice = "Macro";
// The repeat modes in the order of the slot's RepeatMode1..3: a number of times, until the button
// is pressed again, while it is held.
inline constexpr std::string_view kRepeatTimes = "repeat1";
inline constexpr std::string_view kRepeatUntilPressed = "repeat2";
inline constexpr std::string_view kRepeatWhileHeld = "repeat3";
inline constexpr std::array<std::string_view, 3> kRepeatModes = {kRepeatTimes, kRepeatUntilPressed,
                                                                 kRepeatWhileHeld};
inline constexpr std::string_view kMacroSelectCaption = "Caption Macro Select";
inline constexpr std::string_view kKeySequenceCaption = "Caption Key Sequence";
inline constexpr std::array<std::string_view, 2> kMacroListCaptions = {kMacroSelectCaption,
                                                                       kKeySequenceCaption};
// The macro manager's "n / 40" beside the event list: its rows and the most a recording reaches.
inline constexpr std::string_view kEventCountCaption = "Caption Event Count";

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
