#include "skin/button_values.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

namespace korvane {
namespace {

int ClampValue(int value, int minimum, int maximum) {
  if (value < minimum) value = minimum;
  if (value > maximum) value = maximum;
  return value;
}

// The point at the given angle from the start direction on the zone's mid circle, each
// coordinate truncated toward zero.
Point PointOnMidCircle(const HitZone& zone, double angle) {
  const double radians = (zone.StartAngle + angle) * std::numbers::pi / 180.0;
  return {static_cast<int>(zone.CenterX + zone.MidRadius * std::cos(radians)),
          static_cast<int>(zone.CenterY + zone.MidRadius * std::sin(radians))};
}

void CenterThumbOn(Rect& thumb, Point center) {
  const int w = thumb.Width();
  const int h = thumb.Height();
  thumb.Left = center.X - w / 2;
  thumb.Top = center.Y - h / 2;
  thumb.Right = thumb.Left + w;
  thumb.Bottom = thumb.Top + h;
}

std::u16string DecimalText(long long value) {
  const std::string digits = std::to_string(value);
  return std::u16string(digits.begin(), digits.end());
}

}  // namespace

Point ThumbCenter(const Rect& thumb) {
  return {(thumb.Right - thumb.Left) / 2 + thumb.Left, (thumb.Bottom - thumb.Top) / 2 + thumb.Top};
}

void MakeSpinZones(TSkinButton& button) {
  const Rect r = button.MainZone.Bounds;
  const int h = r.Bottom - r.Top;
  button.SpinText = button.MainZone;
  button.SpinText.Bounds = {r.Left, r.Top, r.Right - 16, r.Bottom};
  button.SpinUp = button.MainZone;
  button.SpinUp.Bounds = {r.Right - 15, r.Top, r.Right, r.Bottom - h / 2};
  button.SpinDown = button.MainZone;
  button.SpinDown.Bounds = {r.Right - 15, r.Bottom - h / 2 + 1, r.Right, r.Bottom};
}

void MakeSliderZones(TSkinButton& button, int thumbWidth, int thumbHeight) {
  button.Track = button.MainZone;
  button.Thumb = button.Track;
  const Rect& track = button.Track.Bounds;
  if (thumbWidth > 0 && thumbHeight > 0 && track.Width() > thumbWidth / 2 && track.Height() >= thumbHeight)
    button.Thumb.Bounds = {0, track.Top, thumbWidth, track.Top + thumbHeight};
  else
    button.Thumb.Bounds = {};
}

void StoreSpinValue(TSkinButton& button, int value, std::u16string_view text) {
  button.SpinValue = ClampValue(value, button.SpinMin, button.SpinMax);
  button.Caption = button.ShowNumber ? DecimalText(button.SpinValue) : std::u16string(text);
}

void ClampThumbIntoTrack(TSkinButton& button) {
  Rect& thumb = button.Thumb.Bounds;
  const Rect& track = button.Track.Bounds;
  const int w = thumb.Width();
  const int h = thumb.Height();
  if (w <= 0 || h <= 0) return;
  if (thumb.Left < track.Left) {
    thumb.Left = track.Left;
    thumb.Right = thumb.Left + w;
  } else if (thumb.Right > track.Right) {
    thumb.Right = track.Right;
    thumb.Left = thumb.Right - w;
  }
  if (thumb.Top < track.Top) {
    thumb.Top = track.Top;
    thumb.Bottom = thumb.Top + h;
  } else if (thumb.Bottom > track.Bottom) {
    thumb.Bottom = track.Bottom;
    thumb.Top = thumb.Bottom - h;
  }
}

void PlaceThumb(TSkinButton& button) {
  Rect& thumb = button.Thumb.Bounds;
  const int range = button.SliderMax - button.SliderMin;
  if (thumb.Width() <= 0 || thumb.Height() <= 0 || range <= 0) {
    thumb = {};
    return;
  }
  const int index =
      button.Reversed ? button.SliderMax - button.SliderValue : button.SliderValue - button.SliderMin;
  if (button.MainZone.Ring) {
    button.ThumbAngle = button.MainZone.Sweep / range * index + 0.5;
    CenterThumbOn(thumb, PointOnMidCircle(button.MainZone, button.ThumbAngle));
  } else {
    const int w = thumb.Width();
    const auto step = static_cast<float>(static_cast<double>(button.Track.Bounds.Width() - w) / range);
    thumb.Left = button.Track.Bounds.Left + static_cast<int>(index * static_cast<double>(step) + 0.5);
    thumb.Right = thumb.Left + w;
  }
  ClampThumbIntoTrack(button);
}

void StoreSliderValue(TSkinButton& button, int value) {
  button.SliderValue = ClampValue(value, button.SliderMin, button.SliderMax);
  if (!button.Thumb.Pressed) PlaceThumb(button);
}

bool SliderValueFromPoint(TSkinButton& button, int x, int y) {
  const Rect& track = button.Track.Bounds;
  x = ClampValue(x, track.Left, track.Right);
  const int range = button.SliderMax - button.SliderMin;
  if (range <= 0) return false;
  int index = 0;
  if (button.MainZone.Ring) {
    const double a = AngleFromStart(button.MainZone, x, y);
    if (a > button.MainZone.Sweep) return false;
    // An arc whose end lies in its start direction has no sweep: only its start is a value.
    const double sweep = button.MainZone.Sweep;
    const auto factor = sweep > 0.0 ? static_cast<float>(range / sweep) : 0.0f;
    index =
        static_cast<int>(std::clamp(a * static_cast<double>(factor) + 0.5, 0.0, static_cast<double>(range)));
  } else {
    const int width = track.Width();
    if (width <= 0) return false;
    const auto factor = static_cast<float>(static_cast<double>(range + 1) / width);
    index = static_cast<int>((x - track.Left) * static_cast<double>(factor));
  }
  // The track has one bin more than the range, so its right edge can select one step beyond the
  // end. Compared after clamping, so that a point there is no change when the value is already at
  // that end: the event reports changes of SliderValue only.
  const int value = ClampValue(button.Reversed ? button.SliderMax - index : button.SliderMin + index,
                               button.SliderMin, button.SliderMax);
  if (value == button.SliderValue) return false;
  StoreSliderValue(button, value);
  return true;
}

void DragThumb(TSkinButton& button, int x, int y) {
  Rect& thumb = button.Thumb.Bounds;
  const int w = thumb.Width();
  if (!button.MainZone.Ring) {
    thumb.Left = x - w / 2;
    thumb.Right = thumb.Left + w;
  } else if (button.MainZone.Arc) {
    const double a = AngleFromStart(button.MainZone, x, y);
    if (a <= button.MainZone.Sweep) {
      button.ThumbAngle = a;
      CenterThumbOn(thumb, PointOnMidCircle(button.MainZone, a));
    }
  }
  ClampThumbIntoTrack(button);
}

int LevelPercent(const TSkinButton& button, bool roundUp) {
  const long long value = ClampValue(button.LevelValue, button.LevelMin, button.LevelMax);
  long long range = static_cast<long long>(button.LevelMax) - button.LevelMin;
  if (range < 1) range = 1;
  const long long scaled = (value - button.LevelMin) * 100 + (roundUp ? range - 1 : 0);
  const long long percent = scaled / range;
  return static_cast<int>(percent < 0 ? 0 : percent > 100 ? 100 : percent);
}

void StoreLevelValue(TSkinButton& button, int value) {
  button.LevelValue = value;
  std::u16string caption;
  if (button.ShowText && value < 0) {
    caption.push_back(u'?');
  } else if (button.ShowText) {
    caption = DecimalText(LevelPercent(button, false));
    caption.push_back(u'%');
  }
  button.Caption = std::move(caption);
}

}  // namespace korvane
