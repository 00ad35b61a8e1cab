#include "skin/picture_loader.h"

#include <algorithm>
#include <cstring>
#include <span>
#include <string>
#include <utility>

#include "platform/file_io.h"
#include "skin/bmp_direct_load.h"
#include "skin/bmp_pixels.h"
#include "skin/jpeg_decoder.h"
#include "skin/picture_files.h"

namespace korvane {
namespace {

bool HasJpegExtension(const std::filesystem::path& path) {
  const std::string name = path.filename().string();
  const std::size_t dot = name.rfind('.');
  if (dot == std::string::npos) return false;
  const std::string extension = name.substr(dot);
  return extension == ".jpg" || extension == ".jpeg";
}

std::string BmpProblem(std::span<const std::uint8_t> file) {
  BmpRefusal refusal;
  if (ParseBmpLayout(file.first(std::min(file.size(), kBmpHeadBytes)), file.size(), &refusal)) return {};
  switch (refusal.fault) {
    case BmpFault::NotABitmap:
      return "is not a Windows bitmap";
    case BmpFault::HeadersCut:
      return "is truncated: it ends inside its headers (" + std::to_string(file.size()) + " bytes)";
    case BmpFault::UnknownHeader:
      return "has a bitmap header the program does not know";
    case BmpFault::Size:
      return "has no pixels, or more than the program accepts (16384 on a side, 32 Mi in all)";
    case BmpFault::Depth:
      return "has a number of bits per pixel the program does not read (1, 4, 8, 16, 24 and 32 it reads)";
    case BmpFault::Compression:
      return "is compressed in a way the program does not read";
    case BmpFault::Masks:
      return "has colour masks that overlap, have gaps or lie outside the pixel";
    case BmpFault::ColorTable:
      return "has a colour table that does not fit its depth or the file";
    case BmpFault::PixelOffset:
      return "says its pixels begin inside its headers or past its end";
    case BmpFault::PixelsCut:
      return "is truncated: it has " + std::to_string(file.size()) + " bytes, its pixels need " +
             std::to_string(refusal.neededBytes);
  }
  return {};
}

std::string JpegProblem(std::span<const std::uint8_t> file) {
  if (file.size() < 2 || file[0] != 0xFF || file[1] != 0xD8) return "is not a JPEG file";
  if (file.size() < 4 || file[file.size() - 2] != 0xFF || file[file.size() - 1] != 0xD9)
    return "is truncated or damaged (no end-of-image marker)";
  return "is damaged, or a kind of JPEG the program does not decode";
}

}  // namespace

namespace {

// The reading problem of a picture file, or its bytes.
std::optional<std::string> ReadForDiagnosis(const std::filesystem::path& path, std::string& problem) {
  if (path.empty()) {
    problem = "has no name";
    return std::nullopt;
  }
  std::error_code reason;
  std::optional<std::string> text = ReadFileText(path, kMaxPictureFileBytes, reason);
  if (text) return text;
  if (reason == std::errc::no_such_file_or_directory)
    problem = "is missing";
  else if (reason == std::errc::file_too_large)
    problem = "is larger than any picture the program accepts";
  else
    problem = "cannot be read (" + reason.message() + ")";
  return std::nullopt;
}

std::span<const std::uint8_t> BytesOf(const std::string& text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

}  // namespace

std::string PictureProblem(const std::filesystem::path& path) {
  std::string problem;
  const std::optional<std::string> text = ReadForDiagnosis(path, problem);
  if (!text || LoadPicture(path)) return problem;
  problem = HasJpegExtension(path) ? JpegProblem(BytesOf(*text)) : BmpProblem(BytesOf(*text));
  return problem.empty() ? "has no pixels that decode" : problem;
}

std::string BitmapFileProblem(const std::filesystem::path& path) {
  std::string problem;
  const std::optional<std::string> text = ReadForDiagnosis(path, problem);
  if (!text || BmpPixels::Decode(BytesOf(*text))) return problem;
  problem = BmpProblem(BytesOf(*text));
  return problem.empty() ? "has no pixels that decode" : problem;
}

namespace {

// The picture in a file's bytes, decoded as the file's name says.
std::optional<Bitmap> DecodePicture(std::span<const std::uint8_t> bytes, bool jpeg) {
  std::optional<Bitmap> picture;
  if (jpeg) {
    picture = DecodeJpeg(bytes);
  } else if (std::optional<Bmp24Rows> rows = Bmp24Rows::Of(bytes)) {
    // The skins' usual pictures go straight into their bitmap.
    picture = rows->ToBitmap();
  } else if (std::optional<BmpPixels> bmp = BmpPixels::Decode(bytes)) {
    picture = bmp->ToBitmap();
  }
  if (picture && picture->IsEmpty()) return std::nullopt;
  return picture;
}

}  // namespace

std::optional<Bitmap> LoadPicture(const std::filesystem::path& path) {
  const std::shared_ptr<const PictureFile> file = PictureFiles::Shared().Open(path);
  if (file == nullptr) return std::nullopt;
  std::optional<Bitmap> picture = DecodePicture(file->Bytes(), HasJpegExtension(path));
  // Decoded, the file's pages are not needed in memory until it is read again.
  file->DropResidentPages();
  return picture;
}

std::optional<ZonedPicture> LoadPictureZones(const std::filesystem::path& path, std::span<const Rect> zones) {
  std::shared_ptr<const PictureFile> file = PictureFiles::Shared().Open(path);
  if (file == nullptr) return std::nullopt;
  const bool jpeg = HasJpegExtension(path);
  if (!jpeg) {
    if (std::optional<ZonedPicture> picture = OpenBmp24Zones(file, zones)) return picture;
  }
  const std::optional<Bitmap> whole = DecodePicture(file->Bytes(), jpeg);
  file->DropResidentPages();
  if (!whole) return std::nullopt;
  return ZonedPicture::Crop(*whole, zones);
}

std::optional<Bitmap> LoadPictureCropped(const std::filesystem::path& path, const Rect& rect) {
  if (rect.IsEmpty() ||
      !IsAcceptedBitmapSize(std::int64_t{rect.Right} - rect.Left, std::int64_t{rect.Bottom} - rect.Top))
    return std::nullopt;
  const std::shared_ptr<const PictureFile> file = PictureFiles::Shared().Open(path);
  if (file == nullptr) return std::nullopt;
  const bool jpeg = HasJpegExtension(path);
  std::optional<Bitmap> part = Bitmap::Create(rect.Width(), rect.Height());
  if (!part) return std::nullopt;
  // Of a 24-bit bitmap only the rows of the rectangle are copied.
  if (const std::optional<Bmp24Rows> rows = jpeg ? std::nullopt : Bmp24Rows::Of(file->Bytes())) {
    const Rect inside = Intersect(rect, {0, 0, rows->Width(), rows->Height()});
    const auto bytes = static_cast<std::size_t>(std::max(inside.Width(), 0)) * 3;
    for (int y = inside.Top; y < inside.Bottom; ++y) {
      std::memcpy(part->Row(y - rect.Top) + static_cast<std::size_t>(inside.Left - rect.Left) * 3,
                  rows->Row(y) + static_cast<std::size_t>(inside.Left) * 3, bytes);
    }
    file->DropResidentPages();
    return part;
  }
  const std::optional<Bitmap> picture = DecodePicture(file->Bytes(), jpeg);
  file->DropResidentPages();
  if (!picture) return std::nullopt;
  CopyBlock(*part, 0, 0, *picture, rect);
  return part;
}

}  // namespace korvane
