#include "skin/picture_loader.h"

#include <string>
#include <utility>

#include "platform/file_io.h"
#include "skin/bmp_direct_load.h"
#include "skin/bmp_pixels.h"
#include "skin/jpeg_decoder.h"

namespace korvane {
namespace {

bool HasJpegExtension(const std::filesystem::path& path) {
  const std::string name = path.filename().string();
  const std::size_t dot = name.rfind('.');
  if (dot == std::string::npos) return false;
  const std::string extension = name.substr(dot);
  return extension == ".jpg" || extension == ".jpeg";
}

}  // namespace

std::optional<Bitmap> LoadPicture(const std::filesystem::path& path) {
  if (path.empty()) return std::nullopt;
  const bool jpeg = HasJpegExtension(path);
  // The skins' usual pictures go straight into their bitmap; everything else, and every file that
  // path refuses, takes the general way.
  if (!jpeg) {
    if (std::optional<Bitmap> picture = LoadBmp24Direct(path)) return picture;
  }
  std::optional<ByteBuffer> file = ReadFileBuffer(path, kMaxPictureFileBytes);
  if (!file) return std::nullopt;
  std::optional<Bitmap> picture;
  if (jpeg) {
    picture = DecodeJpeg(*file);
  } else if (std::optional<BmpPixels> bmp = BmpPixels::Decode(std::move(*file))) {
    picture = bmp->ToBitmap();
  }
  if (picture && picture->IsEmpty()) return std::nullopt;
  return picture;
}

std::optional<ZonedPicture> LoadPictureZones(const std::filesystem::path& path,
                                             std::span<const TRect> zones) {
  if (path.empty()) return std::nullopt;
  if (!HasJpegExtension(path)) {
    if (std::optional<ZonedPicture> picture = OpenBmp24Zones(path, zones)) return picture;
  }
  const std::optional<Bitmap> whole = LoadPicture(path);
  if (!whole) return std::nullopt;
  return ZonedPicture::Crop(*whole, zones);
}

std::optional<Bitmap> LoadPictureCropped(const std::filesystem::path& path, const TRect& rect) {
  if (rect.IsEmpty() ||
      !IsAcceptedBitmapSize(std::int64_t{rect.Right} - rect.Left, std::int64_t{rect.Bottom} - rect.Top))
    return std::nullopt;
  const std::optional<Bitmap> picture = LoadPicture(path);
  if (!picture) return std::nullopt;
  std::optional<Bitmap> part = Bitmap::Create(rect.Width(), rect.Height());
  if (!part) return std::nullopt;
  CopyBlock(*part, 0, 0, *picture, rect);
  return part;
}

}  // namespace korvane
