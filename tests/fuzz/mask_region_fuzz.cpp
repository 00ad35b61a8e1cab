// Any bytes as a mask picture: the window shape made of it must consist of rectangles of one row
// each, inside the picture, in row order, left to right without overlap, covering exactly the
// pixels that are not the transparent colour.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "skin/bmp_pixels.h"
#include "skin/window_shape.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 3) return 0;
  // The first three bytes are the transparent colour, the rest the file.
  const korvane::Rgb transparent = korvane::MakeColor(data[0], data[1], data[2]);
  const std::optional<korvane::BmpPixels> mask =
      korvane::BmpPixels::Decode(std::vector<std::uint8_t>(data + 3, data + size));
  // Large pictures are checked by the unit tests; here they would only slow the search down.
  if (!mask || std::int64_t{mask->Width()} * mask->Height() > (1 << 18)) return 0;
  const std::optional<std::vector<korvane::Rect>> region = korvane::MaskRegion(*mask, transparent);
  const int depth = mask->BitsPerPixel();
  const bool shapes = depth == 8 || depth == 16 || depth == 24 || depth == 32;
  if (region.has_value() != shapes) __builtin_trap();
  if (!region) return 0;

  std::size_t next = 0;
  for (int y = 0; y < mask->Height(); ++y) {
    int x = 0;
    while (x < mask->Width()) {
      if (mask->HasColor(x, y, transparent)) {
        ++x;
        continue;
      }
      int end = x;
      while (end < mask->Width() && !mask->HasColor(end, y, transparent)) ++end;
      if (next >= region->size() || (*region)[next] != korvane::Rect{x, y, end, y + 1}) __builtin_trap();
      ++next;
      x = end;
    }
  }
  if (next != region->size()) __builtin_trap();
  return 0;
}
