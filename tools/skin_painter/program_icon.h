#pragma once

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <string>
#include <vector>

namespace korvane::painter {

// One stroke or fill of the program's icon, in units of a 32 x 32 square.
struct IconShape {
  enum class Kind { RoundedRect, Line };
  Kind kind = Kind::RoundedRect;
  QRectF rect;        // RoundedRect
  double radius = 0;  // RoundedRect corner radius
  QPointF from, to;   // Line
  QColor fill;        // invalid: not filled
  QColor stroke;      // invalid: no outline
  double strokeWidth = 0;
  bool roundCap = false;  // else square ends, as QPen draws by default
};

// The program's icon: a mouse on a dark tile, in the accent colour while connected, grey with a
// red slash while unplugged. The tray icons, the icon theme's PNG sizes and its scalable SVG are
// all drawn from this one description.
std::vector<IconShape> ProgramIconShapes(bool connected);

// The shapes painted on a transparent square of `side` pixels.
QImage PaintIcon(const std::vector<IconShape>& shapes, int side);

// The shapes as an SVG document with a 32 x 32 view box.
std::string IconSvg(const std::vector<IconShape>& shapes);

}  // namespace korvane::painter
