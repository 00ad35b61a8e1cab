#include "ui/widgets/color_dialog.h"

#include <QColorDialog>

#include "ui/widgets/dark_palette.h"

namespace korvane {
namespace {

QColor ToQColor(Rgb color) {
  return QColor(static_cast<int>(color & 0xFF), static_cast<int>(color >> 8 & 0xFF),
                static_cast<int>(color >> 16 & 0xFF));
}

Rgb FromQColor(const QColor& color) {
  return static_cast<Rgb>(color.red()) | static_cast<Rgb>(color.green()) << 8 |
         static_cast<Rgb>(color.blue()) << 16;
}

}  // namespace

std::optional<Rgb> ChooseColor(QWidget* owner, Rgb initial) {
  QColorDialog dialog(ToQColor(initial), owner);
  // Qt's own dialog, so that it takes the palette (a desktop's dialog would not).
  dialog.setOption(QColorDialog::DontUseNativeDialog);
  dialog.setPalette(SkinDarkPalette());
  const bool chosen = dialog.exec() == QDialog::Accepted;
  // Without a window manager nobody hands the focus back, and the window's skins would stop
  // reacting.
  if (owner != nullptr && owner->isVisible()) owner->activateWindow();
  if (!chosen) return std::nullopt;
  return FromQColor(dialog.selectedColor());
}

}  // namespace korvane
