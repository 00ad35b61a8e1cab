/*
 * Paints one skin element in one control state per call, in the colours of the theme. PaintControl
 * picks the painter by the element's style word and brackets it with save and restore, so painters
 * may leave pen, brush and font changed. Options are positional, and the style decides whether one
 * is an icon name, a label or a number of tick marks. LabelledFaceOf lays out a radio button with
 * icon and label for both PaintRadio, which draws it, and LabelProblem, which reports a label that
 * does not fit.
 */
#include "control_art.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>
#include <numbers>

#include "battery_art.h"
#include "icon_art.h"
#include "theme.h"

namespace korvane::painter {
namespace {

using enum ControlState;

// The switch has no default, so compilers can warn when a state is added and not handled; the
// return after it covers a value outside the enum. EdgeColour and GlyphColour are built alike.
QColor FaceColour(ControlState state) {
  switch (state) {
    case Normal:
      return theme::kFace;
    case Over:
      return theme::kFaceHover;
    case Down:
      return theme::kFacePressed;
    case Disable:
      return theme::kFaceDisabled;
  }
  return theme::kFace;
}

// Over takes the dim accent and Down the full one, so a hovered control hints at the outline it
// gets when pressed or chosen.
QColor EdgeColour(ControlState state) {
  switch (state) {
    case Normal:
      return theme::kEdge;
    case Over:
      return theme::kAccentDim;
    case Down:
      return theme::kAccent;
    case Disable:
      return theme::kEdgeDisabled;
  }
  return theme::kEdge;
}

QColor GlyphColour(ControlState state) {
  switch (state) {
    case Normal:
      return theme::kGlyph;
    case Over:
      return theme::kGlyphHover;
    case Down:
      return theme::kAccent;
    case Disable:
      return theme::kGlyphDisabled;
  }
  return theme::kGlyph;
}

// A rounded face with a one-pixel outline, drawn inside the rectangle so nothing spills over.
void Face(QPainter& p, const QRectF& rect, double radius, const QColor& fill, const QColor& edge) {
  p.setPen(QPen(edge, 1.0));
  p.setBrush(fill);
  // A pen is centred on its path, so the path lies half a pixel inside: for a rectangle from 0 to
  // 20 it runs from 0.5 to 19.5 and the outline covers exactly the border pixels.
  p.drawRoundedRect(rect.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
}

// Faces get a faint top light so they read as raised; pressed faces do not.
void RaisedFace(QPainter& p, const QRectF& rect, double radius, ControlState state) {
  Face(p, rect, radius, FaceColour(state), EdgeColour(state));
  if (state == Normal || state == Over) {
    // White at an alpha of 18 fades to nothing at half height. The lit area is inset by one pixel
    // with a radius one smaller, so it follows the outline without covering it.
    QLinearGradient light(rect.topLeft(), rect.bottomLeft());
    light.setColorAt(0.0, QColor(255, 255, 255, 18));
    light.setColorAt(0.5, QColor(255, 255, 255, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(light);
    p.drawRoundedRect(rect.adjusted(1, 1, -1, -1), radius - 1, radius - 1);
  }
  if (state == Down) {  // accent bar along the bottom edge marks the chosen or pressed control
    p.setPen(Qt::NoPen);
    p.setBrush(theme::kAccent);
    // Starts one radius in from each side to stay clear of the rounded corners: a face 60 wide
    // with radius 6 gets a bar of 48. LabelledFaceOf reserves room for this bar, so the two must
    // change together.
    p.drawRoundedRect(QRectF(rect.left() + radius, rect.bottom() - 3.0, rect.width() - 2 * radius, 2.0), 1,
                      1);
  }
}

// An index past the end gives an empty string, so painters can ask for an option the element
// lacks; read as a number it is 0.
QString Option(const SkinElement& e, qsizetype index) {
  return e.options.value(index);
}

// A square at the left edge, centred vertically: a side of 20 in bounds 30 high starts 5 pixels
// below the top. The rest of the bounds is left unpainted.
QRectF BoxAtLeft(const QRect& bounds, double side) {
  return QRectF(bounds.left(), bounds.top() + (bounds.height() - side) / 2.0, side, side);
}

void PaintIconButton(QPainter& p, const SkinElement& e, ControlState state) {
  const QRectF rect(e.bounds);
  const bool isClose = Option(e, 0) == "close";
  // At rest and disabled no face is drawn, so the icon stands directly on the ground behind it.
  if (state == Over || state == Down) {
    QColor fill = state == Over ? theme::kFaceHover : theme::kFacePressed;
    if (isClose) fill = state == Over ? theme::kWarn : theme::kWarn.darker(140);
    Face(p, rect, 6, fill, fill);
  }
  QColor ink = GlyphColour(state);
  // The close button's face is in the warning colour in these two states, so its icon turns white
  // to stand out from it.
  if (isClose && (state == Over || state == Down)) ink = Qt::white;
  DrawIcon(p, rect.adjusted(4, 4, -4, -4), Option(e, 0), ink);
}

void PaintPrimary(QPainter& p, const SkinElement& e, ControlState state) {
  const QRectF rect(e.bounds);
  QColor fill = theme::kAccentDim;
  if (state == Over) fill = theme::kAccentDim.lighter(125);
  if (state == Down) fill = theme::kAccentDim.darker(150);
  // Returns early because the outline below is derived from the accent fill, which a disabled
  // button must not show.
  if (state == Disable) {
    Face(p, rect, 6, theme::kFaceDisabled, theme::kEdgeDisabled);
    return;
  }
  Face(p, rect, 6, fill, state == Over ? theme::kAccent : fill.lighter(115));
}

void PaintTab(QPainter& p, const SkinElement& e, ControlState state) {
  const QRectF rect(e.bounds);
  if (state == Over || state == Down) {
    QPainterPath top;
    // The shape reaches 8 pixels below the tab and is clipped to it, which cuts off the lower
    // round corners and leaves only the upper ones. The restore lifts the clip before the line is
    // drawn.
    top.addRoundedRect(rect.adjusted(0, 0, 0, 8), 8, 8);
    p.save();
    p.setClipRect(rect);
    p.setPen(Qt::NoPen);
    p.setBrush(state == Down ? theme::kCard : theme::kFace);
    p.drawPath(top);
    p.restore();
  }
  const QColor line =
      state == Down ? theme::kAccent : (state == Disable ? theme::kEdgeDisabled : theme::kEdge);
  const double thickness = state == Down ? 3.0 : 1.0;
  p.setPen(Qt::NoPen);
  p.setBrush(line);
  p.drawRect(QRectF(rect.left(), rect.bottom() + 1 - thickness, rect.width(), thickness));
  if (state == Down) {  // a soft glow above the accent line
    // The glow is strongest at the tab's bottom and gone 14 pixels higher. Its rectangle ends 2
    // pixels above the bottom, just where the 3-pixel accent line begins.
    QLinearGradient glow(rect.bottomLeft(), rect.bottomLeft() - QPointF(0, 14));
    glow.setColorAt(0, QColor(theme::kAccent.red(), theme::kAccent.green(), theme::kAccent.blue(), 60));
    glow.setColorAt(1, QColor(theme::kAccent.red(), theme::kAccent.green(), theme::kAccent.blue(), 0));
    p.setBrush(glow);
    p.drawRect(QRectF(rect.left(), rect.bottom() - 16, rect.width(), 14));
  }
}

// Leaves 4 pixels above and below the icon until it reaches 26: a height of 30 gives 22, and from
// 34 on it stays 26. PaintRadio uses it for an icon alone and LabelledFaceOf for one with a label.
double RadioIconSide(const QRectF& rect) {
  return std::min(rect.height() - 8, 26.0);
}

// With icon and label the layout of LabelledFaceOf is used; with an icon alone it is centred, one
// pixel up; without an icon only the face is drawn.
void PaintRadio(QPainter& p, const SkinElement& e, ControlState state) {
  const QRectF rect(e.bounds);
  RaisedFace(p, rect, 6, state);
  if (const auto face = LabelledFaceOf(e)) {
    DrawIcon(p, face->icon, Option(e, 0), GlyphColour(state));
    p.setFont(LabelFont());
    p.setPen(LabelColour(state));
    // Drawing at a point puts the text's baseline there, not its top, which is why the baseline is
    // passed instead of the label's rectangle.
    p.drawText(QPointF(face->label.left(), face->baseline), Option(e, 1));
  } else if (!Option(e, 0).isEmpty()) {
    const double side = RadioIconSide(rect);
    DrawIcon(p, QRectF(rect.center().x() - side / 2, rect.center().y() - side / 2 - 1, side, side),
             Option(e, 0), GlyphColour(state));
  }
}

void PaintDot(QPainter& p, const SkinElement& e, ControlState state) {
  const QRectF box = BoxAtLeft(e.bounds, std::min(e.bounds.height(), 20));
  p.setBrush(state == Disable ? theme::kFaceDisabled : theme::kFieldGround);
  p.setPen(QPen(EdgeColour(state), state == Down ? 2.0 : 1.5));
  p.drawEllipse(box.adjusted(1.5, 1.5, -1.5, -1.5));
  // In a box of 20 the chosen dot is 8 pixels wide; hovering shows a smaller, dimmer one of 6 as a
  // preview.
  if (state == Down) {
    p.setPen(Qt::NoPen);
    p.setBrush(theme::kAccent);
    p.drawEllipse(box.adjusted(6, 6, -6, -6));
  } else if (state == Over) {
    p.setPen(Qt::NoPen);
    p.setBrush(theme::kAccentDim);
    p.drawEllipse(box.adjusted(7, 7, -7, -7));
  }
}

void PaintCheck(QPainter& p, const SkinElement& e, ControlState state) {
  const QRectF box = BoxAtLeft(e.bounds, std::min(e.bounds.height(), 20)).adjusted(1, 1, -1, -1);
  if (state == Down) {
    Face(p, box, 4, theme::kAccent, theme::kAccent);
    QPen tick(theme::kWindow, 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(tick);
    // The tick's points are fixed offsets for the box of 18 pixels that an element at least 20
    // high gets; they do not scale with the box.
    const QPolygonF mark({box.topLeft() + QPointF(4.5, 9.5), box.topLeft() + QPointF(8, 13),
                          box.topLeft() + QPointF(14, 5.5)});
    p.drawPolyline(mark);
    return;
  }
  Face(p, box, 4, state == Disable ? theme::kFaceDisabled : theme::kFieldGround, EdgeColour(state));
}

// Down means switched on. At 42 by 22 the track runs from 0.5 to 41.5 and the knob is 16 wide, so
// it lies from 3.5 to 19.5 when off and from 22.5 to 38.5 when on.
void PaintSwitch(QPainter& p, const SkinElement& e, ControlState state) {
  const double height = std::min(e.bounds.height(), 22);
  const QRectF track(e.bounds.left() + 0.5, e.bounds.top() + (e.bounds.height() - height) / 2 + 0.5,
                     std::min(e.bounds.width(), 42) - 1.0, height - 1.0);
  const bool on = state == Down;
  QColor fill = on ? theme::kAccentDim : (state == Over ? theme::kFaceHover : theme::kFace);
  if (state == Disable) fill = theme::kFaceDisabled;
  p.setPen(QPen(on ? theme::kAccent : EdgeColour(state), 1.0));
  p.setBrush(fill);
  p.drawRoundedRect(track, height / 2, height / 2);
  const double knob = height - 6;
  const double x = on ? track.right() - 3 - knob : track.left() + 3;
  QColor knobColour = on ? Qt::white : (state == Over ? theme::kGlyphHover : theme::kGlyph);
  if (state == Disable) knobColour = theme::kGlyphDisabled;
  p.setPen(Qt::NoPen);
  p.setBrush(knobColour);
  p.drawEllipse(QRectF(x, track.top() + 3, knob, knob));
}

void PaintKeycap(QPainter& p, const SkinElement& e, ControlState state) {
  const QRectF rect = QRectF(e.bounds).adjusted(0, 0, 0, -1);
  // The key's skirt, then its top face.
  Face(p, rect, 7, state == Disable ? theme::kFaceDisabled : theme::kTitleBar, EdgeColour(state));
  // The top face leaves 3 pixels of skirt above and 7 below, which gives the key its depth. The
  // icon is sized and centred on this face, not on the whole key.
  const QRectF top = rect.adjusted(4, 3, -4, -7);
  QColor topColour = FaceColour(state);
  if (state == Normal || state == Over) topColour = topColour.lighter(112);
  Face(p, top, 5, topColour, state == Down ? theme::kAccent : topColour.lighter(115));
  const double side = std::min(top.height() - 6, 26.0);
  DrawIcon(p, QRectF(top.center().x() - side / 2, top.center().y() - side / 2, side, side), Option(e, 0),
           GlyphColour(state));
}

void PaintRecord(QPainter& p, const SkinElement& e, ControlState state) {
  const QRectF rect(e.bounds);
  // The pressed or running state is shown by a reddish face with a warning outline in place of
  // RaisedFace, so it has no accent bar.
  if (state == Down) {
    Face(p, rect, 6, QColor(0x3a, 0x16, 0x1c), theme::kWarn);
  } else {
    RaisedFace(p, rect, 6, state);
  }
  QColor dot = state == Disable ? theme::kGlyphDisabled : theme::kWarn;
  // The dot is darker at rest and gets the full warning colour on hover and when down.
  if (state == Normal) dot = theme::kWarn.darker(130);
  DrawIcon(p, QRectF(rect.left() + 8, rect.center().y() - 9, 18, 18), "record", dot);
}

// A row of a list: a raised face with the row's icon at its left, the caption drawn after it; the
// chosen row has the accent bar.
void PaintRow(QPainter& p, const SkinElement& e, ControlState state) {
  const QRectF rect(e.bounds);
  RaisedFace(p, rect, 6, state);
  // The icon covers 8 to 26 pixels from the left edge, so a caption has to start beyond that.
  DrawIcon(p, QRectF(rect.left() + 8, rect.center().y() - 9, 18, 18), Option(e, 0), GlyphColour(state));
}

void PaintSpin(QPainter& p, const SkinElement& e, ControlState state) {
  const QRect& b = e.bounds;
  // Halves as the engine cuts them: the right 15 pixels, split at the middle.
  const int half = b.height() / 2;
  const QRectF up(b.right() + 1 - 15, b.top(), 15, b.height() - half);
  // One pixel row stays free between the halves: at a height of 21 half is 10, the upper part
  // covers 0 to 11 and the lower one 12 to 21. QRect's right and bottom name the last pixel, hence
  // the + 1.
  const QRectF down(b.right() + 1 - 15, b.bottom() + 1 - half + 1, 15, half - 1);
  Face(p, QRectF(b), 6, state == Disable ? theme::kFaceDisabled : theme::kFace,
       state == Disable ? theme::kEdgeDisabled : theme::kEdge);
  if (state == Over || state == Down) {
    p.setPen(Qt::NoPen);
    p.setBrush(state == Over ? theme::kFaceHover : theme::kFacePressed);
    // Both halves are lit in the same picture, as a state is painted for the whole element. The
    // insets of 1.5 keep the fill off the outline.
    p.drawRect(up.adjusted(0, 1.5, -1.5, 0));
    p.drawRect(down.adjusted(0, 0, -1.5, -1.5));
  }
  p.setPen(QPen(state == Disable ? theme::kEdgeDisabled : theme::kEdge, 1.0));
  p.drawLine(QPointF(up.left() - 0.5, b.top() + 4), QPointF(up.left() - 0.5, b.bottom() - 3));
  const QColor ink = GlyphColour(state);
  QPen pen(ink, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  p.setPen(pen);
  const double cx = up.center().x();
  // The two arrows mirror each other about the split, each with its open side 4 pixels from its
  // half's inner edge and its tip pointing outwards.
  p.drawPolyline(
      QPolygonF({{cx - 3.5, up.bottom() - 4}, {cx, up.bottom() - 7.5}, {cx + 3.5, up.bottom() - 4}}));
  p.drawPolyline(QPolygonF({{cx - 3.5, down.top() + 4}, {cx, down.top() + 7.5}, {cx + 3.5, down.top() + 4}}));
}

// The slider's groove; the Down picture holds it filled, and the engine copies the filled part up
// to the thumb.
void PaintSlider(QPainter& p, const SkinElement& e, ControlState state) {
  const QRectF b(e.bounds);
  const QRectF groove(b.left() + 2, b.center().y() - 2.5, b.width() - 4, 5);
  QColor colour = state == Down ? theme::kAccent : (state == Disable ? theme::kEdgeDisabled : theme::kEdge);
  p.setPen(Qt::NoPen);
  if (state == Down) {  // glow under the filled groove
    p.setBrush(QColor(theme::kAccent.red(), theme::kAccent.green(), theme::kAccent.blue(), 45));
    p.drawRoundedRect(groove.adjusted(-1, -3, 1, 3), 5, 5);
  }
  p.setBrush(colour);
  p.drawRoundedRect(groove, 2.5, 2.5);
  const int steps = Option(e, 0).toInt();  // tick marks under the groove, one per value
  // Needs at least two values, since the spacing below divides by steps - 1. A missing or
  // non-numeric option counts as 0 and gives no marks.
  if (steps > 1 && state != Down) {
    p.setBrush(state == Disable ? theme::kEdgeDisabled : theme::kEdge);
    for (int i = 0; i < steps; ++i) {
      // The first and last marks lie 9 pixels in from the ends: a width of 118 with 5 steps puts
      // them at 9, 34, 59, 84 and 109.
      const double x = b.left() + 9 + (b.width() - 18) * i / (steps - 1);
      p.drawRect(QRectF(x - 0.5, b.bottom() - 2, 1, 3));
    }
  }
}

// A circular slider: a ring groove along the arc, a raised cap in the middle, and at the very
// centre an accent dot, whose colour the engine samples for the needle.
void PaintKnob(QPainter& p, const SkinElement& e, ControlState state) {
  // Without a ring nothing is drawn, yet PaintControl still reports the style as known.
  if (!e.ring) return;
  const Ring& ring = *e.ring;
  const QPointF c(ring.centre);
  const double mid = (ring.outer + ring.inner) / 2.0;
  // The groove stays inside the ring: with radii 40 and 24 the middle is 32 and the width 10, so
  // the groove's pen of 12 covers radii 26 to 38.
  const double width = ring.outer - ring.inner - 6.0;
  // A full circle, kept unless both ends of the arc are given.
  double startDeg = 0, sweepDeg = 360;
  if (ring.arcStart && ring.arcEnd) {
    const auto angle = [&](QPoint point) {
      // With y growing downwards atan2 gives clockwise angles from 3 o'clock, from -180 to 180;
      // negative ones are moved up to make the range 0 to 360.
      double a = std::atan2(point.y() - c.y(), point.x() - c.x()) * 180.0 / std::numbers::pi;
      return a < 0 ? a + 360 : a;
    };
    startDeg = angle(*ring.arcStart);
    sweepDeg = angle(*ring.arcEnd) - startDeg;
    // An arc that passes 3 o'clock ends at a smaller angle than it starts: from 135 to 45 the
    // difference is -90, which becomes a sweep of 270.
    if (sweepDeg < 0) sweepDeg += 360;
  }
  const QRectF circle(c.x() - mid, c.y() - mid, 2 * mid, 2 * mid);
  // Screen angles run clockwise; Qt's arcs run counter-clockwise from 3 o'clock.
  const auto arc = [&](const QColor& colour, double penWidth) {
    p.setPen(QPen(colour, penWidth, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    // drawArc counts in sixteenths of a degree, and the negative signs turn the direction: a start
    // of 135 becomes -2160 and a sweep of 270 becomes -4320.
    p.drawArc(circle, static_cast<int>(-startDeg * 16), static_cast<int>(-sweepDeg * 16));
  };
  arc(state == Disable ? theme::kFaceDisabled : theme::kFace, width + 2);
  // Painted from wide to narrow, so the translucent glow stays visible at both sides of the accent
  // arc.
  if (state == Down) {
    arc(QColor(theme::kAccent.red(), theme::kAccent.green(), theme::kAccent.blue(), 60), width + 2);
    arc(theme::kAccent, width - 4);
  } else {
    arc(state == Disable ? theme::kEdgeDisabled : theme::kEdge, 2);
  }
  const int steps = Option(e, 0).toInt();  // tick marks outside the ring, one per value
  if (steps > 1) {
    p.setPen(QPen(state == Disable ? theme::kEdgeDisabled : theme::kGlyph, 1.6, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < steps; ++i) {
      // Both ends of the arc get a mark, so there is one gap fewer than there are steps: 10 steps
      // over 270 degrees lie 30 degrees apart.
      const double a = (startDeg + sweepDeg * i / (steps - 1)) * std::numbers::pi / 180.0;
      const QPointF dir(std::cos(a), std::sin(a));
      p.drawLine(c + dir * (ring.outer + 1.0), c + dir * (ring.outer + 5.0));
    }
  }
  const double cap = ring.inner - 3.0;
  // The gradient's centre is moved up and left, so the cap looks lit from there.
  QRadialGradient shade(c - QPointF(cap / 3, cap / 3), cap * 1.6);
  shade.setColorAt(0, state == Disable ? theme::kFaceDisabled : theme::kFaceHover.lighter(115));
  shade.setColorAt(1, state == Disable ? theme::kFaceDisabled : theme::kTitleBar);
  p.setPen(QPen(state == Disable ? theme::kEdgeDisabled : theme::kEdge, 1.0));
  p.setBrush(shade);
  p.drawEllipse(c, cap, cap);
  p.setPen(Qt::NoPen);
  p.setBrush(state == Disable ? theme::kGlyphDisabled : theme::kAccent);
  // Drawn last and opaque, so that the cap's shading does not tint the colour sampled here.
  p.drawEllipse(c, 3.5, 3.5);
}

void PaintSwatch(QPainter& p, const SkinElement& e, ControlState state) {
  const QRectF rect(e.bounds);
  Face(p, rect, 6, theme::kFieldGround, state == Disable ? theme::kEdgeDisabled : EdgeColour(state));
  if (state == Over || state == Down) {
    p.setPen(QPen(EdgeColour(state), 1.0));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(rect.adjusted(1.5, 1.5, -1.5, -1.5), 5, 5);
  }
  // Pure white inside: the engine paints every near-white pixel of a swatch in its colour.
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::white);
  // Inset by 4 pixels to stay clear of both outlines. Nothing else in a swatch may come near
  // white, or it would be recoloured as well.
  p.drawRoundedRect(rect.adjusted(4, 4, -4, -4), 3, 3);
}

// A level gauge: Normal holds the empty trough, Over the healthy fill and Down the low fill.
void PaintGauge(QPainter& p, const SkinElement& e, ControlState state) {
  const QRectF rect(e.bounds);
  // A radius of half the height rounds the ends fully. Disable looks the same as Normal, and the
  // fill spans the whole trough, whatever the level.
  Face(p, rect, rect.height() / 2, theme::kFace, theme::kEdge);
  if (state == Over || state == Down) {
    const QColor fill = state == Over ? theme::kAccentDim : theme::kWarn.darker(120);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawRoundedRect(rect.adjusted(1, 1, -1, -1), rect.height() / 2 - 1, rect.height() / 2 - 1);
  }
}

void PaintEntry(QPainter& p, const SkinElement& e, ControlState state) {
  const QRectF rect(e.bounds);
  RaisedFace(p, rect, 6, state);
  // The connector dot where the line from the mouse picture arrives.
  const QPointF dot(rect.left() + 11, rect.center().y());
  p.setPen(QPen(state == Down || state == Over ? theme::kAccent : GlyphColour(state), 1.5));
  // Filled with the accent when hovered or chosen, otherwise a hollow ring.
  p.setBrush(state == Down || state == Over ? theme::kAccent : Qt::NoBrush);
  p.drawEllipse(dot, 3.5, 3.5);
}

void PaintMenu(QPainter& p, const SkinElement& e, ControlState state) {
  const QRectF rect(e.bounds);
  RaisedFace(p, rect, 6, state);
  // The chevron is 18 wide and starts 22 pixels before the right edge, which leaves 4 pixels
  // beside it.
  DrawIcon(p, QRectF(rect.right() - 22, rect.center().y() - 9, 18, 18), "chevron", GlyphColour(state));
}

void PaintField(QPainter& p, const SkinElement& e, double radius) {
  // Painted 3 pixels beyond the bounds on each side, so the bounds are the inner area and the
  // layout has to leave that margin around them. The look does not depend on the state.
  Face(p, QRectF(e.bounds).adjusted(-3, -3, 3, 3), radius, theme::kFieldGround, theme::kEdge);
}

void PaintMarker(QPainter& p, const SkinElement& e) {
  const QRectF rect(e.bounds);
  p.setPen(Qt::NoPen);
  p.setBrush(theme::kEdge);
  p.drawRoundedRect(QRectF(rect.center().x() - 1.5, rect.top() + 8, 3, rect.height() - 16), 1.5, 1.5);
}

}  // namespace

// Used both to measure a label and to draw it, so the layout matches what is painted. A size in
// pixels keeps it independent of the screen's resolution in points.
QFont LabelFont() {
  QFont font;
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(11);
  return font;
}

QColor LabelColour(ControlState state) {
  switch (state) {
    case Normal:
    case Over:
      return theme::kText;
    case Down:
      return theme::kAccent;
    case Disable:
      return theme::kGlyphDisabled;
  }
  return theme::kText;
}

// Gives no layout unless the element is a radio button with both an icon and a label. Whether the
// result fits is not checked here; LabelProblem compares it with room.
std::optional<LabelledFace> LabelledFaceOf(const SkinElement& e) {
  if (e.style != "radio" || Option(e, 0).isEmpty() || Option(e, 1).isEmpty()) return std::nullopt;
  const QRectF rect(e.bounds);
  constexpr double kGap = 6;  // between the icon's ink and the label
  LabelledFace face;
  // The accent bar lies 3 pixels above the bottom edge; 2 more keep the text off it.
  face.room = rect.adjusted(4, 3, -4, -5);
  const int side = static_cast<int>(RadioIconSide(rect));
  // Where the icon's visible strokes lie within its square. Centring goes by these, since blank
  // margins in the square would make the pair look shifted.
  const QRectF ink = IconInkBounds(Option(e, 0), side);
  const QFontMetricsF metrics(LabelFont());
  const double textWidth = metrics.horizontalAdvance(Option(e, 1));
  // Ink, gap and text are centred as one block: ink 16 wide, the gap of 6 and text of 38 make 60,
  // so around a centre of 50 the block starts at 20. If the ink begins 3 into its square, the icon
  // is placed at 17 and the label at 42.
  const double left = rect.center().x() - (ink.width() + kGap + textWidth) / 2;
  face.icon = QRectF(std::round(left - ink.left()), rect.center().y() - side / 2.0 - 1, side, side);
  face.ink = ink.translated(face.icon.topLeft());
  // The text stands on the line where the icon's ink ends, rounded to a whole pixel.
  face.baseline = std::round(face.ink.bottom());
  face.label = QRectF(face.ink.right() + kGap, face.baseline - metrics.ascent(), textWidth,
                      metrics.ascent() + metrics.descent());
  return face;
}

// An empty result means there is nothing to report, also for elements that have no labelled face.
std::string LabelProblem(const SkinElement& e) {
  const auto face = LabelledFaceOf(e);
  if (!face) return {};
  const std::string label = "label \"" + Option(e, 1).toStdString() + "\" of " + e.name;
  // Tested before the fit, so that an icon without ink is reported as unknown and not as a lack of
  // room.
  if (face->ink.isEmpty()) return label + ": its icon " + Option(e, 0).toStdString() + " is unknown";
  if (!face->room.contains(face->label) || !face->room.contains(face->ink)) {
    const auto size = [](const QRectF& r) {
      // Rounded up, so a need of 60.2 pixels reads as 61 and does not look equal to a room of 60.
      return std::to_string(static_cast<int>(std::ceil(r.width()))) + "x" +
             std::to_string(static_cast<int>(std::ceil(r.height())));
    };
    return label + " does not fit beside its icon: needs " + size(face->label.united(face->ink)) + ", has " +
           size(face->room);
  }
  return {};
}

// PaintControl draws nothing for "none" either, but that style is not a placeholder.
bool IsPlaceholderStyle(const QString& style) {
  return style == "place";
}

// Returns false for a style it does not know, having drawn nothing; the painter's state is
// restored in that case too.
bool PaintControl(QPainter& painter, const SkinElement& e, ControlState state) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  const QString& style = e.style;
  bool known = true;
  // Empty on purpose: these styles are valid but have no picture, so known stays true.
  if (style == "none" || style == "place") {
  } else if (style == "push") {
    RaisedFace(painter, QRectF(e.bounds), 6, state);
    if (!Option(e, 0).isEmpty()) {
      DrawIcon(painter, QRectF(e.bounds).adjusted(4, 4, -4, -4), Option(e, 0), GlyphColour(state));
    }
  } else if (style == "primary") {
    PaintPrimary(painter, e, state);
  } else if (style == "icon") {
    PaintIconButton(painter, e, state);
  } else if (style == "tab") {
    PaintTab(painter, e, state);
  } else if (style == "radio") {
    PaintRadio(painter, e, state);
  } else if (style == "dot") {
    PaintDot(painter, e, state);
  } else if (style == "check") {
    PaintCheck(painter, e, state);
  } else if (style == "switch") {
    PaintSwitch(painter, e, state);
  } else if (style == "keycap") {
    PaintKeycap(painter, e, state);
  } else if (style == "record") {
    PaintRecord(painter, e, state);
  } else if (style == "spin") {
    PaintSpin(painter, e, state);
  } else if (style == "row") {
    PaintRow(painter, e, state);
  } else if (style == "slider") {
    PaintSlider(painter, e, state);
  } else if (style == "knob") {
    PaintKnob(painter, e, state);
  } else if (style == "swatch") {
    PaintSwatch(painter, e, state);
  } else if (style == "gauge") {
    PaintGauge(painter, e, state);
  } else if (style == "entry") {
    PaintEntry(painter, e, state);
  } else if (style == "menu") {
    PaintMenu(painter, e, state);
  } else if (style == "field") {
    // Fields and lists share one look and differ in the corner radius alone.
    PaintField(painter, e, 5);
  } else if (style == "list") {
    PaintField(painter, e, 8);
  } else if (style == "marker") {
    PaintMarker(painter, e);
  } else if (style == "battery") {
    // Index 0, the unknown battery, is drawn whatever state is asked for. The device's pixel ratio
    // is cut to a whole number for the scale, so 1.5 counts as 1.
    painter.drawImage(
        e.bounds.topLeft(),
        BatteryPicture(0, e.bounds.size(), static_cast<int>(painter.device()->devicePixelRatio())));
  } else if (style == "mouse") {
    // Drawn by the window painter together with the lines that lead to the button entries.
  } else {
    known = false;
  }
  painter.restore();
  return known;
}

}  // namespace korvane::painter
