#include "skin/bmp_direct_load.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace korvane {

std::optional<Bmp24Rows> Bmp24Rows::Of(std::span<const std::uint8_t> file) {
  const std::optional<BmpLayout> layout =
      ParseBmpLayout(file.first(std::min(file.size(), kBmpHeadBytes)), file.size());
  if (!layout || layout->bitsPerPixel != 24 || layout->runLength) return std::nullopt;
  return Bmp24Rows(file, *layout);
}

std::optional<Bitmap> Bmp24Rows::ToBitmap() const {
  std::optional<Bitmap> picture = Bitmap::CreateForOverwrite(Width(), Height());
  if (!picture) return std::nullopt;
  const std::size_t rowBytes = static_cast<std::size_t>(Width()) * 3;
  // The bitmap's padding is zero whatever the file's holds.
  const std::size_t padding = picture->Stride() - rowBytes;
  for (int y = 0; y < Height(); ++y) {
    std::memcpy(picture->Row(y), Row(y), rowBytes);
    if (padding != 0) std::memset(picture->Row(y) + rowBytes, 0, padding);
  }
  return picture;
}

void Bmp24Rows::Copy(const Rect& rect, Bitmap& pixels) const {
  const auto columns = static_cast<std::size_t>(rect.Left) * 3;
  const auto bytes = static_cast<std::size_t>(rect.Width()) * 3;
  for (int y = rect.Top; y < rect.Bottom; ++y) std::memcpy(pixels.Row(y - rect.Top), Row(y) + columns, bytes);
}

std::optional<Bitmap> LoadBmp24Direct(const std::filesystem::path& path) {
  const std::shared_ptr<const PictureFile> file = PictureFiles::Shared().Open(path);
  if (file == nullptr) return std::nullopt;
  const std::optional<Bmp24Rows> rows = Bmp24Rows::Of(file->Bytes());
  if (!rows) return std::nullopt;
  std::optional<Bitmap> picture = rows->ToBitmap();
  // Copied, the file's pages are not needed in memory until it is read again.
  file->DropResidentPages();
  return picture;
}

namespace {

// The pieces of a 24-bit bitmap file, copied from its opening when they are first wanted.
class Bmp24PieceSource final : public ZonedPicture::Source {
 public:
  Bmp24PieceSource(std::shared_ptr<const PictureFile> file, const Bmp24Rows& rows)
      : file_(std::move(file)), rows_(rows) {}

  bool Read(const Rect& rect, Bitmap& pixels) const override {
    rows_.Copy(rect, pixels);
    // The rows copied are not needed in memory until a piece is read from them again (the system
    // maps the pages around those read too, so the whole file's go).
    file_->DropResidentPages();
    return true;
  }

 private:
  std::shared_ptr<const PictureFile> file_;  // holds the bytes rows_ reads
  Bmp24Rows rows_;
};

}  // namespace

std::optional<ZonedPicture> OpenBmp24Zones(std::shared_ptr<const PictureFile> file,
                                           std::span<const Rect> zones) {
  if (file == nullptr) return std::nullopt;
  const std::optional<Bmp24Rows> rows = Bmp24Rows::Of(file->Bytes());
  if (!rows) return std::nullopt;
  ZonedPicture picture(rows->Width(), rows->Height(), zones,
                       std::make_shared<Bmp24PieceSource>(std::move(file), *rows));
  if (picture.Width() != rows->Width()) return std::nullopt;
  return picture;
}

}  // namespace korvane
