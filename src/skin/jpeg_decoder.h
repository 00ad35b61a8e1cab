#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "skin/bitmap.h"

namespace korvane {

// Decodes a JPEG file (colour, grey-scale or CMYK) into a 24-bit bitmap with the best-quality
// settings of the decoder: the accurate integer inverse DCT and smooth chroma upsampling.
// Nothing when the data is not a JPEG, is damaged or truncated (a corrupt-data warning of the
// library counts as a failure), is larger than the accepted picture size, or has more scans
// than any real picture needs.
std::optional<Bitmap> DecodeJpeg(std::span<const std::uint8_t> file);

}  // namespace korvane
