#include "ui/widgets/skin_tooltips.h"

#include <QToolTip>

#include "ui/widgets/dark_palette.h"

namespace korvane {

void DescribeSkinControls(SkinImageWidget& image, SkinImageWidget::Describer describe) {
  // Tooltips have one palette for the whole program; every tooltip of it sits on a dark window.
  QToolTip::setPalette(SkinDarkPalette());
  image.SetDescriber(std::move(describe));
}

}  // namespace korvane
