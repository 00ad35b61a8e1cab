#pragma once

#include <string>

#include "qt/skin_image_widget.h"
#include "skin/skin.h"

namespace korvane {

// What a control of the main window's pages does, for its tooltip and a screen reader, in the
// current language, where its caption or the label beside it does not say it (the DPI levels'
// checks, buttons, spins and colours, the light's switch, swatch, modes and steps, the report
// rates, the wheel's arrows, the profile bar's resets, the Home page's switch and rows). Texts
// that depend on the page's state (the level in use, the colour mode) read it from the skin.
// Empty for every other control.
std::u16string ControlTooltip(const TSkin& skin, const TSkinButton& button);

// The page's image shows these texts as its controls' tooltips (DescribeSkinControls).
void DescribePageControls(SkinImageWidget& image, const TSkin& skin);

}  // namespace korvane
