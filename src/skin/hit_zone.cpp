#include "skin/hit_zone.h"

#include <cmath>
#include <numbers>

#include "skin/skin_file.h"

namespace korvane {

double DirectionDegrees(double dx, double dy) {
  if (dx == 0.0 && dy == 0.0) return 0.0;
  double degrees = std::atan2(dy, dx) * 180.0 / std::numbers::pi;
  if (degrees < 0.0) degrees += 360.0;
  return degrees;
}

HitZone MakeHitZone(const ButtonLine& line) {
  HitZone zone;
  zone.Bounds = {line.X, line.Y, line.X + line.Width, line.Y + line.Height};
  zone.CenterX = line.CenterX;
  zone.CenterY = line.CenterY;
  zone.Outer = line.Outer;
  zone.Inner = line.Inner;
  zone.StartX = line.StartX;
  zone.StartY = line.StartY;
  zone.EndX = line.EndX;
  zone.EndY = line.EndY;
  zone.Ring =
      line.CenterX >= 0 && line.CenterY >= 0 && line.Outer > 0 && line.Inner > 0 && line.Inner < line.Outer;
  if (!zone.Ring) return zone;
  zone.MidRadius = (line.Outer + line.Inner) / 2;
  zone.Arc = line.StartX >= 0 && line.StartY >= 0 && line.EndX >= 0 && line.EndY >= 0;
  if (!zone.Arc) return zone;
  zone.StartAngle = DirectionDegrees(static_cast<double>(line.StartX) - line.CenterX,
                                     static_cast<double>(line.StartY) - line.CenterY);
  const double end = DirectionDegrees(static_cast<double>(line.EndX) - line.CenterX,
                                      static_cast<double>(line.EndY) - line.CenterY);
  zone.Sweep = end - zone.StartAngle;
  if (zone.Sweep < 0.0) zone.Sweep += 360.0;
  return zone;
}

double AngleFromStart(const HitZone& zone, int x, int y) {
  double a = DirectionDegrees(static_cast<double>(x) - zone.CenterX, static_cast<double>(y) - zone.CenterY) -
             zone.StartAngle;
  if (a < 0.0) a += 360.0;
  return a;
}

bool InsideInclusive(const Rect& rect, int x, int y) {
  return x >= rect.Left && x <= rect.Right && y >= rect.Top && y <= rect.Bottom;
}

bool HitTest(const HitZone& zone, int x, int y, const Rect* thumb) {
  if (!InsideInclusive(zone.Bounds, x, y)) return false;
  if (!zone.Ring) return true;
  const double dx = static_cast<double>(x) - zone.CenterX;
  const double dy = static_cast<double>(y) - zone.CenterY;
  const auto d = static_cast<long long>(std::sqrt(dx * dx + dy * dy));
  if (d > zone.Outer || (zone.Inner > 0 && d < zone.Inner)) return false;
  if (!zone.Arc) return true;
  if (AngleFromStart(zone, x, y) <= zone.Sweep) return true;
  return thumb != nullptr && InsideInclusive(*thumb, x, y);
}

}  // namespace korvane
