#pragma once

#include "skin/bitmap.h"

namespace korvane {

// A straight line from (x0, y0) to (x1, y1) with a round pen of the given width (in pixels),
// clipped to the picture.
void DrawLine(Bitmap& target, int x0, int y0, int x1, int y1, int width, Rgb color);

}  // namespace korvane
