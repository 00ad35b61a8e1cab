#include "skin/line_drawing.h"

#include <cstdlib>

namespace korvane {
namespace {

// A filled disc of the pen's width centred on (cx, cy); even widths lean to the top-left, as a
// pixel grid forces.
void Dot(Bitmap& target, int cx, int cy, int width, Rgb color) {
  // A skin may place a needle far outside its picture: steps whose dot cannot touch the picture
  // cost one comparison instead of a pixel loop.
  const int reach = width / 2 + 1;
  if (cx < -reach || cy < -reach || cx >= target.Width() + reach || cy >= target.Height() + reach) return;
  if (width <= 1) {
    target.SetPixel(cx, cy, color);
    return;
  }
  const int low = -(width / 2);
  const int high = low + width - 1;
  const double centre = (low + high) / 2.0;
  const double radius = width / 2.0;
  for (int dy = low; dy <= high; ++dy) {
    for (int dx = low; dx <= high; ++dx) {
      const double ex = dx - centre;
      const double ey = dy - centre;
      if (ex * ex + ey * ey <= radius * radius) target.SetPixel(cx + dx, cy + dy, color);
    }
  }
}

}  // namespace

void DrawLine(Bitmap& target, int x0, int y0, int x1, int y1, int width, Rgb color) {
  // Bresenham's walk over the longer axis, a pen dot at every step.
  const int dx = std::abs(x1 - x0);
  const int dy = -std::abs(y1 - y0);
  const int sx = x0 < x1 ? 1 : -1;
  const int sy = y0 < y1 ? 1 : -1;
  int error = dx + dy;
  for (;;) {
    Dot(target, x0, y0, width, color);
    if (x0 == x1 && y0 == y1) break;
    const int doubled = 2 * error;
    if (doubled >= dy) {
      error += dy;
      x0 += sx;
    }
    if (doubled <= dx) {
      error += dx;
      y0 += sy;
    }
  }
}

}  // namespace korvane
