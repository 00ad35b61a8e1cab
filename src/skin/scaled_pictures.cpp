#include "skin/scaled_pictures.h"

#include <cstring>

#include "skin/picture_loader.h"
#include "skin/picture_scale.h"
#include "skin/skin_path.h"

namespace korvane {

Rect ScaledRect(const Rect& rect, int scale) {
  return {rect.Left * scale, rect.Top * scale, rect.Right * scale, rect.Bottom * scale};
}

std::vector<Rect> ScaledRects(std::span<const Rect> rects, int scale) {
  std::vector<Rect> scaled;
  scaled.reserve(rects.size());
  for (const Rect& rect : rects) scaled.push_back(ScaledRect(rect, scale));
  return scaled;
}

Bitmap Enlarged(const Bitmap& picture, int scale) {
  if (scale <= 1 || picture.IsEmpty()) return picture;
  std::optional<Bitmap> large = Bitmap::Create(picture.Width() * scale, picture.Height() * scale);
  if (!large) return Bitmap();
  for (int y = 0; y < large->Height(); ++y) {
    const std::uint8_t* source = picture.Row(y / scale);
    std::uint8_t* dest = large->Row(y);
    for (int x = 0; x < large->Width(); ++x) std::memcpy(dest + x * 3, source + (x / scale) * 3, 3);
  }
  return std::move(*large);
}

std::optional<Bitmap> LoadScaledPicture(const std::filesystem::path& folder, std::string_view name,
                                        int scale) {
  if (scale > 1) {
    if (const auto path = FileInFolder(folder, ScaledPictureName(name, scale))) {
      if (std::optional<Bitmap> picture = LoadPicture(*path)) return picture;
    }
  }
  const auto path = FileInFolder(folder, name);
  if (!path) return std::nullopt;
  std::optional<Bitmap> picture = LoadPicture(*path);
  if (picture && scale > 1) picture = Enlarged(*picture, scale);
  return picture;
}

}  // namespace korvane
