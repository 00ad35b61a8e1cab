/*
 * Ties the controls of the advanced settings page to the profile that table_ has under edit. Setup
 * gives the controls their ranges, groups and alignment, Refresh copies the profile into them, and
 * HandleEvent goes the other way, writing a changed control straight into the profile. Pointer
 * speed and double-click time are shown as steps and converted on the way in and out. Where a
 * slider and a spin show the same setting, an event from one also updates the other.
 */
#include "ui/pages/advanced_page.h"

#include "profile/value_scales.h"
#include "skin/index_of_name.h"
#include "skin/window_button_names.h"
#include "ui/pages/language_captions.h"
#include "ui/pages/profile_bar.h"
#include "ui/widgets/control_tooltips.h"

namespace korvane {
namespace {

// Radio groups of the page; group 0 is the profile bar.
constexpr int kReportRateGroup = 1;
// Must differ from the other group numbers, or the wheel mode and report rate radios would fall
// into one group and exclude each other.
constexpr int kWheelModeGroup = 2;

constexpr int kFirstTrailLength = 1;
constexpr int kLastTrailLength = 6;
// A starting value for the wheel controls; Refresh replaces it with the profile's own number.
constexpr int kFactoryWheelLines = 3;

// The order matters: ShowPointerSettings picks index 1 when WheelOnePage is set and index 0 when
// it is not.
constexpr std::array<std::string_view, 2> kWheelModes = {button_names::kWheelLinesRadio,
                                                         button_names::kWheelPageRadio};
constexpr std::array<std::string_view, 4> kPowerCaptions = {
    button_names::kReportRateCaption, button_names::kLowPowerCaption, button_names::kModeratePowerCaption,
    button_names::kHighPowerCaption};
constexpr std::array<std::string_view, 2> kPointerCaptions = {button_names::kEnhancePrecisionCaption,
                                                              button_names::kPointerSpeedCaption};
constexpr std::array<std::string_view, 2> kWheelCaptions = {button_names::kWheelLinesCaption,
                                                            button_names::kWheelPageCaption};
constexpr std::array<std::string_view, 3> kTrailCaptions = {
    button_names::kTrailLengthCaption, button_names::kTrailsCaption, button_names::kResetCaption};

// N is deduced, so the caption lists of two, three and four names share one function.
template <std::size_t N>
void StyleCaptions(TSkin& skin, const std::array<std::string_view, N>& names) {
  for (const std::string_view name : names) StylePageCaption(skin, name, Alignment::Left);
}

}  // namespace

AdvancedPage::AdvancedPage(ProfileTable& table)
    : MainWindowPage({.skinFile = button_names::kAdvPageSkinFile,
                      .tab = button_names::kAdvPageTab,
                      .tabCaption = LanguageString::AdvancedSetting}),
      table_(table) {}

void AdvancedPage::Setup(TSkin& skin) {
  int group = 0;
  SetupProfileBar(skin, group);
  skin.SetCheckGroups(button_names::kReportRates, kReportRateGroup);
  StyleCaptions(skin, kPowerCaptions);
  // The two on/off boxes, this one and kTrailsCheck, get -1 in place of a radio group number
  // because they switch independently.
  skin.SetCheckGroup(button_names::kEnhancePrecisionCheck, -1);
  // Spin and slider need the same limits: HandleEvent hands a step from one to the other without
  // clamping it.
  skin.SetupSpin(button_names::kPointerSpeedSpin, kPointerStepMin, kPointerStepMax, 0, true, u"");
  skin.SetupSlider(button_names::kPointerSpeedSlider, kPointerStepMin, kPointerStepMax, 0, false);
  StyleCaptions(skin, kPointerCaptions);
  skin.SetupSpin(button_names::kDoubleClickSpin, kDoubleClickStepMin, kDoubleClickStepMax, 0, true, u"");
  // Reversed: a longer double-click time is a slower double-click speed.
  skin.SetupSlider(button_names::kDoubleClickSlider, kDoubleClickStepMin, kDoubleClickStepMax, 0, true);
  StylePageCaption(skin, button_names::kDoubleClickCaption, Alignment::Left);
  // Wheel lines have no step scale; the controls show the stored number itself.
  skin.SetupSpin(button_names::kWheelLinesSpin, kWheelLinesMin, kWheelLinesMax, kFactoryWheelLines, true,
                 u"");
  skin.SetupSlider(button_names::kWheelLinesSlider, kWheelLinesMin, kWheelLinesMax, kFactoryWheelLines,
                   false);
  skin.SetCheckGroups(kWheelModes, kWheelModeGroup);
  StyleCaptions(skin, kWheelCaptions);
  skin.SetupSlider(button_names::kTrailLengthSlider, kFirstTrailLength, kLastTrailLength, kLastTrailLength,
                   false);
  skin.SetCheckGroup(button_names::kTrailsCheck, -1);
  StyleCaptions(skin, kTrailCaptions);
  StylePageCaption(skin, button_names::kResetHintCaption, Alignment::Right);
  // What the controls do where their captions do not say it.
  if (SkinImageWidget* image = Image()) DescribePageControls(*image, skin);
}

void AdvancedPage::Refresh() {
  TSkin* skin = Skin();
  // Without a skin there is nothing to show, so the call does nothing; Refresh has to run again
  // once a skin exists for the profile to appear.
  if (skin == nullptr) return;
  ShowReportRate(*skin);
  ShowPointerSettings(*skin);
}

void AdvancedPage::ShowReportRate(TSkin& skin) {
  // The option is used directly as an index into kReportRates, so ReportRateOption has to number
  // the rates in that array's order and stay within it.
  const int option = ReportRateOption(table_.Edited().ReportRate);
  skin.SetChecked(button_names::kReportRates[static_cast<std::size_t>(option)], true);
}

void AdvancedPage::ShowPointerSettings(TSkin& skin) {
  const TProfileRecord& profile = table_.Edited();
  skin.SetChecked(button_names::kEnhancePrecisionCheck, profile.EnhancePrecision != 0);
  // Converted once so that spin and slider get the same step. The profile is only read here;
  // showing a speed does not round the stored one to a step.
  const int pointerStep = PointerStepOfSpeed(profile.PointerSpeed.Get());
  skin.SetSpinValue(button_names::kPointerSpeedSpin, pointerStep, u"");
  skin.SetSliderValue(button_names::kPointerSpeedSlider, pointerStep);
  const int doubleClickStep = DoubleClickStepOfTime(profile.DoubleClickTime.Get());
  skin.SetSpinValue(button_names::kDoubleClickSpin, doubleClickStep, u"");
  skin.SetSliderValue(button_names::kDoubleClickSlider, doubleClickStep);
  skin.SetChecked(kWheelModes[profile.WheelOnePage != 0 ? 1 : 0], true);
  ShowWheelLines(skin, profile.WheelLines.Get());
  skin.SetChecked(button_names::kTrailsCheck, profile.TrailsOn != 0);
  skin.SetSliderValue(button_names::kTrailLengthSlider, profile.TrailLength.Get());
}

// Sets both controls, for callers where neither is the source of the change: a refresh and the up
// and down buttons.
void AdvancedPage::ShowWheelLines(TSkin& skin, int lines) {
  skin.SetSpinValue(button_names::kWheelLinesSpin, lines, u"");
  skin.SetSliderValue(button_names::kWheelLinesSlider, lines);
}

// Sets texts without calling PaintAll. The element names and texts do not match word for word: the
// trail length caption, for example, gets the PointerVisibility text.
void AdvancedPage::ApplyCaptions(TSkin& skin) {
  SetCommonCaptions(skin);
  static constexpr std::array<Caption, 13> kCaptions = {
      {{button_names::kReportRateCaption, LanguageString::PollingRate},
       {button_names::kWheelLinesCaption, LanguageString::VerticalScrollSpeed},
       {button_names::kWheelPageCaption, LanguageString::WheelOnePage},
       {button_names::kDoubleClickCaption, LanguageString::DoubleClickSpeed},
       {button_names::kEnhancePrecisionCaption, LanguageString::EnhancePointerPrecision},
       {button_names::kPointerSpeedCaption, LanguageString::PointerSpeed},
       {button_names::kLowPowerCaption, LanguageString::LowPower},
       {button_names::kModeratePowerCaption, LanguageString::ModeratePower},
       {button_names::kHighPowerCaption, LanguageString::HighPower},
       {button_names::kResetCaption, LanguageString::DriverReset},
       {button_names::kResetHintCaption, LanguageString::ResetToFactoryDefault},
       {button_names::kTrailLengthCaption, LanguageString::PointerVisibility},
       {button_names::kTrailsCaption, LanguageString::PointerTrails}}};
  SetCaptions(skin, kCaptions);
}

// The name of the element decides which field changes, and the new value is read from the button
// itself. The profile is a reference into table_, so an edit takes effect there at once. A name
// that matches no branch changes nothing.
void AdvancedPage::HandleEvent(TSkin& skin, TSkinButton& button) {
  TProfileRecord& profile = table_.Edited();
  const std::string_view name = button.Name;
  if (const int option = IndexOfName(name, button_names::kReportRates); option >= 0) {
    // The index found in kReportRates is also the option number. The result is dereferenced
    // unchecked, so ReportRateOfOption must know a rate for every entry of that array.
    profile.ReportRate = *ReportRateOfOption(option);
  } else if (name == button_names::kEnhancePrecisionCheck) {
    profile.EnhancePrecision = button.Checked ? 1 : 0;
  } else if (name == button_names::kPointerSpeedSlider) {
    // The profile gets the converted speed, while the spin gets the bare step. Passing the speed
    // to the spin would leave its step range.
    profile.PointerSpeed.Set(PointerSpeedOfStep(button.SliderValue));
    skin.SetSpinValue(button_names::kPointerSpeedSpin, button.SliderValue, u"");
  } else if (name == button_names::kPointerSpeedSpin) {
    profile.PointerSpeed.Set(PointerSpeedOfStep(button.SpinValue));
    skin.SetSliderValue(button_names::kPointerSpeedSlider, button.SpinValue);
  } else if (name == button_names::kDoubleClickSpin) {
    profile.DoubleClickTime.Set(DoubleClickTimeOfStep(button.SpinValue));
    skin.SetSliderValue(button_names::kDoubleClickSlider, button.SpinValue);
  } else if (name == button_names::kDoubleClickSlider) {
    // The slider is set up reversed, yet its value is used as a step just like the spin's, so
    // nothing is inverted here.
    profile.DoubleClickTime.Set(DoubleClickTimeOfStep(button.SliderValue));
    skin.SetSpinValue(button_names::kDoubleClickSpin, button.SliderValue, u"");
  } else if (IndexOfName(name, kWheelModes) >= 0) {
    // One branch serves both radios by asking for the state of the page radio: choosing the lines
    // radio finds it unchecked and stores 0. This relies on the group being updated before the
    // event arrives.
    profile.WheelOnePage = skin.IsChecked(button_names::kWheelPageRadio) ? 1 : 0;
  } else if (name == button_names::kWheelLinesSlider) {
    profile.WheelLines.Set(button.SliderValue);
    skin.SetSpinValue(button_names::kWheelLinesSpin, button.SliderValue, u"");
  } else if (name == button_names::kWheelLinesSpin) {
    profile.WheelLines.Set(button.SpinValue);
    skin.SetSliderValue(button_names::kWheelLinesSlider, button.SpinValue);
  } else if (name == button_names::kWheelLinesUp || name == button_names::kWheelLinesDown) {
    // Up passes 1 and down passes -1. An empty result means there is no new value, and both the
    // profile and the controls stay as they are.
    if (const auto lines =
            WheelLinesAfterStep(profile.WheelLines.Get(), name == button_names::kWheelLinesUp ? 1 : -1)) {
      profile.WheelLines.Set(*lines);
      ShowWheelLines(skin, *lines);
    }
  } else if (name == button_names::kTrailLengthSlider) {
    // The trail length has a slider but no spin, so there is no second control to update.
    profile.TrailLength.Set(button.SliderValue);
  } else if (name == button_names::kTrailsCheck) {
    profile.TrailsOn = button.Checked ? 1 : 0;
  }
}

}  // namespace korvane
