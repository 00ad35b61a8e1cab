#pragma once

#include <filesystem>
#include <optional>
#include <vector>

#include "skin/bitmap.h"
#include "skin/bmp_pixels.h"

namespace korvane {

// The window shape of a mask picture: row by row from the top, every maximal run of pixels that
// differ from the transparent colour becomes the rectangle (first x, row, x after the run, row + 1).
// Pixels are compared in the picture's own depth. Only masks of 8, 16, 24 and 32 bits per pixel
// give a shape; others give nothing.
std::optional<std::vector<Rect>> MaskRegion(const BmpPixels& mask, Rgb transparent);

// The same for the mask file; nothing when it does not load as a Windows bitmap.
std::optional<std::vector<Rect>> MaskRegion(const std::filesystem::path& maskFile, Rgb transparent);

// The shape of a mask's runs (as MaskRegion gives them, of maskScale pixels per logical pixel) on
// the device pixels of a screen of this device pixel ratio: a device pixel belongs to the shape
// when the mask pixel under its centre does, so the mask is drawn to the screen's size as the
// pictures are (a 2x mask drawn down for 1.5, a 1x mask doubled for 2, itself at its own scale).
// The rectangles come row by row from the top, each row's left to right, rows of the same runs
// joined: the banded order window systems take without sorting.
std::vector<Rect> DeviceShape(const std::vector<Rect>& maskRuns, int maskScale, double devicePixelRatio);

}  // namespace korvane
