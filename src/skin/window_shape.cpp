#include "skin/window_shape.h"

namespace korvane {

namespace {

// Row by row, the maximal runs of pixels for which isTransparent(row, x) is false.
template <typename IsTransparent>
std::vector<Rect> OpaqueRuns(const BmpPixels& mask, IsTransparent isTransparent) {
  std::vector<Rect> runs;
  for (int y = 0; y < mask.Height(); ++y) {
    const std::span<const std::uint8_t> row = mask.RowBytes(y);
    int x = 0;
    while (x < mask.Width()) {
      if (isTransparent(row, y, x)) {
        ++x;
        continue;
      }
      const int first = x;
      while (x < mask.Width() && !isTransparent(row, y, x)) ++x;
      runs.push_back({first, y, x, y + 1});
    }
  }
  return runs;
}

}  // namespace

std::optional<std::vector<Rect>> MaskRegion(const BmpPixels& mask, Rgb transparent) {
  const int depth = mask.BitsPerPixel();
  if (depth != 8 && depth != 16 && depth != 24 && depth != 32) return std::nullopt;
  if (depth == 24) {
    // The usual mask: its pixels are compared as the bytes B, G, R on the stored row, which is
    // what HasColor does at this depth, without working out each pixel's place again.
    const std::uint8_t blue = BlueOf(transparent);
    const std::uint8_t green = GreenOf(transparent);
    const std::uint8_t red = RedOf(transparent);
    return OpaqueRuns(mask, [=](std::span<const std::uint8_t> row, int, int x) {
      const std::uint8_t* p = row.data() + static_cast<std::size_t>(x) * 3;
      return p[0] == blue && p[1] == green && p[2] == red;
    });
  }
  return OpaqueRuns(
      mask, [&](std::span<const std::uint8_t>, int y, int x) { return mask.HasColor(x, y, transparent); });
}

std::optional<std::vector<Rect>> MaskRegion(const std::filesystem::path& maskFile, Rgb transparent) {
  const auto mask = LoadBmpPixels(maskFile);
  if (!mask) return std::nullopt;
  return MaskRegion(*mask, transparent);
}

}  // namespace korvane
