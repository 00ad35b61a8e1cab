#pragma once

#include <string>

#include "qt/skin_image_widget.h"
#include "skin/skin.h"

namespace korvane {

// What a screen reader calls a control of the configurator's windows that shows no caption of its
// own, in the window's language: the caption that labels it on its page (a slider's, a spin box's
// or a check box's label, with its column where a row has several), or what it does (the title
// band's buttons, the list's arrows). Empty for a control it does not know: the window's own
// description of it, or its caption, names it then.
std::u16string ControlName(const TSkin& skin, const TSkinButton& button);

// The image control of the skin gives screen readers these names.
void SetControlNames(SkinImageWidget& image, const TSkin& skin);

}  // namespace korvane
