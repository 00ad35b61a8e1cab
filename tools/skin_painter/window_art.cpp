/*
 * Paints a skin in layers and returns one picture per control state, a window mask and, if there
 * is a mouse area, its pictures. The layout is checked first; then a shared ground is built from
 * the window colour, decorations, leader lines and mouse picture. Each state starts from a copy of
 * that ground, gets its controls and finally the window outline. Nothing may be added to the
 * ground after the first state is painted, or the states would differ in more than their controls.
 */
#include "window_art.h"

#include <QPainter>
#include <QPainterPath>

#include "control_art.h"
#include "icon_art.h"
#include "mouse_art.h"
#include "picture_files.h"
#include "theme.h"

namespace korvane::painter {
namespace {

// Returns false for a kind it can't draw, which makes PaintSkin fail. Save and restore bracket
// every branch, so no pen, brush or hint leaks into the next decoration.
bool PaintDecoration(QPainter& p, const Decoration& d) {
  const QRectF rect(d.rect);
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  bool known = true;
  if (d.kind == "card") {
    p.setPen(QPen(theme::kCardEdge, 1.0));
    p.setBrush(theme::kCard);
    // A 1-wide pen is centred on its path, so the path is inset by half: a card from x 10 to 110
    // is stroked along 10.5 and 109.5, and the line stays inside the rectangle.
    p.drawRoundedRect(rect.adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
  } else if (d.kind == "band") {
    p.setPen(Qt::NoPen);
    p.setBrush(theme::kTitleBar);
    p.drawRect(rect);
  } else if (d.kind == "divider") {
    p.setPen(Qt::NoPen);
    p.setBrush(theme::kCardEdge);
    p.drawRect(rect);
  } else if (d.kind == "logo") {  // two nested chevrons, the accent mark of the product
    const double w = rect.width(), h = rect.height();
    p.setPen(QPen(theme::kAccent, w / 8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    const QPointF o = rect.topLeft();
    p.drawPolyline(QPolygonF(
        {o + QPointF(w * 0.18, h * 0.22), o + QPointF(w * 0.5, h * 0.52), o + QPointF(w * 0.82, h * 0.22)}));
    p.setPen(QPen(theme::kAccentDim, w / 8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(QPolygonF(
        {o + QPointF(w * 0.18, h * 0.5), o + QPointF(w * 0.5, h * 0.8), o + QPointF(w * 0.82, h * 0.5)}));
  } else if (d.kind == "icon") {
    // A false result from DrawIcon is passed on and ends up reported as an unknown decoration.
    known = DrawIcon(p, rect, d.options.value(0), theme::kGlyph);
  } else if (d.kind == "hero") {
    // The pixel ratio comes from the device being painted, so the picture matches the scale of the
    // ground without a scale parameter here.
    p.drawImage(d.rect.topLeft(),
                MouseHeroPicture(d.rect.size(), static_cast<int>(p.device()->devicePixelRatio())));
  } else if (d.kind == "gradient") {  // a thin bar from the accent to the warm colour: low to high power
    QLinearGradient ramp(rect.topLeft(), rect.topRight());
    ramp.setColorAt(0, theme::kAccentDim);
    ramp.setColorAt(1, theme::kWarn);
    p.setPen(Qt::NoPen);
    p.setBrush(ramp);
    p.drawRoundedRect(rect, rect.height() / 2, rect.height() / 2);
  } else {
    known = false;
  }
  p.restore();
  return known;
}

// Lines from each button entry to its button on the mouse: along the entry's row to just inside
// the mouse picture, then straight to the button.
std::vector<Leader> Leaders(const SkinLayout& layout, const SkinElement& mouse) {
  std::vector<Leader> leaders;
  for (const SkinElement& e : layout.elements) {
    if (e.style != "entry") continue;
    const int button = e.options.value(0).toInt();
    // Missing or non-numeric text converts to 0, so the lower bound drops such entries as well.
    if (button < 1 || button > kMouseButtons) continue;
    const bool leftOfMouse = e.bounds.center().x() < mouse.bounds.center().x();
    const double y = e.bounds.top() + e.bounds.height() / 2.0;
    // QRect::right() is left + width - 1, hence the added 1: an entry at x 20 that is 100 wide has
    // right() 119, and its line starts at 120.
    const QPointF start(leftOfMouse ? e.bounds.right() + 1.0 : e.bounds.left(), y);
    const QPointF bend(leftOfMouse ? mouse.bounds.left() + 40.0 : mouse.bounds.right() - 40.0, y);
    // The anchor is relative to the mouse picture, so its top-left corner is added to get window
    // coordinates.
    const QPointF anchor = QPointF(mouse.bounds.topLeft()) + MouseButtonAnchor(button, mouse.bounds.size());
    leaders.push_back({button, QPolygonF({start, bend, anchor})});
  }
  return leaders;
}

QImage Background(const SkinLayout& layout, int scale) {
  QImage ground = Canvas(layout.size, scale, QImage::Format_RGB32);
  ground.fill(theme::kWindow);
  QPainter p(&ground);
  if (layout.titleBar > 0) {
    p.fillRect(QRect(0, 0, layout.size.width(), layout.titleBar), theme::kTitleBar);
    // The edge lies just below the bar: with a title bar of 30, rows 0 to 29 are bar and row 30 is
    // the line.
    p.fillRect(QRect(0, layout.titleBar, layout.size.width(), 1), theme::kCardEdge);
  }
  return ground;
}

void PaintOutline(QImage& picture, QSize size, int corner) {
  if (corner <= 0) return;
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(theme::kCardEdge, 1.0));
  p.setBrush(Qt::NoBrush);
  p.drawRoundedRect(QRectF(QPointF(), size).adjusted(0.5, 0.5, -0.5, -0.5), corner, corner);
}

// Without rounded corners the whole window is black, meaning inside.
QImage Mask(const SkinLayout& layout, int scale) {
  QImage mask = Canvas(layout.size, scale, QImage::Format_RGB32);
  if (layout.corner <= 0) {
    mask.fill(Qt::black);
    return mask;
  }
  mask.fill(Qt::white);
  QPainter p(&mask);  // no antialiasing: a pixel is either part of the window or not
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::black);
  p.drawRoundedRect(QRectF(QPointF(), layout.size), layout.corner, layout.corner);
  return mask;
}

// Names the first overlapping pair, or returns an empty string if there is none. Placeholder
// styles may overlap anything. Rectangles that merely touch pass: x 0 to 9 and x 10 to 19 share no
// pixel.
std::string OverlapOf(const SkinLayout& layout) {
  for (std::size_t i = 0; i < layout.elements.size(); ++i) {
    const SkinElement& a = layout.elements[i];
    if (IsPlaceholderStyle(a.style)) continue;
    for (std::size_t j = i + 1; j < layout.elements.size(); ++j) {
      const SkinElement& b = layout.elements[j];
      if (!IsPlaceholderStyle(b.style) && a.bounds.intersects(b.bounds)) return a.name + " and " + b.name;
    }
  }
  return {};
}

}  // namespace

std::optional<SkinPictures> PaintSkin(const SkinLayout& layout, int scale, std::string& error) {
  if (const std::string overlap = OverlapOf(layout); !overlap.empty()) {
    error = layout.iniName + ": controls overlap: " + overlap;
    return std::nullopt;
  }
  for (const SkinElement& e : layout.elements) {
    if (const std::string problem = LabelProblem(e); !problem.empty()) {
      error = layout.iniName + ": " + problem;
      return std::nullopt;
    }
  }
  QImage ground = Background(layout, scale);
  const SkinElement* mouse = nullptr;
  for (const SkinElement& e : layout.elements) {
    // If several elements have this style, the last one is used.
    if (e.style == "mouse") mouse = &e;
  }
  std::vector<Leader> leaders = mouse ? Leaders(layout, *mouse) : std::vector<Leader>{};
  {
    // The block ends this painter before another is opened on the same image, since a QImage takes
    // only one active painter at a time.
    QPainter p(&ground);
    for (const Decoration& d : layout.decorations) {
      if (!PaintDecoration(p, d)) {
        error = layout.iniName + ": unknown decoration " + d.kind.toStdString();
        return std::nullopt;
      }
    }
    p.setRenderHint(QPainter::Antialiasing);
    for (const Leader& leader : leaders) {
      p.setPen(QPen(theme::kEdge, 1.0));
      p.drawPolyline(leader.path);
    }
  }

  SkinPictures pictures;
  if (mouse) {
    std::vector<Leader> local = leaders;
    // Moves the paths into the mouse picture's own coordinates: with the mouse at (200, 80), the
    // point (240, 100) becomes (40, 20).
    for (Leader& leader : local) leader.path.translate(-QPointF(mouse->bounds.topLeft()));
    // Runs from 0 up to and including kMouseButtons, giving one picture more than there are
    // buttons; number 0 is the one drawn into the ground.
    for (int n = 0; n <= kMouseButtons; ++n)
      pictures.mousePictures.push_back(MousePicture(mouse->bounds.size(), n, local, scale));
    QPainter p(&ground);
    p.drawImage(mouse->bounds.topLeft(), pictures.mousePictures.front());
  }

  const auto paintState = [&](ControlState state) -> std::optional<QImage> {
    QImage picture = ground.copy();
    // Keeps painting in layout units; with a ratio of 1, a picture at scale 2 would be filled only
    // in its top-left quarter.
    picture.setDevicePixelRatio(ground.devicePixelRatio());
    {
      QPainter p(&picture);
      for (const SkinElement& e : layout.elements) {
        if (!PaintControl(p, e, state)) {
          error = layout.iniName + ": unknown style " + e.style.toStdString() + " of " + e.name;
          return std::nullopt;
        }
      }
    }
    // Comes last so that no control covers the outline, and after the block above has closed its
    // painter.
    PaintOutline(picture, layout.size, layout.corner);
    return picture;
  };
  auto normal = paintState(ControlState::Normal);
  auto over = paintState(ControlState::Over);
  auto down = paintState(ControlState::Down);
  auto disable = paintState(ControlState::Disable);
  // All four states have been tried by now, so `error` holds the message of the last one that
  // failed.
  if (!normal || !over || !down || !disable) return std::nullopt;
  pictures.normal = *normal;
  pictures.over = *over;
  pictures.down = *down;
  pictures.disable = *disable;
  pictures.mask = Mask(layout, scale);
  return pictures;
}

}  // namespace korvane::painter
