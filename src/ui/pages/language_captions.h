#pragma once

#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "localization/language_string.h"
#include "skin/skin.h"

namespace korvane {

// A button of a skin and the language string it shows.
using Caption = std::pair<std::string_view, LanguageString>;

// Each caption's text from the current string list.
void SetCaptions(TSkin& skin, std::span<const Caption> captions);

// A page's label: white, 8 points, disabled so that it takes no clicks; its text comes with the
// language's captions.
void StylePageCaption(TSkin& skin, std::string_view name, Alignment align);

// The profile bar's captions: OK, Cancel, Apply, Save, Load, Reset, Reset All and the five
// profile buttons ("PROFILE 1" .. "PROFILE 5" in English).
void SetCommonCaptions(TSkin& skin);

// The DPI page's colour title and entries: the CPI texts when the indicator shows the level
// colours, the profile texts otherwise. Nothing without the DPI page.
void SetDpiColorCaptions(TSkin* dpiPage, bool dpiIndicator);

}  // namespace korvane
