#pragma once

#include <QImage>
#include <optional>
#include <string>
#include <vector>

#include "skin_layout.h"

namespace korvane::painter {

struct SkinPictures {
  QImage normal, over, down, disable;
  QImage mask;                        // black inside the window's shape, white outside
  std::vector<QImage> mousePictures;  // MouseImage0 to MouseImage13, when the skin has the mouse area
};

// Draws the four state pictures and the mask of one skin. Fails with a message for an unknown
// style or decoration, or for controls that overlap (a control is copied out of the state
// pictures by its rectangle, so overlapping rectangles would paint over each other).
// Painted at `scale` pixels per layout pixel (1, or 2 for the @2x set), from the same shapes.
std::optional<SkinPictures> PaintSkin(const SkinLayout& layout, int scale, std::string& error);

}  // namespace korvane::painter
