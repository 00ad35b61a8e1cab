#include "ui/widgets/clear_field_icon.h"

#include <QPainter>
#include <QPixmap>

#include "ui/widgets/dark_palette.h"

namespace korvane {
namespace {

// The icon's size in logical pixels, as the fields' side buttons show it.
constexpr int kIconSize = 16;

QPixmap Cross(int ratio, skin_palette::Color color, bool focused) {
  QPixmap pixmap(kIconSize * ratio, kIconSize * ratio);
  pixmap.setDevicePixelRatio(ratio);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(PaletteColor(color), 1.6, Qt::SolidLine, Qt::RoundCap));
  // A cross of 7 pixels in the middle of the icon.
  painter.drawLine(QPointF(4.5, 4.5), QPointF(11.5, 11.5));
  painter.drawLine(QPointF(11.5, 4.5), QPointF(4.5, 11.5));
  if (focused) {
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(PaletteColor(skin_palette::kAccent), 1.0));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(1.5, 1.5, kIconSize - 3.0, kIconSize - 3.0));
  }
  return pixmap;
}

}  // namespace

QIcon ClearFieldIcon(bool focused) {
  QIcon icon;
  for (const int ratio : {1, 2}) {
    icon.addPixmap(Cross(ratio, skin_palette::kGlyph, focused), QIcon::Normal);
    icon.addPixmap(Cross(ratio, skin_palette::kGlyphHover, focused), QIcon::Active);
  }
  return icon;
}

}  // namespace korvane
