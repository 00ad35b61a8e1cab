#pragma once

#include <string>
#include <string_view>

#include "skin/skin.h"

namespace korvane {

// The skins of the main window that carry captions; each may be missing.
struct CaptionedSkins {
  TSkin* frame = nullptr;
  TSkin* buttonPage = nullptr;
  TSkin* advPage = nullptr;
  TSkin* dpiPage = nullptr;
};

// A page's label: white, 8 points, disabled so that it takes no clicks; its text comes with the
// language's captions.
void StylePageCaption(TSkin& skin, std::string_view name, int align);

// The profile bar's captions: OK, Cancel, Apply, Save, Load, Reset, Reset All and the five
// profile buttons ("PROFILE 1" .. "PROFILE 5" in English).
void SetCommonCaptions(TSkin& skin);

// The DPI page's colour title and entries: the CPI texts when the indicator shows the level
// colours, the profile texts otherwise. Nothing without the DPI page.
void SetDpiColorCaptions(TSkin* dpiPage, bool dpiIndicator);

// Every caption of the skins from the current string list, then each skin repainted. The menu
// captions are the window's part (they are Qt's menus).
void ApplySkinCaptions(const CaptionedSkins& skins, bool dpiIndicator, std::u16string_view version);

}  // namespace korvane
