#include "skin/window_shape.h"

#include <algorithm>
#include <cmath>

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

// The first device pixel whose centre lies at or after the mask pixel `edge`: (i + 0.5) * perDevice
// >= edge, with perDevice mask pixels per device pixel. Computed as edge * ratio / scale, exact for
// the ratios screens use (1.25, 1.5, 2), where the centre of a device pixel can fall on an edge.
int FirstDevicePixelAt(int edge, int maskScale, double devicePixelRatio) {
  return static_cast<int>(std::ceil(edge * devicePixelRatio / maskScale - 0.5));
}

}  // namespace

std::vector<Rect> DeviceShape(const std::vector<Rect>& maskRuns, int maskScale, double devicePixelRatio) {
  std::vector<Rect> shape;
  if (maskScale < 1 || !(devicePixelRatio > 0)) return shape;
  const auto device = [&](int edge) { return FirstDevicePixelAt(edge, maskScale, devicePixelRatio); };
  // One entry per mask row of each run, by row and then from the left.
  std::vector<Rect> rows;
  rows.reserve(maskRuns.size());
  for (const Rect& r : maskRuns) {
    for (int y = r.Top; y < r.Bottom && r.Right > r.Left; ++y) rows.push_back({r.Left, y, r.Right, y + 1});
  }
  std::sort(rows.begin(), rows.end(),
            [](const Rect& a, const Rect& b) { return a.Top != b.Top ? a.Top < b.Top : a.Left < b.Left; });

  std::size_t bandStart = 0;  // the first rectangle of the band last added
  std::vector<Rect> band;
  for (std::size_t n = 0; n < rows.size();) {
    const int y = rows[n].Top;
    // This mask row's runs on the device columns, touching ones joined.
    band.clear();
    for (; n < rows.size() && rows[n].Top == y; ++n) {
      const int left = device(rows[n].Left);
      const int right = device(rows[n].Right);
      if (right <= left) continue;
      if (!band.empty() && band.back().Right >= left) {
        band.back().Right = std::max(band.back().Right, right);
      } else {
        band.push_back({left, 0, right, 0});
      }
    }
    // On the device rows whose centres lie in this mask row.
    const int top = device(y);
    const int bottom = device(y + 1);
    if (bottom <= top || band.empty()) continue;
    // The same runs right below the band before make that band taller.
    const bool same =
        bandStart < shape.size() && shape.back().Bottom == top && shape.size() - bandStart == band.size() &&
        std::equal(band.begin(), band.end(), shape.begin() + static_cast<std::ptrdiff_t>(bandStart),
                   [](const Rect& a, const Rect& b) { return a.Left == b.Left && a.Right == b.Right; });
    if (same) {
      for (std::size_t k = bandStart; k < shape.size(); ++k) shape[k].Bottom = bottom;
      continue;
    }
    bandStart = shape.size();
    for (const Rect& r : band) shape.push_back({r.Left, top, r.Right, bottom});
  }
  return shape;
}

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
