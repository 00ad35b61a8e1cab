#pragma once

#include <string>
#include <string_view>

namespace korvane {

// A skin's pictures come in sets for the screen's device pixel ratio: NAME.ext as the skin file
// names it for a ratio of 1, and NAME@2x.ext beside it, of twice the width and height, painted
// from the same shapes for screens above 1. Geometry (skin files, hit zones, masks, slider
// arithmetic) is always in the pixels of the 1x set; the 2x set only holds more pixels for each.

// The set a screen of this device pixel ratio takes: 2 above 1 (a fractional ratio draws the 2x
// set down, never the 1x set up), else 1.
int PictureScaleFor(double devicePixelRatio);

// The file name of a picture of the skin file in the set of this scale: the name itself for 1,
// "@2x" before the extension of the file's own name for 2 ("MouseImage/MouseImage3.jpg" ->
// "MouseImage/MouseImage3@2x.jpg", "mask" -> "mask@2x"). An empty name stays empty.
std::string ScaledPictureName(std::string_view name, int scale);

}  // namespace korvane
