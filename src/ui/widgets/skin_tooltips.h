#pragma once

#include "qt/skin_image_widget.h"

namespace korvane {

// Gives the skin image the texts of its controls: each shows as the control's tooltip, in the
// skins' dark colours, and names the control for a screen reader (SkinImageWidget::SetDescriber).
void DescribeSkinControls(SkinImageWidget& image, SkinImageWidget::Describer describe);

}  // namespace korvane
