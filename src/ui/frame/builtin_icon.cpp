/*
 * Paints the tray icon at run time: DrawIcon measures everything in fractions of the edge length,
 * and BuiltInTrayIcon calls it once for each size and gathers the pixmaps in one QIcon.
 */
#include "ui/frame/builtin_icon.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace korvane {
namespace {

constexpr QColor kBackground(0x16, 0x1a, 0x22);
constexpr QColor kAccent(0x1c, 0xc8, 0xdc);

QPixmap DrawIcon(int size) {
  QPixmap pixmap(size, size);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  const qreal s = size;
  painter.setPen(Qt::NoPen);
  painter.setBrush(kBackground);
  painter.drawRoundedRect(QRectF(0, 0, s, s), s * 0.22, s * 0.22);
  // Two chevrons, one below the other, as on the window's title band.
  QPen pen(kAccent, s * 0.11, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  painter.setPen(pen);
  painter.setBrush(Qt::NoBrush);
  // At size 32 the first chevron runs from (8, 8.96) down to (16, 16) and up to (24, 8.96); the
  // second lies 6.4 pixels lower.
  for (const qreal top : {0.28, 0.48}) {
    QPainterPath chevron;
    chevron.moveTo(s * 0.25, s * top);
    chevron.lineTo(s * 0.5, s * (top + 0.22));
    chevron.lineTo(s * 0.75, s * top);
    painter.drawPath(chevron);
  }
  return pixmap;
}

}  // namespace

QIcon BuiltInTrayIcon() {
  QIcon icon;
  for (const int size : {16, 22, 24, 32, 48, 64}) icon.addPixmap(DrawIcon(size));
  return icon;
}

}  // namespace korvane
