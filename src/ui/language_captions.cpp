/*
 * Writes language texts, looked up by number, onto named elements of the skins. ApplySkinCaptions
 * takes the skins that exist one after another: the shared captions first, then the page's own,
 * and PaintAll last, so that one paint shows them all. SetDpiColorCaptions can also be called
 * alone, but it does not call PaintAll itself.
 */
#include "ui/language_captions.h"

#include <array>
#include <string_view>
#include <utility>

#include "localization/localization.h"
#include "skin/window_button_names.h"

namespace korvane {
namespace {

using Caption = std::pair<std::string_view, int>;

// The tables hold text numbers, not texts, and the lookup happens on every call, so running this
// again is enough to bring in another language.
void SetCaptions(TSkin& skin, std::span<const Caption> captions) {
  for (const auto& [name, index] : captions) skin.SetCaption(name, GetLanguageString(index));
}

// Text `index` followed by the number 1..5, with or without a blank between.
std::u16string Numbered(int index, int number, bool blank) {
  std::u16string text = GetLanguageString(index);
  if (blank) text += u' ';
  // Yields a single digit, so the number must stay below 10: 3 gives u'3', while 10 would give the
  // character after u'9'.
  text += static_cast<char16_t>(u'0' + number);
  return text;
}

constexpr int kProfileText = 80;
constexpr int kCpiText = 93;

}  // namespace

void SetCommonCaptions(TSkin& skin) {
  // The array size is written out by hand. A surplus row fails to compile, but a missing one
  // leaves a trailing pair with an empty name and index 0, which SetCaptions would still pass on.
  static constexpr std::array<Caption, 7> kCommands = {{{"BUTTON_OK", 85},
                                                        {"BUTTON_CANCEL", 86},
                                                        {"BUTTON_APPLY", 87},
                                                        {"Save", 81},
                                                        {"Load", 82},
                                                        {"Reset", 83},
                                                        {"Reset All", 84}}};
  SetCaptions(skin, kCommands);
  // Indices start at 0 and the shown numbers at 1, so the button at index 2 reads text 80, a blank
  // and "3".
  for (std::size_t i = 0; i < button_names::kProfileButtons.size(); ++i)
    skin.SetCaption(button_names::kProfileButtons[i], Numbered(kProfileText, static_cast<int>(i) + 1, true));
}

void SetDpiColorCaptions(TSkin* dpiPage, bool dpiIndicator) {
  // Null is accepted, so a caller may pass the page pointer unchecked.
  if (dpiPage == nullptr) return;
  // The flag picks both the heading and the entries below it. When set, the heading is text 95 and
  // the third entry is text 93 followed directly by "3"; otherwise they are text 94 and text 80
  // with "3".
  dpiPage->SetCaption("DPIColorCaption", GetLanguageString(dpiIndicator ? 95 : 94));
  const int entryText = dpiIndicator ? kCpiText : kProfileText;
  for (std::size_t i = 0; i < button_names::kDpiColorModeCaptions.size(); ++i)
    dpiPage->SetCaption(button_names::kDpiColorModeCaptions[i],
                        Numbered(entryText, static_cast<int>(i) + 1, false));
}

void ApplySkinCaptions(const CaptionedSkins& skins, bool dpiIndicator, std::u16string_view version) {
  // The four pointers are tested independently, so a null one skips its own block and no other.
  if (TSkin* frame = skins.frame) {
    SetCommonCaptions(*frame);
    static constexpr std::array<Caption, 5> kFrame = {
        {{"Language", 77}, {"Home Page", 113}, {"Button Page", 114}, {"ADV Page", 115}, {"DPI Page", 79}}};
    SetCaptions(*frame, kFrame);
    // Nothing is put between the two parts, so a blank before the version has to come from text
    // 117 or from the version itself.
    frame->SetCaption("Version", GetLanguageString(117) + std::u16string(version));
    frame->PaintAll();
  }
  if (TSkin* page = skins.buttonPage) {
    SetCommonCaptions(*page);
    page->SetCaption("Macro Edit", GetLanguageString(116));
    page->PaintAll();
  }
  if (TSkin* page = skins.advPage) {
    SetCommonCaptions(*page);
    static constexpr std::array<Caption, 13> kAdv = {{{"ReportRateCaption", 92},
                                                      {"ScrollSpeedCaption", 90},
                                                      {"RadioOnePageCaption", 120},
                                                      {"DoubleClickSpeedCaption", 88},
                                                      {"EnhancePointCaption", 91},
                                                      {"PointSpeedCaption", 89},
                                                      {"Lower Power", 110},
                                                      {"Moderate Power", 111},
                                                      {"High Power", 112},
                                                      {"ResetCaption", 118},
                                                      {"ResetCaption1", 119},
                                                      {"PointVisibilityCaption", 121},
                                                      {"DisplayPointTrailsCaption", 122}}};
    SetCaptions(*page, kAdv);
    page->PaintAll();
  }
  if (TSkin* page = skins.dpiPage) {
    SetCommonCaptions(*page);
    static constexpr std::array<Caption, 4> kDpi = {{{"DPIModeCaption", 93},
                                                     {"BrightnessCaption", 96},
                                                     {"BreathingCaption", 97},
                                                     {"BreathLighFuncCaption", 98}}};
    SetCaptions(*page, kDpi);
    // Has to come before PaintAll, or the heading and numbered entries would miss this paint.
    SetDpiColorCaptions(page, dpiIndicator);
    page->PaintAll();
  }
}

}  // namespace korvane
