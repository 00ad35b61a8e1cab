#include "program_icon.h"

#include <QPainter>
#include <cstdio>

#include "theme.h"

namespace korvane::painter {
namespace {

constexpr double kUnits = 32.0;

IconShape Tile(const QRectF& rect, double radius, const QColor& fill) {
  IconShape s;
  s.rect = rect;
  s.radius = radius;
  s.fill = fill;
  return s;
}

IconShape Outline(const QRectF& rect, double radius, const QColor& ink, double width) {
  IconShape s;
  s.rect = rect;
  s.radius = radius;
  s.stroke = ink;
  s.strokeWidth = width;
  return s;
}

IconShape Line(QPointF from, QPointF to, const QColor& ink, double width, bool roundCap) {
  IconShape s;
  s.kind = IconShape::Kind::Line;
  s.from = from;
  s.to = to;
  s.stroke = ink;
  s.strokeWidth = width;
  s.roundCap = roundCap;
  return s;
}

std::string Number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

std::string Colour(const QColor& colour) {
  return colour.isValid() ? colour.name(QColor::HexRgb).toStdString() : "none";
}

std::string Paint(const IconShape& s) {
  std::string attributes = " fill=\"" + Colour(s.fill) + "\"";
  if (s.stroke.isValid()) {
    attributes.append(" stroke=\"")
        .append(Colour(s.stroke))
        .append("\" stroke-width=\"")
        .append(Number(s.strokeWidth))
        .append("\" stroke-linecap=\"")
        .append(s.roundCap ? "round" : "square")
        .append("\"");
  }
  return attributes;
}

}  // namespace

std::vector<IconShape> ProgramIconShapes(bool connected) {
  const QColor ink = connected ? theme::kAccent : theme::kGlyph;
  std::vector<IconShape> shapes{
      Tile(QRectF(1, 1, 30, 30), 7, theme::kTitleBar),
      Outline(QRectF(9.5, 5, 13, 22), 6.5, ink, 2.2),
      Line(QPointF(16, 6), QPointF(16, 12.5), ink, 2.2, false),
      Line(QPointF(10, 13), QPointF(22, 13), ink, 2.2, false),
  };
  if (!connected) shapes.push_back(Line(QPointF(6, 26), QPointF(26, 6), theme::kWarn, 3.0, true));
  return shapes;
}

QImage PaintIcon(const std::vector<IconShape>& shapes, int side) {
  QImage icon(side, side, QImage::Format_ARGB32);
  icon.fill(Qt::transparent);
  QPainter p(&icon);
  p.setRenderHint(QPainter::Antialiasing);
  p.scale(side / kUnits, side / kUnits);
  for (const IconShape& s : shapes) {
    p.setBrush(s.fill.isValid() ? QBrush(s.fill) : QBrush(Qt::NoBrush));
    p.setPen(s.stroke.isValid()
                 ? QPen(s.stroke, s.strokeWidth, Qt::SolidLine, s.roundCap ? Qt::RoundCap : Qt::SquareCap)
                 : QPen(Qt::NoPen));
    if (s.kind == IconShape::Kind::RoundedRect) {
      p.drawRoundedRect(s.rect, s.radius, s.radius);
    } else {
      p.drawLine(s.from, s.to);
    }
  }
  return icon;
}

std::string IconSvg(const std::vector<IconShape>& shapes) {
  std::string svg =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"32\" height=\"32\" viewBox=\"0 0 32 32\">\n";
  for (const IconShape& s : shapes) {
    if (s.kind == IconShape::Kind::RoundedRect) {
      svg.append("  <rect x=\"")
          .append(Number(s.rect.x()))
          .append("\" y=\"")
          .append(Number(s.rect.y()))
          .append("\" width=\"")
          .append(Number(s.rect.width()))
          .append("\" height=\"")
          .append(Number(s.rect.height()))
          .append("\" rx=\"")
          .append(Number(s.radius))
          .append("\"");
    } else {
      svg.append("  <line x1=\"")
          .append(Number(s.from.x()))
          .append("\" y1=\"")
          .append(Number(s.from.y()))
          .append("\" x2=\"")
          .append(Number(s.to.x()))
          .append("\" y2=\"")
          .append(Number(s.to.y()))
          .append("\"");
    }
    svg.append(Paint(s)).append("/>\n");
  }
  svg.append("</svg>\n");
  return svg;
}

}  // namespace korvane::painter
