/*
 * Works out the spoken name of a skin control for screen readers. ControlName first looks the
 * button up in kLabelled, then tests it against groups of button names, and the first match
 * decides. The words come either from the localization tables or, through CaptionOf, from what
 * another button of the same skin shows at that moment; Numbered tells apart the members of a row.
 * SetControlNames hands this lookup to the image as a callback, so a name is worked out when the
 * image asks for it and not stored here.
 */
#include "ui/widgets/control_names.h"

#include <array>
#include <string_view>

#include "localization/control_strings.h"
#include "localization/localization.h"
#include "skin/window_button_names.h"

namespace korvane {
namespace {

namespace names = button_names;

// The caption another button of the skin shows now (the label beside a control).
std::u16string CaptionOf(const TSkin& skin, std::string_view name) {
  // The names are compared exactly and the first button that matches wins. A skin without that
  // button gives an empty caption, which Numbered passes on as no name.
  for (const auto& button : skin.Buttons()) {
    if (button->Name == name) return button->Caption;
  }
  return {};
}

// Appends a space and the number, so "Profile" and 3 give "Profile 3". An empty text stays empty:
// a missing caption must not leave a bare number as the name. The digits are ASCII, so widening
// them one by one is exact.
std::u16string Numbered(std::u16string text, std::size_t number) {
  if (text.empty()) return text;
  text += u' ';
  for (const char c : std::to_string(number)) text += static_cast<char16_t>(c);
  return text;
}

// The 1-based place of the name in the list, or 0.
template <std::size_t N>
std::size_t PlaceIn(std::string_view name, const std::array<std::string_view, N>& list) {
  // The place is counted from 1 so that 0 is free to mean "not in the list"; callers that index an
  // array with it subtract 1 again.
  for (std::size_t n = 0; n < N; ++n) {
    if (list[n] == name) return n + 1;
  }
  return 0;
}

// The controls named by the label beside them.
struct Labelled {
  std::string_view control;
  std::string_view label;
};
// Several controls may share one label, as a slider and the spin box for the same setting do; both
// are then spoken with the same caption.
constexpr std::array<Labelled, 17> kLabelled = {{
    {names::kPointerSpeedSlider, names::kPointerSpeedCaption},
    {names::kPointerSpeedSpin, names::kPointerSpeedCaption},
    {names::kDoubleClickSlider, names::kDoubleClickCaption},
    {names::kDoubleClickSpin, names::kDoubleClickCaption},
    {names::kWheelLinesSlider, names::kWheelLinesCaption},
    {names::kWheelLinesSpin, names::kWheelLinesCaption},
    {names::kWheelLinesRadio, names::kWheelLinesCaption},
    {names::kWheelPageRadio, names::kWheelPageCaption},
    {names::kTrailLengthSlider, names::kTrailLengthCaption},
    {names::kTrailsCheck, names::kTrailsCaption},
    {names::kEnhancePrecisionCheck, names::kEnhancePrecisionCaption},
    {names::kBrightnessSlider, names::kBrightnessCaption},
    {names::kBreathingSlider, names::kBreathingCaption},
    {names::kDpiIndicatorSwitch, names::kDpiIndicatorCaption},
    {"Follow Program", names::kFollowCaption},
}};

}  // namespace

// The order of the tests matters: a control found in kLabelled returns its label's caption at
// once, even an empty one, and the tests below are not reached.
std::u16string ControlName(const TSkin& skin, const TSkinButton& button) {
  const std::string_view name = button.Name;
  for (const Labelled& l : kLabelled) {
    if (l.control == name) return CaptionOf(skin, l.label);
  }
  // The title band.
  if (name == "BUTTON_MIN") return GetControlString(ControlString::Minimize);
  if (name == names::kExitButton) return GetControlString(ControlString::Close);
  if (name == "WWW") return GetControlString(ControlString::Website);
  if (name == "Help") return GetControlString(ControlString::Help);
  // The profile bar and its commands.
  if (const std::size_t n = PlaceIn(name, names::kProfileButtons); n != 0)
    return Numbered(GetLanguageString(LanguageString::Profile), n);
  // A profile's name label is spoken like the profile button at the same place, so the two lists
  // must keep the same order.
  if (const std::size_t n = PlaceIn(name, names::kProfileNameLabels); n != 0)
    return Numbered(GetLanguageString(LanguageString::Profile), n);
  if (name == names::kResetAllButton) return GetLanguageString(LanguageString::RestoreAll);
  // The ADV page's wheel arrows and report rates.
  if (name == names::kWheelLinesUp) return CaptionOf(skin, names::kWheelLinesCaption) + u" +";
  // Both arrows use the caption of the same setting, so the sign is what tells them apart.
  if (name == names::kWheelLinesDown) return CaptionOf(skin, names::kWheelLinesCaption) + u" -";
  if (PlaceIn(name, names::kReportRates) != 0) {
    // The rate is read from the button's own name by dropping its last two characters: a name such
    // as "500Hz" would give "500", spoken with " Hz" after it. Each name in kReportRates therefore
    // needs at least two characters and must begin with the rate.
    std::u16string rate(name.begin(), name.end() - 2);
    return GetLanguageString(LanguageString::PollingRate) + u" " + rate + u" Hz";
  }
  // The DPI page: one column per level.
  if (const std::size_t n = PlaceIn(name, names::kDpiChecks); n != 0)
    return Numbered(CaptionOf(skin, names::kDpiModeCaption), n);
  if (const std::size_t n = PlaceIn(name, names::kDpiSpins); n != 0)
    return Numbered(CaptionOf(skin, names::kDpiModeCaption), n);
  if (const std::size_t n = PlaceIn(name, names::kDpiColors); n != 0) {
    // The size test comes before the lookup, since there may be more swatches than column
    // captions. A swatch past the last caption, or one whose caption is empty, is named by the
    // row's caption and its number instead.
    const std::u16string column =
        n <= names::kDpiColorModeCaptions.size() ? CaptionOf(skin, names::kDpiColorModeCaptions[n - 1]) : u"";
    const std::u16string row = CaptionOf(skin, names::kDpiColorCaption);
    return column.empty() ? Numbered(row, n) : row + u" " + column;
  }
  // This is the name the sixth swatch gets as well when it has no column caption.
  if (name == names::kDpiLevelSixCaption) return Numbered(CaptionOf(skin, names::kDpiColorCaption), 6);
  if (const std::size_t n = PlaceIn(name, names::kLightLevels); n != 0)
    return Numbered(CaptionOf(skin, names::kBrightnessCaption), n);
  if (const std::size_t n = PlaceIn(name, names::kBreathSpeeds); n != 0)
    return Numbered(CaptionOf(skin, names::kBreathingCaption), n);
  if (name == names::kStandardMode) return GetControlString(ControlString::SteadyLight);
  if (name == names::kBreathMode) return GetLanguageString(LanguageString::Breathing);
  if (name == names::kLightSwatch) return GetLanguageString(LanguageString::ProfileColor);
  // The Home page's list of programs and its arrows.
  if (const std::size_t n = PlaceIn(name, names::kBindingRows); n != 0)
    return Numbered(CaptionOf(skin, names::kProgramHeader), n);
  if (const std::size_t n = PlaceIn(name, names::kBindingProfiles); n != 0)
    return Numbered(CaptionOf(skin, names::kProfileHeader), n);
  // The button function dialog: the combination's modifier keys, the choices it opens.
  if (name == names::kComboNone) return GetControlString(ControlString::NoModifier);
  if (const std::size_t n = PlaceIn(name, names::kComboModifiers); n != 0) {
    // Runs parallel to names::kComboModifiers: the place found there, less 1, picks the string
    // here. A change in the order or the length of that list has to be made here too.
    constexpr std::array<LanguageString, 4> kModifiers = {LanguageString::Ctrl, LanguageString::Shift,
                                                          LanguageString::Alt, LanguageString::WindowsKey};
    return GetLanguageString(kModifiers[n - 1]);
  }
  if (name == names::kFireChoice) return GetLanguageString(LanguageString::MouseClick);
  if (name == names::kMacroChoice) return GetLanguageString(LanguageString::Macro);
  if (name == "Bindings Up") return GetControlString(ControlString::MoveUp);
  if (name == "Bindings Down") return GetControlString(ControlString::MoveDown);
  return {};
}

void SetControlNames(SkinImageWidget& image, const TSkin& skin) {
  // The callback keeps a reference to the skin, so the skin must live for as long as the image may
  // ask for names.
  image.SetNamer(
      [&skin](const TSkinButton& button) { return QString::fromStdU16String(ControlName(skin, button)); });
}

}  // namespace korvane
