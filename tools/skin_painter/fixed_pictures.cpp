/*
 * Paints two small pictures that do not depend on any skin's layout. The slider thumb is drawn
 * softly on one canvas and then flattened pixel by pixel into a second, opaque one; the tray icon
 * only picks a set of shapes and has it painted.
 */
#include "fixed_pictures.h"

#include <QPainter>
#include <QRadialGradient>

#include "picture_files.h"
#include "program_icon.h"
#include "theme.h"

namespace korvane::painter {
namespace {

const QColor kThumbKey{0xff, 0x00, 0xff};
constexpr int kThumbSide = 18;

}  // namespace

QImage ThumbPicture(int scale) {
  // Drawn with soft edges on transparency, then flattened: pixels mostly covered are laid over
  // the card colour (the ground sliders sit on), the rest become key colour, so no pink fringe.
  const QSize side(kThumbSide, kThumbSide);
  QImage soft = Canvas(side, scale, QImage::Format_ARGB32);
  soft.fill(Qt::transparent);
  {
    QPainter p(&soft);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF centre(kThumbSide / 2.0, kThumbSide / 2.0);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 255));
    // With centre 9 and radius 8 the rim starts at x = 1, so column 0 stays transparent and turns
    // into key colour, where the engine looks for it. A radius near 9 would cover that pixel.
    p.drawEllipse(centre, 8.0, 8.0);
    QRadialGradient shade(centre - QPointF(2, 2), 9);
    shade.setColorAt(0, QColor(0xf4, 0xf8, 0xfc));
    shade.setColorAt(1, QColor(0xb8, 0xc2, 0xd0));
    p.setBrush(shade);
    p.drawEllipse(centre, 7.0, 7.0);
    p.setBrush(theme::kAccent);
    p.drawEllipse(centre, 3.0, 3.0);
  }
  QImage thumb = Canvas(side, scale, QImage::Format_RGB32);
  for (int y = 0; y < thumb.height(); ++y) {
    for (int x = 0; x < thumb.width(); ++x) {
      const QColor pixel = soft.pixelColor(x, y);
      if (pixel.alpha() < 128) {
        thumb.setPixelColor(x, y, kThumbKey);
        continue;
      }
      // pixelColor gives channels not multiplied by alpha, so they are weighted here: at alpha 191
      // a is about 0.75, leaving a quarter of the card colour.
      const double a = pixel.alphaF();
      const auto mix = [a](int front, int back) { return static_cast<int>(front * a + back * (1 - a)); };
      thumb.setPixelColor(
          x, y,
          QColor(mix(pixel.red(), theme::kCard.red()), mix(pixel.green(), theme::kCard.green()),
                 mix(pixel.blue(), theme::kCard.blue())));
    }
  }
  return thumb;
}

QImage TrayIconPicture(int side, bool connected) {
  return PaintIcon(ProgramIconShapes(connected), side);
}

}  // namespace korvane::painter
