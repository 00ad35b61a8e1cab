/*
 * Edits the DPI levels, colours and lighting of the edited profile. HandleEvent stores a control's
 * new value in the profile and then calls the refresh or show method for whatever depends on it,
 * so the display is derived again from the stored data. DpiColorMode decides throughout whether
 * the colours belong to the DPI levels or to the profiles. The refresh methods return early
 * without a skin, except for the light swatch, which also exists on the Button page.
 */
#include "ui/pages/dpi_lighting_page.h"

#include <string>

#include "platform/utf.h"
#include "profile/field_ranges.h"
#include "profile/profile_values.h"
#include "profile/value_scales.h"
#include "skin/index_of_name.h"
#include "skin/window_button_names.h"
#include "ui/pages/language_captions.h"
#include "ui/widgets/control_tooltips.h"

namespace korvane {
namespace {

namespace names = button_names;

constexpr int kCaptionPoints = 8;
// Brightness and breathing speed both have the steps 0 to 3, and this is the last of them.
constexpr int kLastLightStep = 3;

// Radio groups of the page.
constexpr int kModeGroup = 0;
// Each set of alternatives needs its own number, so that choosing a brightness leaves the lighting
// mode and the breathing speed alone.
constexpr int kLightingModeGroup = 1;
constexpr int kBrightnessGroup = 2;
constexpr int kBreathingGroup = 3;

// The index passes through ShownDpiIndex before the table is read, so a stored index beyond the
// table still yields an entry.
std::u16string DpiText(std::uint8_t dpiIndex) {
  return Utf8ToUtf16(std::to_string(kDpiValueTable[ShownDpiIndex(dpiIndex)]));
}

}  // namespace

DpiLightingPage::DpiLightingPage(Environment environment)
    : MainWindowPage({.skinFile = names::kDpiPageSkinFile,
                      .tab = names::kDpiPageTab,
                      .tabCaption = LanguageString::CpiLightTab}),
      env_(std::move(environment)) {}

void DpiLightingPage::Setup(TSkin& skin) {
  // The level switches get -1 instead of a radio group, because several levels can be switched on
  // at once; the Mode buttons share a group, as one level is active.
  skin.SetCheckGroups(names::kDpiChecks, -1);
  skin.SetCheckGroups(names::kDpiModes, kModeGroup);
  for (std::size_t j = 0; j < kDpiLevelCount; ++j) {
    // These are starting values only: level 2 shows table entry 2 until Refresh writes the
    // profile's own value.
    const std::u16string value = DpiText(static_cast<std::uint8_t>(j));
    skin.SetCaptionStyle(names::kDpiModes[j], value,
                         {.align = Alignment::Center, .fontSize = kCaptionPoints, .color = kWhite});
  }
  for (std::size_t j = 0; j < kDpiLevelCount; ++j) {
    const std::string_view spin = names::kDpiSpins[j];
    // The spin box counts table indices, not DPI values; the text beside the number supplies the
    // DPI to show.
    skin.SetupSpin(spin, 0, static_cast<int>(kDpiIndexRange.Max()), static_cast<int>(j), false,
                   DpiText(static_cast<std::uint8_t>(j)));
    skin.SetColors(spin, kWhite, kNoColor, false);
    skin.SetSwatch(names::kDpiColors[j]);
  }
  skin.SetCheckGroup(button_names::kDpiIndicatorSwitch, -1);
  skin.SetSwatch(button_names::kLightSwatch);
  StylePageCaption(skin, button_names::kDpiModeCaption, Alignment::Right);
  StylePageCaption(skin, button_names::kDpiIndicatorCaption, Alignment::Left);
  StylePageCaption(skin, button_names::kDpiColorCaption, Alignment::Right);
  for (const std::string_view name : names::kDpiColorModeCaptions)
    StylePageCaption(skin, name, Alignment::Center);
  StylePageCaption(skin, names::kDpiLevelSixCaption, Alignment::Center);
  StylePageCaption(skin, button_names::kBrightnessCaption, Alignment::Right);
  StylePageCaption(skin, button_names::kBreathingCaption, Alignment::Right);
  skin.SetCheckGroups(names::kLightingModes, kLightingModeGroup);
  skin.SetupSlider(button_names::kBrightnessSlider, 0, kLastLightStep, 0, false);
  skin.SetCheckGroups(names::kLightLevels, kBrightnessGroup);
  skin.SetupSlider(button_names::kBreathingSlider, 0, kLastLightStep, 0, false);
  skin.SetCheckGroups(names::kBreathSpeeds, kBreathingGroup);
  // What the controls do where their captions do not say it.
  if (SkinImageWidget* image = Image()) DescribePageControls(*image, skin);
}

// With a skin, RefreshLighting reaches the light swatch by way of RefreshColors. Without one, the
// three calls return at once, so the swatch needs the separate call at the end.
void DpiLightingPage::Refresh() {
  RefreshDpiValues();
  RefreshDpiLevels();
  RefreshLighting();
  // The Button page's light swatch shows the light's colour whether this page is built or not.
  if (Skin() == nullptr) RefreshLightingSwatch();
}

void DpiLightingPage::ApplyCaptions(TSkin& skin) {
  SetCommonCaptions(skin);
  static constexpr std::array<Caption, 4> kCaptions = {
      {{button_names::kDpiModeCaption, LanguageString::CpiTitle},
       {button_names::kBrightnessCaption, LanguageString::Brightness},
       {button_names::kBreathingCaption, LanguageString::Breathing},
       {button_names::kDpiIndicatorCaption, LanguageString::CpiIndicator}}};
  SetCaptions(skin, kCaptions);
  // These captions depend on the colour mode, so they are set apart from the fixed table;
  // RefreshColors sets them again when the mode changes.
  SetDpiColorCaptions(&skin, DpiColorMode());
}

void DpiLightingPage::RefreshDpiValues() {
  TSkin* skin = Skin();
  if (skin == nullptr) return;
  const TProfileRecord& profile = Edited();
  for (std::size_t j = 0; j < kDpiLevelCount; ++j) {
    const std::uint8_t index = profile.DpiLevels[j].DpiIndex;
    // The spin box clamps an index beyond the table to its last entry, and the text says what the
    // mouse then gets (the upload clamps the same way). The level's Mode button above it reads the
    // same value, so the row never shows two numbers for one level.
    skin->SetSpinValue(names::kDpiSpins[j], index, DpiText(index));
    skin->SetCaption(names::kDpiModes[j], DpiText(index));
  }
}

void DpiLightingPage::RefreshDpiLevels() {
  TSkin* skin = Skin();
  if (skin == nullptr) return;
  const TProfileRecord& profile = Edited();
  // The stored level is not compared directly: ShownActiveDpiLevel gives the level to display,
  // which the other methods here also use as an array index.
  const std::size_t active = ShownActiveDpiLevel(profile.ActiveDpiLevel);
  for (std::size_t j = 0; j < kDpiLevelCount; ++j) {
    const std::string_view mode = names::kDpiModes[j];
    const std::string_view check = names::kDpiChecks[j];
    if (j == active) {
      // The level in use cannot be switched off.
      skin->SetEnabled(mode, true);
      skin->SetChecked(mode, true);
      // Shown as on whatever LevelEnabled says; the stored flag is not changed here. The row goes
      // back to its own flag as soon as another level is active.
      skin->SetChecked(check, true);
      skin->SetEnabled(check, false);
    } else {
      const bool enabled = profile.DpiLevels[j].LevelEnabled != 0;
      // A level that is switched off has its Mode button disabled, so it cannot be picked there;
      // its spin box is left alone and can still make it active.
      skin->SetEnabled(mode, enabled);
      skin->SetChecked(check, enabled);
      skin->SetEnabled(check, true);
    }
  }
  // The active level may have changed, and in level colour mode the light swatch shows that
  // level's colour.
  RefreshColors();
}

void DpiLightingPage::RefreshColors() {
  TSkin* skin = Skin();
  if (skin == nullptr) return;
  // The same swatches serve both modes: swatch 2 shows the colour of level 2 in one and the colour
  // of profile 2 in the other.
  if (DpiColorMode()) {
    const TProfileRecord& profile = Edited();
    for (std::size_t j = 0; j < kDpiLevelCount; ++j)
      skin->SetSwatchColor(names::kDpiColors[j], DisplayColorOf(profile.DpiLevels[j].LevelColor));
  } else {
    // One swatch per profile, then the sixth: the edited profile's colour, which it edits.
    for (std::size_t n = 0; n < kProfileCount; ++n)
      skin->SetSwatchColor(names::kDpiColors[n], DisplayColorOf(env_.table.Profile(n).ProfileColor));
    skin->SetSwatchColor(names::kDpiColors[kProfileCount], DisplayColorOf(Edited().ProfileColor));
  }
  SetDpiColorCaptions(skin, DpiColorMode());
  RefreshLightingSwatch();
}

// Uses the active level's colour in level colour mode and the edited profile's colour otherwise.
// Each of the two pages' skins is updated only if it exists.
void DpiLightingPage::RefreshLightingSwatch() {
  const TProfileRecord& profile = Edited();
  const Rgb9& color = DpiColorMode()
                          ? profile.DpiLevels[ShownActiveDpiLevel(profile.ActiveDpiLevel)].LevelColor
                          : profile.ProfileColor;
  const Rgb shown = DisplayColorOf(color);
  if (TSkin* skin = env_.buttonSkin()) skin->SetSwatchColor(button_names::kLightSwatch, shown);
  if (TSkin* skin = Skin()) skin->SetSwatchColor(button_names::kLightSwatch, shown);
}

void DpiLightingPage::RefreshLighting() {
  TSkin* skin = Skin();
  if (skin == nullptr) return;
  RefreshColors();
  // As the mouse gets them: a brightness or breathing speed above 3 shows as 3.
  const TProfileRecord profile = InRangeProfile(Edited());
  // Any BreathingMode other than 0 is shown as breathing.
  skin->SetChecked(profile.BreathingMode == 0 ? button_names::kStandardMode : button_names::kBreathMode,
                   true);
  skin->SetChecked(button_names::kDpiIndicatorSwitch, DpiColorMode());
  ShowBrightness(*skin, profile.Brightness);
  ShowBreathingSpeed(*skin, profile.BreathingSpeed);
}

// Keeps the slider and the row of level buttons on the same value. The range test protects the
// array index: level 3 checks the last button, while a level outside 0 to 3 would check none.
void DpiLightingPage::ShowBrightness(TSkin& skin, int level) {
  skin.SetSliderValue(button_names::kBrightnessSlider, level);
  if (level >= 0 && level <= kLastLightStep)
    skin.SetChecked(names::kLightLevels[static_cast<std::size_t>(level)], true);
}

// Pairs the breathing slider with its speed buttons in the same way as ShowBrightness does for
// brightness.
void DpiLightingPage::ShowBreathingSpeed(TSkin& skin, int level) {
  skin.SetSliderValue(button_names::kBreathingSlider, level);
  if (level >= 0 && level <= kLastLightStep)
    skin.SetChecked(names::kBreathSpeeds[static_cast<std::size_t>(level)], true);
}

// Returns a reference into the table, so the caller's assignment is the edit. A target outside the
// range, such as -1 from the light swatch, means the active level's colour or the edited
// profile's. In profile mode, targets below kProfileCount can change a profile other than the
// edited one.
Rgb9& DpiLightingPage::ColorToEdit(int target) {
  TProfileRecord& profile = Edited();
  if (DpiColorMode()) {
    const bool level = target >= 0 && target < static_cast<int>(kDpiLevelCount);
    return profile
        .DpiLevels[level ? static_cast<std::size_t>(target) : ShownActiveDpiLevel(profile.ActiveDpiLevel)]
        .LevelColor;
  }
  if (target >= 0 && target < static_cast<int>(kProfileCount))
    return env_.table.Profile(static_cast<std::size_t>(target)).ProfileColor;
  return profile.ProfileColor;
}

bool DpiLightingPage::EditColor(int target) {
  Rgb9& color = ColorToEdit(target);
  const Rgb shown = DisplayColorOf(color);
  // A missing colour chooser counts as a cancelled choice: nothing is stored and the result is
  // false.
  const std::optional<Rgb> chosen = env_.chooseColor ? env_.chooseColor(shown) : std::nullopt;
  if (!chosen) return false;
  // Only the components the user moved are read back: the others would lose a step on the way.
  color = StoredColorAfterEdit(color, *chosen);
  // One edited colour may appear in a level or profile swatch and in the light swatch on both
  // pages, so all of them are redrawn.
  RefreshColors();
  if (env_.resetSkinStates) env_.resetSkinStates();
  return true;
}

// Finds the control by name; a negative index passes the event on to the next test. Sliders, spin
// boxes and switches already carry their new value when they arrive here.
void DpiLightingPage::HandleEvent(TSkin& skin, TSkinButton& button) {
  TProfileRecord& profile = Edited();
  const std::string_view name = button.Name;
  if (const int mode = IndexOfName(name, names::kDpiModes); mode >= 0) {
    profile.ActiveDpiLevel = static_cast<std::uint8_t>(mode);
    RefreshDpiLevels();
  } else if (const int check = IndexOfName(name, names::kDpiChecks); check >= 0) {
    // If this is the active level, the redraw still shows it as on.
    profile.DpiLevels[static_cast<std::size_t>(check)].LevelEnabled = button.Checked ? 1 : 0;
    RefreshDpiLevels();
  } else if (const int spin = IndexOfName(name, names::kDpiSpins); spin >= 0) {
    // Moving the spin box of level 2 to 7 stores index 7 there, redraws the DPI texts, makes level
    // 2 active and then redraws the rows, which enables and checks its Mode button.
    profile.DpiLevels[static_cast<std::size_t>(spin)].DpiIndex = static_cast<std::uint8_t>(button.SpinValue);
    RefreshDpiValues();
    // A level whose value the user changes is the one the user wants to feel, switched on or not.
    profile.ActiveDpiLevel = static_cast<std::uint8_t>(spin);
    RefreshDpiLevels();
  } else if (const int swatch = IndexOfName(name, names::kDpiColors); swatch >= 0) {
    EditColor(swatch);
  } else if (name == button_names::kDpiIndicatorSwitch) {
    // Stored in the environment rather than in the profile. The colours follow at once, as the
    // switch changes what the swatches and their captions stand for.
    env_.dpiIndicator = button.Checked ? 1 : 0;
    RefreshColors();
  } else if (name == button_names::kLightSwatch) {
    // -1 names no swatch of the row, so ColorToEdit picks the colour that the light is showing.
    EditColor(-1);
  } else if (const int lighting = IndexOfName(name, names::kLightingModes); lighting >= 0) {
    // The position in kLightingModes is the stored value; no redraw follows, since no other
    // control on the page depends on it.
    profile.BreathingMode = static_cast<std::uint8_t>(lighting);
  } else if (name == button_names::kBrightnessSlider) {
    // The slider's value is stored and the matching level button checked; a click on a level
    // button takes the opposite way below and moves the slider.
    profile.Brightness = static_cast<std::uint8_t>(button.SliderValue);
    ShowBrightness(skin, button.SliderValue);
  } else if (name == button_names::kBreathingSlider) {
    profile.BreathingSpeed = static_cast<std::uint8_t>(button.SliderValue);
    ShowBreathingSpeed(skin, button.SliderValue);
  } else if (const int brightness = IndexOfName(name, names::kLightLevels); brightness >= 0) {
    profile.Brightness = static_cast<std::uint8_t>(brightness);
    ShowBrightness(skin, brightness);
  } else if (const int speed = IndexOfName(name, names::kBreathSpeeds); speed >= 0) {
    // The button's position is the speed itself, so the third button stores 2 and moves the slider
    // to 2.
    profile.BreathingSpeed = static_cast<std::uint8_t>(speed);
    ShowBreathingSpeed(skin, speed);
  }
}

}  // namespace korvane
