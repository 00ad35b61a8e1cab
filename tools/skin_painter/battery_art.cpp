/*
 * Draws the battery pictures and names their bitmap files, both by the same index. A picture is an
 * outlined shell with a terminal at its right; index 0 gets a dash in disabled colours, and higher
 * indices get index - 1 lit cells.
 */
#include "battery_art.h"

#include <QPainter>
#include <array>

#include "picture_files.h"
#include "theme.h"

namespace korvane::painter {

const char* BatteryPictureName(int index) {
  static constexpr std::array<const char*, kBatteryPictures> kNames = {
      "BatteryStateNone.bmp", "BatteryState0.bmp", "BatteryState1.bmp", "BatteryState2.bmp",
      "BatteryState3.bmp",    "BatteryState4.bmp", "BatteryState5.bmp", "BatteryState6.bmp"};
  // at() throws on an index outside the table; a negative one turns into a huge unsigned number
  // and throws too.
  return kNames.at(static_cast<std::size_t>(index));
}

// The picture is copied into the bottom band as it is, so its ground is the band's colour.
QImage BatteryPicture(int index, QSize size, int scale) {
  QImage picture = Canvas(size, scale, QImage::Format_RGB32);
  picture.fill(theme::kTitleBar);
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing);
  const double w = size.width(), h = size.height();
  const QRectF shell(1.5, 1.5, w - 6, h - 3);
  const bool known = index > 0;
  const QColor edge = known ? theme::kGlyph : theme::kGlyphDisabled;
  p.setPen(QPen(edge, 1.5));
  p.setBrush(Qt::NoBrush);
  p.drawRoundedRect(shell, 3, 3);
  p.setPen(Qt::NoPen);
  p.setBrush(edge);
  p.drawRoundedRect(QRectF(w - 4, h / 2 - 3.5, 3, 7), 1, 1);
  if (!known) {  // unknown: a dash in the middle
    p.drawRoundedRect(QRectF(w / 2 - 6, h / 2 - 1, 10, 2), 1, 1);
    return picture;
  }
  const int cells = index - 1;
  const QColor fill = cells <= 1 ? theme::kWarn : theme::kAccent;
  const double inner = shell.width() - 4;
  // Six cells with five 1-pixel gaps fill the shell less 2 pixels at each end: a width of 39 gives
  // a shell of 33, an inner width of 29 and cells of 4.
  const double cell = (inner - 5 * 1.0) / 6;
  for (int i = 0; i < cells; ++i) {
    p.setBrush(fill);
    p.drawRect(QRectF(shell.left() + 2 + i * (cell + 1), shell.top() + 2, cell, shell.height() - 4));
  }
  return picture;
}

}  // namespace korvane::painter
