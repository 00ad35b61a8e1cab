#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

#include "skin/bitmap.h"

namespace korvane {

// The pixels of a Windows bitmap file (".bmp") in the file's own depth: 1, 4 or 8 bits per pixel
// with a colour table, or 16, 24 or 32 bits, uncompressed (BI_RGB) or with channel masks
// (BI_BITFIELDS, 16 and 32 bits), stored bottom-up or top-down. Rows are addressed from the top
// down whatever the file's order. Decoding checks every size against the file before anything is
// read or allocated: a damaged, truncated or lying file gives nothing.
class BmpPixels {
 public:
  // Decodes a whole file; nothing when it is not a bitmap of the kinds above or is damaged.
  static std::optional<BmpPixels> Decode(std::vector<std::uint8_t> file);

  int Width() const { return width_; }
  int Height() const { return height_; }
  int BitsPerPixel() const { return bitsPerPixel_; }
  // The colour table (pictures of 8 bits or fewer), entries as colours 0x00BBGGRR.
  std::span<const TColor> ColorTable() const { return colorTable_; }

  // Pixel (x, y), 0 <= x < Width(), 0 <= y < Height(), as the file stores it: the colour-table
  // index at 1, 4 and 8 bits; the 16- or 32-bit word; at 24 bits the bytes B, G, R read as one
  // little-endian number (0x00RRGGBB).
  std::uint32_t RawPixel(int x, int y) const;
  // The colour of pixel (x, y); an index beyond the colour table is black.
  TColor Color(int x, int y) const;
  // Whether pixel (x, y) is the colour, compared in the file's own form: at 8 bits or fewer the
  // pixel's colour-table entry; at 16 and 32 bits the colour put into the file's channel layout
  // (5-6-5, 5-5-5, ...) and compared with the whole word, so bits outside the channels (an alpha
  // byte) must be zero; at 24 bits the three bytes.
  bool HasColor(int x, int y, TColor color) const;

  // The picture at 24 bits per pixel; nothing only when the memory for it cannot be had.
  std::optional<Bitmap> ToBitmap() const;

 private:
  struct Channel {
    std::uint32_t mask = 0;
    int shift = 0;
    int bits = 0;
  };

  BmpPixels() = default;
  std::uint8_t ChannelValue(const Channel& channel, std::uint32_t raw) const;
  std::uint32_t PackedForm(TColor color) const;
  const std::uint8_t* Row(int y) const;

  std::vector<std::uint8_t> file_;
  std::size_t pixelOffset_ = 0;
  std::size_t stride_ = 0;
  bool bottomUp_ = true;
  int width_ = 0;
  int height_ = 0;
  int bitsPerPixel_ = 0;
  std::vector<TColor> colorTable_;
  Channel red_, green_, blue_;
};

// Reads and decodes a bitmap file; nothing when it cannot be read or decoded.
std::optional<BmpPixels> LoadBmpPixels(const std::filesystem::path& path);

}  // namespace korvane
