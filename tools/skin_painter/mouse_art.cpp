#include "mouse_art.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <array>

#include "picture_files.h"
#include "theme.h"

namespace korvane::painter {
namespace {

// The mouse is designed on a 260 x 392 grid and scaled to the picture.
constexpr double kDesignWidth = 260.0;
constexpr double kDesignHeight = 392.0;

QPainterPath BodyOutline() {
  QPainterPath body(QPointF(130, 16));
  body.cubicTo(80, 16, 54, 40, 52, 110);
  body.cubicTo(50, 170, 60, 200, 54, 240);
  body.cubicTo(46, 300, 62, 374, 130, 376);
  body.cubicTo(198, 374, 214, 300, 206, 240);
  body.cubicTo(200, 200, 210, 170, 208, 110);
  body.cubicTo(206, 40, 180, 16, 130, 16);
  body.closeSubpath();
  return body;
}

QPainterPath Pill(double x, double y, double w, double h) {
  QPainterPath path;
  path.addRoundedRect(QRectF(x, y, w, h), std::min(w, h) / 2, std::min(w, h) / 2);
  return path;
}

// The shape of button n (1 to 13) on the design grid.
QPainterPath ButtonShape(int button) {
  const QPainterPath body = BodyOutline();
  QPainterPath front;
  switch (button) {
    case 1:
      front.addRoundedRect(QRectF(0, 0, 127.5, 158), 18, 18);
      return body.intersected(front);
    case 2:
      front.addRoundedRect(QRectF(132.5, 0, 140, 158), 18, 18);
      return body.intersected(front);
    case 3:
      return Pill(121, 44, 18, 56);
    case 4:
      return Pill(121, 130, 18, 14);
    case 5:
      return Pill(121, 110, 18, 14);
    case 6:
      return Pill(196, 176, 13, 34);
    case 7:
      return Pill(196, 218, 13, 34);
    case 8:
      return Pill(48, 168, 13, 30);
    case 9:
      return Pill(47, 204, 13, 30);
    case 10:
      return Pill(64, 58, 13, 46);
    case 11:
      return Pill(42, 280, 14, 32);
    case 12:
      return Pill(44, 242, 14, 32);
    case 13: {
      QPainterPath circle;
      circle.addEllipse(QPointF(130, 184), 10, 10);
      return circle;
    }
    default:
      return {};
  }
}

QTransform DesignToPicture(QSize size) {
  const double scale = std::min(size.width() / kDesignWidth, size.height() / kDesignHeight);
  QTransform transform;
  transform.translate((size.width() - kDesignWidth * scale) / 2, (size.height() - kDesignHeight * scale) / 2);
  transform.scale(scale, scale);
  return transform;
}

QColor WithAlpha(QColor colour, int alpha) {
  colour.setAlpha(alpha);
  return colour;
}

void DrawBody(QPainter& p, bool lit) {
  const QPainterPath body = BodyOutline();
  // Shadow under the body.
  p.setPen(Qt::NoPen);
  QRadialGradient shadow(QPointF(130, 200), 128);
  shadow.setColorAt(0.7, QColor(0, 0, 0, 90));
  shadow.setColorAt(1, QColor(0, 0, 0, 0));
  p.setBrush(shadow);
  p.save();
  p.translate(130, 200);
  p.scale(1.0, 1.5);
  p.translate(-130, -200);
  p.drawEllipse(QPointF(130, 200), 128, 128);
  p.restore();

  QLinearGradient shell(QPointF(50, 0), QPointF(210, 0));
  shell.setColorAt(0.0, QColor(0x17, 0x1a, 0x20));
  shell.setColorAt(0.45, QColor(0x29, 0x2e, 0x38));
  shell.setColorAt(1.0, QColor(0x14, 0x16, 0x1b));
  p.setBrush(shell);
  p.setPen(QPen(QColor(0x3c, 0x43, 0x50), 1.6));
  p.drawPath(body);

  // The lighting strip around the rear and the logo mark on the palm rest.
  const QColor strip = lit ? theme::kAccent : theme::kAccentDim;
  QPainterPath rear(QPointF(62, 300));
  rear.cubicTo(70, 360, 100, 368, 130, 368);
  rear.cubicTo(160, 368, 190, 360, 198, 300);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(WithAlpha(strip, 70), 7, Qt::SolidLine, Qt::RoundCap));
  p.drawPath(rear);
  p.setPen(QPen(strip, 2.2, Qt::SolidLine, Qt::RoundCap));
  p.drawPath(rear);
  p.setPen(QPen(strip, 3.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawPolyline(QPolygonF({{114, 280}, {130, 296}, {146, 280}}));
  p.drawPolyline(QPolygonF({{118, 266}, {130, 278}, {142, 266}}));

  // Seams: between the two main buttons and behind them.
  p.setPen(QPen(QColor(0x0a, 0x0b, 0x0e), 2.0));
  p.drawLine(QPointF(130, 17), QPointF(130, 44));
  p.drawLine(QPointF(130, 100), QPointF(130, 110));
  QPainterPath seam(QPointF(53, 158));
  seam.cubicTo(90, 166, 170, 166, 207, 158);
  p.drawPath(seam);
}

void DrawButton(QPainter& p, int button, bool highlighted) {
  const QPainterPath shape = ButtonShape(button);
  if (highlighted) {
    p.setPen(Qt::NoPen);
    p.setBrush(WithAlpha(theme::kAccent, 70));
    p.drawPath(shape);
    p.setPen(QPen(theme::kAccent, 2.2));
    p.setBrush(Qt::NoBrush);
    p.drawPath(shape);
    return;
  }
  if (button == 1 || button == 2) return;  // the main buttons are the shell itself
  QLinearGradient face(shape.boundingRect().topLeft(), shape.boundingRect().bottomLeft());
  face.setColorAt(0, QColor(0x3a, 0x40, 0x4c));
  face.setColorAt(1, QColor(0x1c, 0x1f, 0x26));
  p.setPen(QPen(QColor(0x0a, 0x0b, 0x0e), 1.2));
  p.setBrush(face);
  p.drawPath(shape);
  if (button == 3) {  // the wheel's ribs
    p.setPen(QPen(QColor(0x12, 0x14, 0x18), 1.2));
    for (double y = 52; y < 96; y += 6) p.drawLine(QPointF(124, y), QPointF(136, y));
  }
}

}  // namespace

QPointF MouseButtonAnchor(int button, QSize size) {
  return DesignToPicture(size).map(ButtonShape(button).boundingRect().center());
}

QImage MousePicture(QSize size, int highlight, const std::vector<Leader>& leaders, int scale) {
  QImage picture = Canvas(size, scale, QImage::Format_RGB32);
  picture.fill(theme::kWindow);
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing);
  const auto drawLeaders = [&](bool lit) {
    for (const Leader& leader : leaders) {
      if ((leader.button == highlight) != lit) continue;
      p.setPen(QPen(lit ? theme::kAccent : theme::kEdge, lit ? 1.6 : 1.0));
      p.setBrush(Qt::NoBrush);
      p.drawPolyline(leader.path);
    }
  };
  drawLeaders(false);  // the body covers the inner ends of the others; the lit one runs over it
  p.save();
  p.setTransform(DesignToPicture(size));
  DrawBody(p, false);
  for (int button = 1; button <= kMouseButtons; ++button) DrawButton(p, button, button == highlight);
  p.restore();
  drawLeaders(true);
  for (const Leader& leader : leaders) {  // the end dots sit on the buttons
    const bool lit = leader.button == highlight;
    p.setPen(Qt::NoPen);
    p.setBrush(lit ? theme::kAccent : theme::kGlyph);
    p.drawEllipse(leader.path.back(), lit ? 3.5 : 2.5, lit ? 3.5 : 2.5);
  }
  return picture;
}

QImage MouseHeroPicture(QSize size, int scale) {
  QImage picture = Canvas(size, scale, QImage::Format_ARGB32_Premultiplied);
  picture.fill(Qt::transparent);
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing);
  p.setTransform(DesignToPicture(size));
  // A soft glow that fades out before the picture's edges, so no edge shows on the card.
  QRadialGradient halo(QPointF(130, 196), 128);
  halo.setColorAt(0, WithAlpha(theme::kAccent, 40));
  halo.setColorAt(1, WithAlpha(theme::kAccent, 0));
  p.setPen(Qt::NoPen);
  p.setBrush(halo);
  p.save();
  p.translate(130, 196);
  p.scale(1.0, 1.5);
  p.translate(-130, -196);
  p.drawEllipse(QPointF(130, 196), 128, 128);
  p.restore();
  DrawBody(p, true);
  for (int button = 1; button <= kMouseButtons; ++button) DrawButton(p, button, false);
  return picture;
}

}  // namespace korvane::painter
