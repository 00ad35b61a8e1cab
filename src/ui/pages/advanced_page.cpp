#include "ui/pages/advanced_page.h"

#include "profile/value_scales.h"
#include "skin/index_of_name.h"
#include "skin/window_button_names.h"
#include "ui/pages/language_captions.h"
#include "ui/pages/profile_bar.h"

namespace korvane {
namespace {

// Radio groups of the page; group 0 is the profile bar.
constexpr int kReportRateGroup = 1;
constexpr int kWheelModeGroup = 2;

constexpr int kFirstTrailLength = 1;
constexpr int kLastTrailLength = 6;
constexpr int kFactoryWheelLines = 3;

constexpr std::array<std::string_view, 2> kWheelModes = {"Radio scrollspeed_ON_OFF", "Radio one page"};
constexpr std::array<std::string_view, 4> kPowerCaptions = {"ReportRateCaption", "Lower Power",
                                                            "Moderate Power", "High Power"};
constexpr std::array<std::string_view, 2> kPointerCaptions = {"EnhancePointCaption", "PointSpeedCaption"};
constexpr std::array<std::string_view, 2> kWheelCaptions = {"ScrollSpeedCaption", "RadioOnePageCaption"};
constexpr std::array<std::string_view, 3> kTrailCaptions = {"PointVisibilityCaption",
                                                            "DisplayPointTrailsCaption", "ResetCaption"};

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
  skin.SetCheckGroup("Enhance pointer precision", -1);
  skin.SetupSpin("Spin Pointer Speed", kPointerStepMin, kPointerStepMax, 0, true, u"");
  skin.SetupSlider("Slider Pointer Speed", kPointerStepMin, kPointerStepMax, 0, false);
  StyleCaptions(skin, kPointerCaptions);
  skin.SetupSpin("Spin Double Click Speed", kDoubleClickStepMin, kDoubleClickStepMax, 0, true, u"");
  // Reversed: a longer double-click time is a slower double-click speed.
  skin.SetupSlider("Slider Double Click Speed", kDoubleClickStepMin, kDoubleClickStepMax, 0, true);
  StylePageCaption(skin, "DoubleClickSpeedCaption", Alignment::Left);
  skin.SetupSpin("Spin scroll speed", kWheelLinesMin, kWheelLinesMax, kFactoryWheelLines, true, u"");
  skin.SetupSlider("Scroll speed", kWheelLinesMin, kWheelLinesMax, kFactoryWheelLines, false);
  skin.SetCheckGroups(kWheelModes, kWheelModeGroup);
  StyleCaptions(skin, kWheelCaptions);
  skin.SetupSlider("Slider Pointer Visibility", kFirstTrailLength, kLastTrailLength, kLastTrailLength, false);
  skin.SetCheckGroup("Display Pointer Trails", -1);
  StyleCaptions(skin, kTrailCaptions);
  StylePageCaption(skin, "ResetCaption1", Alignment::Right);
}

void AdvancedPage::Refresh() {
  TSkin* skin = Skin();
  if (skin == nullptr) return;
  ShowReportRate(*skin);
  ShowPointerSettings(*skin);
}

void AdvancedPage::ShowReportRate(TSkin& skin) {
  const int option = ReportRateOption(table_.Edited().ReportRate);
  skin.SetChecked(button_names::kReportRates[static_cast<std::size_t>(option)], true);
}

void AdvancedPage::ShowPointerSettings(TSkin& skin) {
  const TProfileRecord& profile = table_.Edited();
  skin.SetChecked("Enhance pointer precision", profile.EnhancePrecision != 0);
  const int pointerStep = PointerStepOfSpeed(profile.PointerSpeed.Get());
  skin.SetSpinValue("Spin Pointer Speed", pointerStep, u"");
  skin.SetSliderValue("Slider Pointer Speed", pointerStep);
  const int doubleClickStep = DoubleClickStepOfTime(profile.DoubleClickTime.Get());
  skin.SetSpinValue("Spin Double Click Speed", doubleClickStep, u"");
  skin.SetSliderValue("Slider Double Click Speed", doubleClickStep);
  skin.SetChecked(kWheelModes[profile.WheelOnePage != 0 ? 1 : 0], true);
  ShowWheelLines(skin, profile.WheelLines.Get());
  skin.SetChecked("Display Pointer Trails", profile.TrailsOn != 0);
  skin.SetSliderValue("Slider Pointer Visibility", profile.TrailLength.Get());
}

void AdvancedPage::ShowWheelLines(TSkin& skin, int lines) {
  skin.SetSpinValue("Spin scroll speed", lines, u"");
  skin.SetSliderValue("Scroll speed", lines);
}

void AdvancedPage::ApplyCaptions(TSkin& skin) {
  SetCommonCaptions(skin);
  static constexpr std::array<Caption, 13> kCaptions = {
      {{"ReportRateCaption", LanguageString::PollingRate},
       {"ScrollSpeedCaption", LanguageString::VerticalScrollSpeed},
       {"RadioOnePageCaption", LanguageString::WheelOnePage},
       {"DoubleClickSpeedCaption", LanguageString::DoubleClickSpeed},
       {"EnhancePointCaption", LanguageString::EnhancePointerPrecision},
       {"PointSpeedCaption", LanguageString::PointerSpeed},
       {"Lower Power", LanguageString::LowPower},
       {"Moderate Power", LanguageString::ModeratePower},
       {"High Power", LanguageString::HighPower},
       {"ResetCaption", LanguageString::DriverReset},
       {"ResetCaption1", LanguageString::ResetToFactoryDefault},
       {"PointVisibilityCaption", LanguageString::PointerVisibility},
       {"DisplayPointTrailsCaption", LanguageString::PointerTrails}}};
  SetCaptions(skin, kCaptions);
}

void AdvancedPage::HandleEvent(TSkin& skin, TSkinButton& button) {
  TProfileRecord& profile = table_.Edited();
  const std::string_view name = button.Name;
  if (const int option = IndexOfName(name, button_names::kReportRates); option >= 0) {
    profile.ReportRate = *ReportRateOfOption(option);
  } else if (name == "Enhance pointer precision") {
    profile.EnhancePrecision = button.Checked ? 1 : 0;
  } else if (name == "Slider Pointer Speed") {
    profile.PointerSpeed.Set(PointerSpeedOfStep(button.SliderValue));
    skin.SetSpinValue("Spin Pointer Speed", button.SliderValue, u"");
  } else if (name == "Spin Pointer Speed") {
    profile.PointerSpeed.Set(PointerSpeedOfStep(button.SpinValue));
    skin.SetSliderValue("Slider Pointer Speed", button.SpinValue);
  } else if (name == "Spin Double Click Speed") {
    profile.DoubleClickTime.Set(DoubleClickTimeOfStep(button.SpinValue));
    skin.SetSliderValue("Slider Double Click Speed", button.SpinValue);
  } else if (name == "Slider Double Click Speed") {
    profile.DoubleClickTime.Set(DoubleClickTimeOfStep(button.SliderValue));
    skin.SetSpinValue("Spin Double Click Speed", button.SliderValue, u"");
  } else if (IndexOfName(name, kWheelModes) >= 0) {
    profile.WheelOnePage = skin.IsChecked("Radio one page") ? 1 : 0;
  } else if (name == "Scroll speed") {
    profile.WheelLines.Set(button.SliderValue);
    skin.SetSpinValue("Spin scroll speed", button.SliderValue, u"");
  } else if (name == "Spin scroll speed") {
    profile.WheelLines.Set(button.SpinValue);
    skin.SetSliderValue("Scroll speed", button.SpinValue);
  } else if (name == "Scroll Speed Up" || name == "Scroll Speed Down") {
    if (const auto lines =
            WheelLinesAfterStep(profile.WheelLines.Get(), name == "Scroll Speed Up" ? 1 : -1)) {
      profile.WheelLines.Set(*lines);
      ShowWheelLines(skin, *lines);
    }
  } else if (name == "Slider Pointer Visibility") {
    profile.TrailLength.Set(button.SliderValue);
  } else if (name == "Display Pointer Trails") {
    profile.TrailsOn = button.Checked ? 1 : 0;
  }
}

}  // namespace korvane
