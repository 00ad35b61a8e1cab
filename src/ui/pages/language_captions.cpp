#include "ui/pages/language_captions.h"

#include <array>
#include <string_view>
#include <utility>

#include "localization/localization.h"
#include "skin/window_button_names.h"

namespace korvane {
namespace {

using Caption = std::pair<std::string_view, LanguageString>;

void SetCaptions(TSkin& skin, std::span<const Caption> captions) {
  for (const auto& [name, text] : captions) skin.SetCaption(name, GetLanguageString(text));
}

// The text followed by the number 1..5, with or without a blank between.
std::u16string Numbered(LanguageString base, int number, bool blank) {
  std::u16string text = GetLanguageString(base);
  if (blank) text += u' ';
  text += static_cast<char16_t>(u'0' + number);
  return text;
}

}  // namespace

void StylePageCaption(TSkin& skin, std::string_view name, int align) {
  constexpr Rgb kWhite = 0xFFFFFF;
  skin.SetCaptionStyle(name, u"", {.align = align, .fontSize = 8, .color = kWhite, .disable = true});
}

void SetCommonCaptions(TSkin& skin) {
  static constexpr std::array<Caption, 7> kCommands = {{{"BUTTON_OK", LanguageString::Ok},
                                                        {"BUTTON_CANCEL", LanguageString::Cancel},
                                                        {"BUTTON_APPLY", LanguageString::Apply},
                                                        {"Save", LanguageString::SaveProfile},
                                                        {"Load", LanguageString::LoadProfile},
                                                        {"Reset", LanguageString::Reset},
                                                        {"Reset All", LanguageString::RestoreAll}}};
  SetCaptions(skin, kCommands);
  for (std::size_t i = 0; i < button_names::kProfileButtons.size(); ++i)
    skin.SetCaption(button_names::kProfileButtons[i],
                    Numbered(LanguageString::Profile, static_cast<int>(i) + 1, true));
}

void SetDpiColorCaptions(TSkin* dpiPage, bool dpiIndicator) {
  if (dpiPage == nullptr) return;
  dpiPage->SetCaption("DPIColorCaption", GetLanguageString(dpiIndicator ? LanguageString::CpiColor
                                                                        : LanguageString::ProfileColor));
  const LanguageString entryText = dpiIndicator ? LanguageString::CpiTitle : LanguageString::Profile;
  for (std::size_t i = 0; i < button_names::kDpiColorModeCaptions.size(); ++i)
    dpiPage->SetCaption(button_names::kDpiColorModeCaptions[i],
                        Numbered(entryText, static_cast<int>(i) + 1, false));
  // Six levels have six colours; with one colour per profile the sixth swatch is the edited
  // profile's own, which the five names already cover.
  dpiPage->SetCaption(button_names::kDpiLevelSixCaption[0],
                      dpiIndicator ? Numbered(LanguageString::CpiTitle, 6, false) : std::u16string());
}

void ApplySkinCaptions(const CaptionedSkins& skins, bool dpiIndicator, std::u16string_view version) {
  if (TSkin* frame = skins.frame) {
    SetCommonCaptions(*frame);
    static constexpr std::array<Caption, 5> kFrame = {{{"Language", LanguageString::LanguageName},
                                                       {"Home Page", LanguageString::HomeBase},
                                                       {"Button Page", LanguageString::ButtonSetting},
                                                       {"ADV Page", LanguageString::AdvancedSetting},
                                                       {"DPI Page", LanguageString::CpiLightTab}}};
    SetCaptions(*frame, kFrame);
    frame->SetCaption("Version", GetLanguageString(LanguageString::VersionPrefix) + std::u16string(version));
    frame->PaintAll();
  }
  if (TSkin* page = skins.buttonPage) {
    SetCommonCaptions(*page);
    page->SetCaption("Macro Edit", GetLanguageString(LanguageString::MacroSetting));
    page->PaintAll();
  }
  if (TSkin* page = skins.advPage) {
    SetCommonCaptions(*page);
    static constexpr std::array<Caption, 13> kAdv = {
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
    SetCaptions(*page, kAdv);
    page->PaintAll();
  }
  if (TSkin* page = skins.dpiPage) {
    SetCommonCaptions(*page);
    static constexpr std::array<Caption, 4> kDpi = {
        {{"DPIModeCaption", LanguageString::CpiTitle},
         {"BrightnessCaption", LanguageString::Brightness},
         {"BreathingCaption", LanguageString::Breathing},
         {"BreathLighFuncCaption", LanguageString::CpiIndicator}}};
    SetCaptions(*page, kDpi);
    SetDpiColorCaptions(page, dpiIndicator);
    page->PaintAll();
  }
}

}  // namespace korvane
