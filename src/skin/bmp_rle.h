#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/byte_buffer.h"

namespace korvane {

// Expands the run-length coded pixels of a Windows bitmap (RLE8 at 8 bits per pixel, RLE4 at 4)
// into uncompressed rows: height rows of stride bytes, bottom row first as the coding stores
// them. Pixels the coding skips (a delta, an early end of line or of the picture) keep index 0.
// Runs and literal groups reaching past the end of a row are cut at the row's end; a delta that
// leaves the picture ends the picture there, as do coded data that stop without an end marker.
// Nothing is read or written outside `coded` and the rows. bitsPerPixel is 4 or 8.
ByteBuffer ExpandBmpRunLength(std::span<const std::uint8_t> coded, int bitsPerPixel, int width, int height,
                              std::size_t stride);

}  // namespace korvane
