/*
 * Fills skin captions from the current string list, either straight from a table of button names
 * and strings or as a base text with a number added. Styles and texts are set separately, so a
 * change of language needs only the caption functions to run again. The colour captions also
 * depend on the DPI indicator, and have to be set again when it changes.
 */
#include "ui/pages/language_captions.h"

#include <array>
#include <string_view>
#include <utility>

#include "localization/localization.h"
#include "skin/window_button_names.h"

namespace korvane {
namespace {

// The text followed by the number 1..5, with or without a blank between.
std::u16string Numbered(LanguageString base, int number, bool blank) {
  std::u16string text = GetLanguageString(base);
  if (blank) text += u' ';
  // Adds a single digit, so the number must lie between 0 and 9.
  text += static_cast<char16_t>(u'0' + number);
  return text;
}

}  // namespace

void SetCaptions(TSkin& skin, std::span<const Caption> captions) {
  for (const auto& [name, text] : captions) skin.SetCaption(name, GetLanguageString(text));
}

void StylePageCaption(TSkin& skin, std::string_view name, Alignment align) {
  skin.SetCaptionStyle(name, u"", {.align = align, .fontSize = 8, .color = kWhite, .disable = true});
}

void SetCommonCaptions(TSkin& skin) {
  static constexpr std::array<Caption, 7> kCommands = {
      {{button_names::kOkButton, LanguageString::Ok},
       {button_names::kCancelButton, LanguageString::Cancel},
       {button_names::kApplyButton, LanguageString::Apply},
       {button_names::kSaveButton, LanguageString::SaveProfile},
       {button_names::kLoadButton, LanguageString::LoadProfile},
       {button_names::kResetButton, LanguageString::Reset},
       {button_names::kResetAllButton, LanguageString::RestoreAll}}};
  SetCaptions(skin, kCommands);
  // The buttons count from 0 and their captions from 1, with a blank before the number.
  for (std::size_t i = 0; i < button_names::kProfileButtons.size(); ++i)
    skin.SetCaption(button_names::kProfileButtons[i],
                    Numbered(LanguageString::Profile, static_cast<int>(i) + 1, true));
}

void SetDpiColorCaptions(TSkin* dpiPage, bool dpiIndicator) {
  if (dpiPage == nullptr) return;
  dpiPage->SetCaption(
      button_names::kDpiColorCaption,
      GetLanguageString(dpiIndicator ? LanguageString::CpiColor : LanguageString::ProfileColor));
  // The same five captions serve both modes; only the base text changes, and the number follows it
  // without a blank.
  const LanguageString entryText = dpiIndicator ? LanguageString::CpiTitle : LanguageString::Profile;
  for (std::size_t i = 0; i < button_names::kDpiColorModeCaptions.size(); ++i)
    dpiPage->SetCaption(button_names::kDpiColorModeCaptions[i],
                        Numbered(entryText, static_cast<int>(i) + 1, false));
  // Six levels have six colours; with one colour per profile the sixth swatch is the edited
  // profile's own, which the five names already cover.
  dpiPage->SetCaption(button_names::kDpiLevelSixCaption,
                      dpiIndicator ? Numbered(LanguageString::CpiTitle, 6, false) : std::u16string());
}

}  // namespace korvane
