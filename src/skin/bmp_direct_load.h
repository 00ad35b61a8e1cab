#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>

#include "skin/bitmap.h"
#include "skin/bmp_pixels.h"
#include "skin/picture_files.h"
#include "skin/zoned_picture.h"

namespace korvane {

// The rows of a 24-bit uncompressed bitmap file (bottom-up or top-down) where the file's bytes
// lie, after its headers have passed the same checks as BmpPixels::Decode: at 24 bits a stored
// row is a bitmap row, so the skins' usual pictures are copied straight from the file. Nothing
// for any other file; the caller then decodes it the general way, which gives the same picture
// for every file read this way.
class Bmp24Rows {
 public:
  static std::optional<Bmp24Rows> Of(std::span<const std::uint8_t> file);

  int Width() const { return layout_.width; }
  int Height() const { return layout_.height; }
  // Row y (0 = top): Width() pixels of B, G, R.
  const std::uint8_t* Row(int y) const {
    const int stored = layout_.bottomUp ? layout_.height - 1 - y : y;
    return file_.data() + layout_.pixelOffset + layout_.stride * static_cast<std::size_t>(stored);
  }
  // The picture whole; nothing only when the memory for it cannot be had.
  std::optional<Bitmap> ToBitmap() const;
  // Fills pixels (rect's size) with the picture's rect, which lies inside the picture.
  void Copy(const Rect& rect, Bitmap& pixels) const;

 private:
  Bmp24Rows(std::span<const std::uint8_t> file, const BmpLayout& layout) : file_(file), layout_(layout) {}
  std::span<const std::uint8_t> file_;
  BmpLayout layout_;
};

// The picture of such a file; nothing when the file is missing, not a regular file or not such a
// bitmap.
std::optional<Bitmap> LoadBmp24Direct(const std::filesystem::path& path);

// The zones of such a file, each piece copied from the file's one opening only when it is first
// wanted, so neither the whole picture nor the pieces never used are ever in private memory.
// Nothing for the files Bmp24Rows refuses.
std::optional<ZonedPicture> OpenBmp24Zones(std::shared_ptr<const PictureFile> file,
                                           std::span<const Rect> zones);

}  // namespace korvane
