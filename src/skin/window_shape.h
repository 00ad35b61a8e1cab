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

}  // namespace korvane
