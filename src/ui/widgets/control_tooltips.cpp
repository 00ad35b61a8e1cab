/*
 * Finds the explanatory text for a control on the main window's pages. ControlTooltip settles the
 * two resets itself, then takes the first text that DpiPageTip, AdvPageTip or HomePageTip has for
 * the button; each of them returns an empty text for a name it does not know. Filled puts level
 * numbers, rates and captions into the localized texts, while the state of the page is read from
 * the skin at the time of the call. DescribePageControls passes the whole lookup on as a callback.
 */
#include "ui/widgets/control_tooltips.h"

#include <array>
#include <string>
#include <string_view>

#include "localization/localization.h"
#include "localization/page_tip_strings.h"
#include "skin/window_button_names.h"
#include "ui/widgets/control_names.h"
#include "ui/widgets/skin_tooltips.h"

namespace korvane {
namespace {

namespace names = button_names;

// Replaces the first %1 and the first %2: "Level %1: %2" with 3 and "800" would become "Level 3:
// 800". A text without a marker is left as it is, and a %2 with no second value is simply removed.
// The %2 is searched for after the first value is in place, so that value must not contain "%2"
// itself.
std::u16string Filled(PageTipString text, std::u16string_view first, std::u16string_view second = {}) {
  std::u16string result = GetPageTipString(text);
  if (const std::size_t at = result.find(u"%1"); at != std::u16string::npos) result.replace(at, 2, first);
  if (const std::size_t at = result.find(u"%2"); at != std::u16string::npos) result.replace(at, 2, second);
  return result;
}

// A skin without a button of that name counts as unchecked.
bool IsCheckedIn(const TSkin& skin, std::string_view name) {
  for (const auto& button : skin.Buttons()) {
    if (button->Name == name) return button->Checked;
  }
  return false;
}

std::u16string Number(std::size_t n) {
  const std::string digits = std::to_string(n);
  // The braces choose the constructor from a pair of iterators, which widens each ASCII digit to a
  // UTF-16 unit.
  return {digits.begin(), digits.end()};
}

// The 1-based place of the name in the list, or 0.
template <std::size_t N>
std::size_t PlaceIn(std::string_view name, const std::array<std::string_view, N>& list) {
  for (std::size_t n = 0; n < N; ++n) {
    // Counting from 1 leaves 0 for "not found", which the callers test for, and gives them the
    // number to show in the text.
    if (list[n] == name) return n + 1;
  }
  return 0;
}

std::u16string DpiPageTip(const TSkin& skin, const TSkinButton& button) {
  const std::string_view name = button.Name;
  // The check box's Enabled flag decides the text: a disabled one is described as the level in
  // use, an enabled one as a level in the cycle.
  if (const std::size_t n = PlaceIn(name, names::kDpiChecks); n != 0)
    return Filled(button.Enabled ? PageTipString::LevelInCycle : PageTipString::LevelInUse, Number(n));
  // The button's own caption fills the second marker, so the tip follows whatever value the button
  // shows now.
  if (const std::size_t n = PlaceIn(name, names::kDpiModes); n != 0)
    return Filled(PageTipString::UseLevel, Number(n), button.Caption);
  if (const std::size_t n = PlaceIn(name, names::kDpiSpins); n != 0)
    return Filled(PageTipString::LevelCpi, Number(n));
  if (const std::size_t n = PlaceIn(name, names::kDpiColors); n != 0) {
    // In DPI colour mode each swatch is a level's colour, else one swatch per profile (and the
    // sixth the edited profile's, which the light shows).
    if (IsCheckedIn(skin, names::kDpiIndicatorSwitch)) return Filled(PageTipString::LevelColour, Number(n));
    // Reached only with the indicator switch off. With five column captions, swatches 1 to 5 would
    // name their profile and the sixth would go on to the light's colour below.
    if (n <= names::kDpiColorModeCaptions.size()) return Filled(PageTipString::ProfileColour, Number(n));
    return GetPageTipString(PageTipString::LightColour);
  }
  if (name == names::kLightSwatch) return GetPageTipString(PageTipString::LightColour);
  if (name == names::kDpiIndicatorSwitch) return GetPageTipString(PageTipString::IndicatorSwitch);
  if (name == names::kStandardMode) return GetPageTipString(PageTipString::SteadyLight);
  if (name == names::kBreathMode) return GetPageTipString(PageTipString::BreathingLight);
  if (const std::size_t n = PlaceIn(name, names::kLightLevels); n != 0)
    return Filled(PageTipString::BrightnessStep, Number(n));
  if (const std::size_t n = PlaceIn(name, names::kBreathSpeeds); n != 0)
    return Filled(PageTipString::BreathingStep, Number(n));
  return {};
}

std::u16string AdvPageTip(const TSkinButton& button) {
  const std::string_view name = button.Name;
  // As in ControlName, the rate is the button's name without its last two characters, so the names
  // in kReportRates need at least that many.
  if (PlaceIn(name, names::kReportRates) != 0)
    return Filled(PageTipString::ReportRate, std::u16string(name.begin(), name.end() - 2));
  if (name == names::kWheelLinesRadio) return GetPageTipString(PageTipString::WheelLines);
  if (name == names::kWheelLinesUp) return GetPageTipString(PageTipString::MoreLines);
  if (name == names::kWheelLinesDown) return GetPageTipString(PageTipString::FewerLines);
  if (name == names::kTrailLengthSlider) return GetPageTipString(PageTipString::TrailLength);
  return {};
}

std::u16string HomePageTip(const TSkin& skin, const TSkinButton& button) {
  const std::string_view name = button.Name;
  // The commands are picked by their position in kHomeCommandTable, here 0 and further down 3 and
  // 4. Reordering that table would move these tips to other buttons.
  if (name == names::kHomeCommandTable[0].name) return GetPageTipString(PageTipString::FollowSwitch);
  // Rows without a program are disabled: nothing to tell.
  if (PlaceIn(name, names::kBindingRows) != 0)
    return button.Enabled ? GetPageTipString(PageTipString::BindingRow) : std::u16string();
  if (PlaceIn(name, names::kBindingProfiles) != 0)
    return button.Enabled ? GetPageTipString(PageTipString::BindingProfile) : std::u16string();
  // The arrows show no text: their names say what they do.
  if (name == names::kHomeCommandTable[3].name || name == names::kHomeCommandTable[4].name)
    return ControlName(skin, button);
  return {};
}

}  // namespace

std::u16string ControlTooltip(const TSkin& skin, const TSkinButton& button) {
  const std::string_view name = button.Name;
  // The profile bar's resets, and the ADV page's arrow that is a second face of "Restore All".
  if (name == names::kResetButton) return GetLanguageString(LanguageString::ResetProfileTitle);
  if (name == names::kResetAllButton) return GetLanguageString(LanguageString::ResetAllTitle);
  // All three page functions run before the loop starts, and the first text that is not empty
  // wins. A disabled Home row gives an empty text, so it ends with no tooltip, like an unknown
  // control.
  for (std::u16string tip : {DpiPageTip(skin, button), AdvPageTip(button), HomePageTip(skin, button)}) {
    if (!tip.empty()) return tip;
  }
  return {};
}

void DescribePageControls(SkinImageWidget& image, const TSkin& skin) {
  // The callback holds the skin by reference, so the skin has to outlive its use by the image.
  // Looking the text up on each call lets it follow the language and the page's state.
  DescribeSkinControls(image, [&skin](const TSkinButton& button) {
    return QString::fromStdU16String(ControlTooltip(skin, button));
  });
}

}  // namespace korvane
