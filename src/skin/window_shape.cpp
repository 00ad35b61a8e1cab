#include "skin/window_shape.h"

namespace korvane {

std::optional<std::vector<TRect>> MaskRegion(const BmpPixels& mask, TColor transparent) {
  const int depth = mask.BitsPerPixel();
  if (depth != 8 && depth != 16 && depth != 24 && depth != 32) return std::nullopt;
  std::vector<TRect> runs;
  for (int y = 0; y < mask.Height(); ++y) {
    int x = 0;
    while (x < mask.Width()) {
      if (mask.HasColor(x, y, transparent)) {
        ++x;
        continue;
      }
      const int first = x;
      while (x < mask.Width() && !mask.HasColor(x, y, transparent)) ++x;
      runs.push_back({first, y, x, y + 1});
    }
  }
  return runs;
}

std::optional<std::vector<TRect>> MaskRegion(const std::filesystem::path& maskFile, TColor transparent) {
  const auto mask = LoadBmpPixels(maskFile);
  if (!mask) return std::nullopt;
  return MaskRegion(*mask, transparent);
}

}  // namespace korvane
