/*
 * Holds a table of small vector pictures, each a function that strokes or fills shapes in one ink
 * colour, and looks them up by name. Drawing fits the 24-unit grid into the caller's box and then
 * runs the function found. Measuring goes through that same drawing on a scratch image and scans
 * the result, so the measured area follows the shapes without a second table. The functions share
 * the painter's pen and brush, so each sets what it needs before it draws.
 */
#include "icon_art.h"

#include <QImage>
#include <QPainterPath>
#include <QPolygonF>
#include <cmath>
#include <functional>
#include <map>
#include <numbers>

namespace korvane::painter {
namespace {

// Glyphs are drawn on a 24 x 24 grid; the painter is scaled to the box beforehand.
using Glyph = std::function<void(QPainter&, const QColor&)>;

// Round caps reach half the pen width past both ends: a 2-unit line from 7 to 17 inks 6 to 18.
// Keep end points at least that far inside the grid, since nothing clips a glyph to its box.
QPen Stroke(const QColor& ink, double width = 2.0) {
  return QPen(ink, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// Leaves its pen set on the painter, so a filled shape drawn afterwards needs Qt::NoPen again or
// it gains an outline.
void Line(QPainter& p, const QColor& ink, QPointF a, QPointF b, double width = 2.0) {
  p.setPen(Stroke(ink, width));
  p.drawLine(a, b);
}

void Polyline(QPainter& p, const QColor& ink, std::initializer_list<QPointF> points, double width = 2.0) {
  p.setPen(Stroke(ink, width));
  p.setBrush(Qt::NoBrush);
  const QPolygonF polygon(points);
  p.drawPolyline(polygon);
}

void Bars(QPainter& p, const QColor& ink, int count) {
  p.setPen(Qt::NoPen);
  for (int i = 0; i < 4; ++i) {
    // Heights are 5, 9, 13 and 17, all standing on y = 21, so the tops step up from 16 to 4.
    const double height = 5.0 + 4.0 * i;
    QColor colour = ink;
    // Bars past the count are faint, not absent. They still count as ink when the glyph is
    // measured, so bars1 to bars4 have the same bounds. The alpha replaces that of the ink instead
    // of scaling it.
    if (i >= count) colour.setAlpha(56);
    p.setBrush(colour);
    p.drawRoundedRect(QRectF(3.0 + 5.0 * i, 21.0 - height, 3.4, height), 1.0, 1.0);
  }
}

// A positive span runs counter-clockwise, a negative one clockwise, and the head turns to suit.
// The radius 7 and centre 12 used for the tip repeat the circle's rectangle, so they have to
// change together.
void ArrowArc(QPainter& p, const QColor& ink, double startDeg, double spanDeg) {
  p.setPen(Stroke(ink));
  p.setBrush(Qt::NoBrush);
  const QRectF circle(5, 5, 14, 14);
  // drawArc counts in sixteenths of a degree: a span of 280 becomes 4480.
  p.drawArc(circle, static_cast<int>(startDeg * 16), static_cast<int>(spanDeg * 16));
  // Arrow head at the end of the arc (Qt angles run counter-clockwise from 3 o'clock).
  const double end = (startDeg + spanDeg) * std::numbers::pi / 180.0;
  const QPointF tip(12 + 7 * std::cos(end), 12 - 7 * std::sin(end));
  // The direction of travel is the tangent, a quarter turn on from the radius. For start 200 and
  // span 280 the end is 480, the same as 120 degrees: the tip lies near (8.5, 5.9) and dir is 210
  // degrees, down and to the left.
  const double dir = end + (spanDeg > 0 ? std::numbers::pi / 2 : -std::numbers::pi / 2);
  // Points against the travel, with the y sign flipped because screen y grows downwards. The wings
  // sit 4 units back and 3 to either side of the tip.
  const QPointF back(-std::cos(dir), std::sin(dir));
  const QPointF side(back.y(), -back.x());
  Polyline(p, ink, {tip + 4 * back + 3 * side, tip, tip + 4 * back - 3 * side});
}

// Built once, on the first call, and constant from then on. The functions capture nothing, so one
// table serves every painter and colour.
const std::map<QString, Glyph>& Glyphs() {
  static const std::map<QString, Glyph> glyphs = {
      {"close",
       [](QPainter& p, const QColor& c) {
         Line(p, c, {7, 7}, {17, 17});
         Line(p, c, {17, 7}, {7, 17});
       }},
      {"minimise",
       [](QPainter& p, const QColor& c) {
         Line(p, c, {7, 16}, {17, 16});
       }},
      {"chevron",
       [](QPainter& p, const QColor& c) {
         Polyline(p, c, {{7, 10}, {12, 15}, {17, 10}});
       }},
      {"plus",
       [](QPainter& p, const QColor& c) {
         Line(p, c, {6, 12}, {18, 12});
         Line(p, c, {12, 6}, {12, 18});
       }},
      {"minus",
       [](QPainter& p, const QColor& c) {
         Line(p, c, {6, 12}, {18, 12});
       }},
      {"arrow",
       [](QPainter& p, const QColor& c) {
         Line(p, c, {5, 12}, {18, 12});
         Polyline(p, c, {{13, 7}, {18, 12}, {13, 17}});
       }},
      {"up",
       [](QPainter& p, const QColor& c) {
         Polyline(p, c, {{7, 14}, {12, 9}, {17, 14}});
       }},
      {"window",
       [](QPainter& p, const QColor& c) {  // a program's window with its title bar
         p.setPen(Stroke(c, 1.6));
         p.setBrush(Qt::NoBrush);
         p.drawRoundedRect(QRectF(4, 5, 16, 14), 2, 2);
         p.drawLine(QPointF(4, 9), QPointF(20, 9));
         p.setPen(Qt::NoPen);
         p.setBrush(c);
         p.drawEllipse(QRectF(6, 6.2, 1.8, 1.8));
       }},
      {"desktop",
       [](QPainter& p, const QColor& c) {  // a screen on its stand: every other program
         p.setPen(Stroke(c, 1.6));
         p.setBrush(Qt::NoBrush);
         p.drawRoundedRect(QRectF(4, 5, 16, 11), 2, 2);
         p.drawLine(QPointF(12, 16), QPointF(12, 19));
         p.drawLine(QPointF(8, 19.5), QPointF(16, 19.5));
       }},
      {"globe",
       [](QPainter& p, const QColor& c) {
         p.setPen(Stroke(c, 1.6));
         p.setBrush(Qt::NoBrush);
         p.drawEllipse(QRectF(4, 4, 16, 16));
         p.drawEllipse(QRectF(8.5, 4, 7, 16));
         p.drawLine(QPointF(4, 12), QPointF(20, 12));
       }},
      {"help",
       [](QPainter& p, const QColor& c) {  // a life ring
         p.setPen(Stroke(c, 1.6));
         p.setBrush(Qt::NoBrush);
         p.drawEllipse(QRectF(4, 4, 16, 16));
         p.drawEllipse(QRectF(8.5, 8.5, 7, 7));
         // Four spokes join the inner ring, radius 3.5, to the outer one, radius 8.
         for (double a : {45.0, 135.0, 225.0, 315.0}) {
           const double r = a * std::numbers::pi / 180.0;
           p.drawLine(QPointF(12 + 3.5 * std::cos(r), 12 + 3.5 * std::sin(r)),
                      QPointF(12 + 8 * std::cos(r), 12 + 8 * std::sin(r)));
         }
       }},
      {"bars1", [](QPainter& p, const QColor& c) { Bars(p, c, 1); }},
      {"bars2", [](QPainter& p, const QColor& c) { Bars(p, c, 2); }},
      {"bars3", [](QPainter& p, const QColor& c) { Bars(p, c, 3); }},
      {"bars4", [](QPainter& p, const QColor& c) { Bars(p, c, 4); }},
      {"steady",
       [](QPainter& p, const QColor& c) {  // a light that stays on
         p.setPen(Qt::NoPen);
         p.setBrush(c);
         p.drawEllipse(QRectF(8, 8, 8, 8));
         // The rays come after the disc because Line sets a pen, which would outline the disc.
         // They start 6.5 from the centre, clear of the disc's radius of 4 even with their round
         // caps.
         for (int i = 0; i < 8; ++i) {
           const double r = i * std::numbers::pi / 4;
           Line(p, c, {12 + 6.5 * std::cos(r), 12 + 6.5 * std::sin(r)},
                {12 + 9.5 * std::cos(r), 12 + 9.5 * std::sin(r)}, 1.6);
         }
       }},
      {"breath",
       [](QPainter& p, const QColor& c) {  // a light that swells and fades
         QPainterPath wave(QPointF(2, 12));
         // One full sine wave in steps of one unit: the crest is at (7, 6), the trough at (17,
         // 18), and both ends lie on y = 12.
         for (int x = 2; x <= 22; ++x) wave.lineTo(x, 12 - 6 * std::sin((x - 2) * std::numbers::pi / 10.0));
         p.setPen(Stroke(c));
         // Without this a brush left on the painter would fill the open curve.
         p.setBrush(Qt::NoBrush);
         p.drawPath(wave);
       }},
      {"ctrl",
       [](QPainter& p, const QColor& c) {
         Polyline(p, c, {{6, 15}, {12, 8}, {18, 15}}, 2.2);
       }},
      {"shift",
       [](QPainter& p, const QColor& c) {
         const QPolygonF arrow({{12, 4}, {20, 12}, {15.5, 12}, {15.5, 19}, {8.5, 19}, {8.5, 12}, {4, 12}});
         p.setPen(Stroke(c, 1.8));
         p.setBrush(Qt::NoBrush);
         p.drawPolygon(arrow);
       }},
      {"alt",
       [](QPainter& p, const QColor& c) {
         Polyline(p, c, {{4, 7}, {9, 7}, {15, 17}, {20, 17}});
         Line(p, c, {14, 7}, {20, 7});
       }},
      {"win",
       [](QPainter& p, const QColor& c) {
         p.setPen(Qt::NoPen);
         p.setBrush(c);
         // i % 2 gives the column and i / 2, an integer division, the row. Squares of 6 at a pitch
         // of 7.5 leave gaps of 1.5.
         for (int i = 0; i < 4; ++i)
           p.drawRoundedRect(QRectF(5 + (i % 2) * 7.5, 5 + (i / 2) * 7.5, 6, 6), 1, 1);
       }},
      {"none",
       [](QPainter& p, const QColor& c) {
         p.setPen(Stroke(c));
         p.setBrush(Qt::NoBrush);
         p.drawEllipse(QRectF(5, 5, 14, 14));
         p.drawLine(QPointF(7.5, 16.5), QPointF(16.5, 7.5));
       }},
      {"repeat_count",
       [](QPainter& p, const QColor& c) {  // a loop with a count
         // The arc leaves 120 to 200 degrees open at the upper left; the three repeat glyphs share
         // this loop and differ in the mark inside it.
         ArrowArc(p, c, 200, 280);
         p.setPen(Qt::NoPen);
         p.setBrush(c);
         for (int i = 0; i < 3; ++i) p.drawEllipse(QRectF(8.3 + 2.8 * i, 11, 2, 2));
       }},
      {"repeat_toggle",
       [](QPainter& p, const QColor& c) {  // loop until pressed again
         ArrowArc(p, c, 200, 280);
         p.setPen(Qt::NoPen);
         p.setBrush(c);
         p.drawPolygon(QPolygonF({{10, 9}, {15, 12}, {10, 15}}));
       }},
      {"repeat_hold",
       [](QPainter& p, const QColor& c) {  // loop while held down
         ArrowArc(p, c, 200, 280);
         Polyline(p, c, {{9.5, 10.5}, {12, 13}, {14.5, 10.5}}, 1.8);
       }},
      {"clock",
       [](QPainter& p, const QColor& c) {
         p.setPen(Stroke(c, 1.8));
         p.setBrush(Qt::NoBrush);
         p.drawEllipse(QRectF(4, 4, 16, 16));
         Polyline(p, c, {{12, 7.5}, {12, 12}, {15.5, 14}}, 1.8);
       }},
      {"loop",
       [](QPainter& p, const QColor& c) {
         // Two arcs of 150 degrees, ending at 180 and 360, leave gaps of 30 degrees between them.
         ArrowArc(p, c, 30, 150);
         ArrowArc(p, c, 210, 150);
       }},
      {"record",
       [](QPainter& p, const QColor& c) {
         p.setPen(Qt::NoPen);
         p.setBrush(c);
         p.drawEllipse(QRectF(6, 6, 12, 12));
       }},
      {"speed",
       [](QPainter& p, const QColor& c) {
         p.setPen(Stroke(c, 1.8));
         p.setBrush(Qt::NoBrush);
         // The rectangle's centre is (12, 14), so the needle starts there and the hub, drawn last,
         // covers its root.
         p.drawArc(QRectF(4, 6, 16, 16), 0, 180 * 16);
         Line(p, c, {12, 14}, {16.5, 9.5}, 1.8);
         p.setPen(Qt::NoPen);
         p.setBrush(c);
         p.drawEllipse(QRectF(10.5, 12.5, 3, 3));
       }},
      {"bulb",
       [](QPainter& p, const QColor& c) {
         p.setPen(Stroke(c, 1.7));
         p.setBrush(Qt::NoBrush);
         p.drawEllipse(QRectF(6.5, 3.5, 11, 11));
         Line(p, c, {9.5, 17.5}, {14.5, 17.5}, 1.7);
         Line(p, c, {10.5, 20.5}, {13.5, 20.5}, 1.7);
       }},
  };
  return glyphs;
}

}  // namespace

// An unknown name returns before the painter is touched; otherwise save and restore keep the
// transform, pen and brush changes from the caller.
bool DrawIcon(QPainter& painter, const QRectF& box, const QString& name, const QColor& ink) {
  const auto glyph = Glyphs().find(name);
  if (glyph == Glyphs().end()) return false;
  const double side = std::min(box.width(), box.height());
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  // The shorter side sets the size: a 30 x 20 box at the origin gives side 20, an offset of (5, 0)
  // and a scale of 0.83, which thins a 2-unit stroke to 1.67. Translating first keeps the offset
  // in the caller's units.
  painter.translate(box.center().x() - side / 2, box.center().y() - side / 2);
  painter.scale(side / 24.0, side / 24.0);
  glyph->second(painter, ink);
  painter.restore();
  return true;
}

// The result is in whole pixels from the box's own top left corner, so a caller has to add the
// box's position. Each call draws and scans the whole picture.
QRectF IconInkBounds(const QString& name, int side) {
  QImage picture(side, side, QImage::Format_ARGB32_Premultiplied);
  picture.fill(Qt::transparent);
  {
    QPainter painter(&picture);
    if (!DrawIcon(painter, QRectF(0, 0, side, side), name, Qt::black)) return {};
  }
  QRect ink;
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      // Even a barely touched edge pixel counts. Uniting with the initial null rectangle gives the
      // pixel itself, so the first inked pixel needs no special case.
      if (qAlpha(picture.pixel(x, y)) != 0) ink |= QRect(x, y, 1, 1);
    }
  }
  return QRectF(ink);
}

}  // namespace korvane::painter
