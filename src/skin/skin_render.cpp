// Painting buttons into the back buffer and showing it.
#include <algorithm>
#include <cmath>

#include "skin/button_values.h"
#include "skin/line_drawing.h"
#include "skin/skin.h"

namespace korvane {
namespace {

constexpr int kLevelFontSize = 8;
constexpr int kCaptionInset = 4;

Rect ClampTo(const Rect& rect, const Rect& bounds) {
  return {std::max(rect.Left, bounds.Left), std::max(rect.Top, bounds.Top),
          std::min(rect.Right, bounds.Right), std::min(rect.Bottom, bounds.Bottom)};
}

Rect Offset(const Rect& rect, int dx, int dy) {
  return {rect.Left + dx, rect.Top + dy, rect.Right + dx, rect.Bottom + dy};
}

Rgb Darker(Rgb color) {
  return MakeColor(static_cast<std::uint8_t>(RedOf(color) / 2), static_cast<std::uint8_t>(GreenOf(color) / 2),
                   static_cast<std::uint8_t>(BlueOf(color) / 2));
}

const ZonedPicture* Get(const std::optional<ZonedPicture>& picture) {
  return picture ? &*picture : nullptr;
}

}  // namespace

const ZonedPicture* TSkin::StatePicture(const TSkinButton& button, const HitZone& zone) const {
  if (button.Checked) return Get(down_);
  if (!button.Enabled) return disable_ ? Get(disable_) : Get(normal_);
  if (zone.Hover && zone.Down) return Get(down_);
  if (zone.Hover) return Get(over_);
  return Get(normal_);
}

void TSkin::CopyFromPicture(const ZonedPicture* picture, const Rect& rect) {
  if (picture != nullptr) picture->CopyZoneTo(backBuffer_, Scaled(rect));
}

void TSkin::CopyStateZone(const TSkinButton& button, const HitZone& zone, const Rect& rect) {
  CopyFromPicture(StatePicture(button, zone), rect);
  // A checked control that takes no clicks (the DPI level in use) shows its checked face dimmed,
  // half Down and half Disable (Normal without one): checked, and plainly not to be changed.
  if (!button.Checked || button.Enabled || !down_) return;
  const ZonedPicture* dim = disable_ ? Get(disable_) : Get(normal_);
  if (dim != nullptr) dim->BlendZoneInto(backBuffer_, Scaled(rect));
}

void TSkin::PaintButton(TSkinButton& button) {
  Touched();
  const bool focused = &button == focused_;
  if (focused) {
    EnsurePictures();
    RemoveFocusMark();
  }
  if (!button.Visible) return;
  EnsurePictures();
  switch (button.Kind) {
    case TSkinButtonKind::skSpin:
      CopyFromPicture(Get(normal_), button.SpinText.Bounds);
      CopyStateZone(button, button.SpinUp, button.SpinUp.Bounds);
      CopyStateZone(button, button.SpinDown, button.SpinDown.Bounds);
      break;
    case TSkinButtonKind::skSlider:
      if (button.PressedZone == nullptr) PlaceThumb(button);
      PaintTrackFill(button);
      PaintThumb(button);
      PaintNeedle(button);
      break;
    case TSkinButtonKind::skLevel:
      PaintLevel(button);
      break;
    default:
      CopyStateZone(button, button.MainZone, button.MainZone.Bounds);
      break;
  }
  PaintCaption(button);
  if (button.Kind == TSkinButtonKind::skSwatch) PaintSwatch(button);
  PaintOwnPictures(button);
  if (focused && Focusable(button)) PaintFocusMark(button);
  changed_ = true;
}

void TSkin::Present(bool force) {
  if (!force && !changed_) return;
  EnsurePictures();
  host_.ShowPicture(backBuffer_, scale_);
  changed_ = false;
}

void TSkin::PaintAll() {
  for (const auto& button : buttons_) PaintButton(*button);
  Present(true);
}

void TSkin::PaintTrackFill(const TSkinButton& button) {
  CopyFromPicture(Get(normal_), button.Track.Bounds);
  const Rect& thumb = button.Thumb.Bounds;
  if (!down_ || thumb.IsEmpty()) return;
  const Rect& track = button.Track.Bounds;
  const Point t = ThumbCenter(thumb);
  if (!button.MainZone.Arc) {
    CopyFromPicture(Get(down_), {track.Left, track.Top, t.X, track.Bottom});
    return;
  }
  // The ring is filled from its start angle to the thumb by quadrant pieces; the quadrant holding
  // the start angle is always drawn whole, and beyond 450 degrees nothing more is filled.
  const int cx = button.MainZone.CenterX;
  const int cy = button.MainZone.CenterY;
  const double v = button.MainZone.StartAngle + button.ThumbAngle;
  double a = button.MainZone.StartAngle;
  while (a < v) {
    Rect piece;
    double next = 0.0;
    if (a < 90.0) {
      piece = {cx, cy, track.Right, track.Bottom};
      if (v < 45.0)
        piece.Bottom = t.Y;
      else if (v < 90.0)
        piece.Left = t.X;
      next = 90.0;
    } else if (a < 180.0) {
      piece = {track.Left, cy, cx, track.Bottom};
      if (v < 135.0)
        piece.Left = t.X;
      else if (v < 180.0)
        piece.Top = t.Y;
      next = 180.0;
    } else if (a < 270.0) {
      piece = {track.Left, track.Top, cx, cy};
      if (v < 225.0)
        piece.Top = t.Y;
      else if (v < 270.0)
        piece.Right = t.X;
      next = 270.0;
    } else if (a < 360.0) {
      piece = {cx, track.Top, track.Right, cy};
      if (v < 315.0)
        piece.Right = t.X;
      else if (v < 360.0)
        piece.Bottom = t.Y;
      next = 360.0;
    } else {
      piece = {cx, cy, track.Right, track.Bottom};
      if (v < 405.0)
        piece.Bottom = t.Y;
      else if (v < 450.0)
        piece.Left = t.X;
      next = v;
    }
    CopyFromPicture(Get(down_), piece);
    a = next;
  }
}

void TSkin::PaintThumb(const TSkinButton& button) {
  if (!thumb_ || !button.IsSlider() || button.Thumb.Bounds.IsEmpty()) return;
  CopyColorKeyed(backBuffer_, *thumb_, Scaled(button.Thumb.Bounds), thumbTransparent_);
}

void TSkin::PaintNeedle(const TSkinButton& button) {
  const HitZone& ring = button.MainZone;
  if (!ring.Arc || button.LineColor == kNoColor) return;
  const Point t = ThumbCenter(button.Thumb.Bounds);
  const double vx = static_cast<double>(t.X) - ring.CenterX;
  const double vy = static_cast<double>(t.Y) - ring.CenterY;
  const double length = std::sqrt(vx * vx + vy * vy);
  int endX = ring.CenterX;
  int endY = ring.CenterY;
  if (length > 0.0) {
    const double scale = (ring.Inner - 2) / length;
    endX += static_cast<int>(vx * scale);
    endY += static_cast<int>(vy * scale);
  }
  // In the back buffer's pixels: a logical pixel is scale_ of them, the line ends in its middle.
  const int s = scale_;
  const int half = s / 2;
  DrawLine(backBuffer_, ring.CenterX * s + half, ring.CenterY * s + half, endX * s + half, endY * s + half,
           4 * s, Darker(button.LineColor));
  DrawLine(backBuffer_, ring.CenterX * s + half, ring.CenterY * s + half, endX * s + half, endY * s + half,
           2 * s, button.LineColor);
}

void TSkin::PaintLevel(const TSkinButton& button) {
  const int p = LevelPercent(button, true);
  const Rect& bounds = button.Bounds();
  CopyFromPicture(Get(normal_), bounds);
  Rect filled = bounds;
  if (bounds.Width() < bounds.Height()) {
    const int l = static_cast<int>((100LL - p) * bounds.Height() / 100);
    if (button.LevelReversed)
      filled.Bottom -= l;  // fills from the top
    else
      filled.Top += l;  // fills from the bottom
  } else {
    const int l = static_cast<int>((100LL - p) * bounds.Width() / 100);
    if (button.LevelReversed)
      filled.Left += l;  // fills from the right
    else
      filled.Right -= l;  // fills from the left
  }
  // A low level is drawn from the Down picture.
  CopyFromPicture(button.LevelThreshold < p ? Get(over_) : Get(down_), filled);
}

Rect CaptionRect(const TSkinButton& button) {
  if (button.Kind == TSkinButtonKind::skSpin) return button.SpinText.Bounds;
  Rect rect = button.TextRect;
  if (button.IsSlider() || button.TextAlign == Alignment::Center) return rect;
  // Aligned to a side, the text keeps a little distance from that edge.
  if (button.TextAlign == Alignment::Right)
    rect.Right -= kCaptionInset;
  else
    rect.Left += kCaptionInset;
  return rect;
}

void TSkin::PaintCaption(const TSkinButton& button) {
  if (button.Caption.empty()) return;
  // Laid out and drawn in the back buffer's pixels, the font at the same scale: captions of a 2x
  // set are as sharp as its pictures.
  TextDrawer& text = host_.Text();
  TextFormat format;
  TextStyle style{button.TextColor, button.FontSize, false, scale_};

  if (button.Kind == TSkinButtonKind::skLevel) {
    // The percentage with a one-pixel outline in the inverse colour, centred in the gauge.
    const Rect bounds = Scaled(button.Bounds());
    style = {button.TextColor, kLevelFontSize, true, scale_};
    Rect place = ClampTo(text.Measure(button.Caption, bounds, style, format), bounds);
    const int w = place.Width();
    const int h = place.Height();
    place.Left = bounds.Left + (bounds.Width() - w) / 2;
    place.Top = bounds.Top + (bounds.Height() - h) / 2;
    place.Right = place.Left + w;
    place.Bottom = place.Top + h;
    format.verticalCenter = false;
    format.endEllipsis = false;
    const TextStyle outline{button.TextColor ^ kWhite, kLevelFontSize, true, scale_};
    static constexpr Point kOutlineOffsets[] = {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}};
    for (const Point offset : kOutlineOffsets)
      text.Draw(backBuffer_, button.Caption,
                ClampTo(Offset(place, offset.X * scale_, offset.Y * scale_), bounds), outline, format);
    text.Draw(backBuffer_, button.Caption, place, style, format);
    return;
  }

  if (button.Kind == TSkinButtonKind::skSpin || button.IsSlider()) {
    format.horizontal = Alignment::Center;
    text.Draw(backBuffer_, button.Caption, Scaled(CaptionRect(button)), style, format);
    return;
  }

  Rect rect = Scaled(CaptionRect(button));
  format.horizontal = button.TextAlign;
  if (button.WordWrap) {
    format.singleLine = false;
    format.verticalCenter = false;
    format.endEllipsis = false;
    const Rect needed = text.Measure(button.Caption, rect, style, format);
    rect.Top += (rect.Height() - needed.Height()) / 2;
  }
  text.Draw(backBuffer_, button.Caption, rect, style, format);
}

void TSkin::PaintSwatch(const TSkinButton& button) {
  // Near-white pixels take the swatch colour, white caption text included.
  const Rect area = Intersect(Scaled(button.Bounds()), backBuffer_.Bounds());
  if (area.IsEmpty()) return;
  const auto blue = BlueOf(button.SwatchColor);
  const auto green = GreenOf(button.SwatchColor);
  const auto red = RedOf(button.SwatchColor);
  for (int y = area.Top; y < area.Bottom; ++y) {
    std::uint8_t* pixel = backBuffer_.Row(y) + static_cast<std::size_t>(area.Left) * 3;
    for (int x = area.Left; x < area.Right; ++x, pixel += 3) {
      if (pixel[0] > 224 && pixel[1] > 224 && pixel[2] > 224) {
        pixel[0] = blue;
        pixel[1] = green;
        pixel[2] = red;
      }
    }
  }
}

void TSkin::PaintOwnPictures(TSkinButton& button) {
  const Rect& place = button.ImageRect;
  if (place.Width() <= 0 || place.Height() <= 0) return;
  const HitZone& main = button.MainZone;
  OwnPicture TSkinButton::*ownField = nullptr;
  const std::optional<ZonedPicture>* skin = nullptr;
  if (button.Checked) {
    ownField = &TSkinButton::OwnDown;
    skin = &down_;
  } else if (!button.Enabled || !main.Hover) {
    ownField = &TSkinButton::OwnNormal;
    skin = &normal_;
  } else if (main.Down) {
    ownField = &TSkinButton::OwnDown;
    skin = &down_;
  } else {
    ownField = &TSkinButton::OwnOver;
    skin = &over_;
  }
  RestoreOwnPicture(button, ownField);
  const OwnPicture* own = &(button.*ownField);
  // An own picture is read from its top-left corner; the skin's picture standing in for it is
  // read at the place itself. An own mask is only ever set beside all three own pictures, so it
  // never meets a stand-in.
  const Rect scaled = Scaled(place);
  if (*own == nullptr) {
    CopyFromPicture(Get(*skin), place);
  } else if (button.OwnMask) {
    CopyColorKeyed(backBuffer_, **own, scaled, kWhite, &*button.OwnMask, 0, 0);
  } else {
    CopyBlock(backBuffer_, scaled.Left, scaled.Top, **own, {0, 0, scaled.Width(), scaled.Height()});
  }
}

}  // namespace korvane
