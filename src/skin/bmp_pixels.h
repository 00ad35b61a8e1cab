#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

#include "skin/bitmap.h"

namespace korvane {

// Where the parts of a bitmap file lie, from its headers, every size checked against the file.
struct BmpLayout {
  int width = 0;
  int height = 0;
  int bitsPerPixel = 0;
  bool bottomUp = true;
  std::size_t pixelOffset = 0;  // the first stored row (the bottom one when bottomUp)
  std::size_t stride = 0;       // bytes from one stored row to the next
  std::size_t pixelsEnd = 0;    // just after the last stored pixel; the file holds this many bytes
  // Run-length coded (RLE8, RLE4): the coded pixels run from pixelOffset to pixelsEnd, the end of
  // the file, and expand to rows of stride bytes.
  bool runLength = false;
  // The colour table at 8 bits or fewer: colors entries of entrySize bytes from tableOffset.
  std::size_t tableOffset = 0;
  std::uint32_t colors = 0;
  std::size_t entrySize = 0;
  // The channel masks at 16 and 32 bits.
  std::uint32_t red = 0, green = 0, blue = 0;
};

// The headers of a bitmap file reach at most this far (a 124-byte header, or a 40-byte one with
// three masks after it, after the 14-byte file header).
inline constexpr std::size_t kBmpHeadBytes = 14 + 124 + 12;

// Why a file is no bitmap that BmpPixels reads.
enum class BmpFault {
  NotABitmap,  // no "BM" at the start
  HeadersCut,  // the file ends inside its headers
  UnknownHeader,
  Size,         // no pixels, or more than any accepted picture
  Depth,        // bits per pixel other than 1, 4, 8, 16, 24, 32
  Compression,  // a compression (or its combination with depth or row order) not read
  Masks,
  ColorTable,   // more colours than the depth allows, or a table beyond the pixels or the file
  PixelOffset,  // pixels said to begin inside the headers or beyond the file
  PixelsCut,    // the file ends before its last pixel
};
struct BmpRefusal {
  BmpFault fault = BmpFault::NotABitmap;
  std::uint64_t neededBytes = 0;  // PixelsCut: the size the file would need
};

// The layout of a bitmap file of fileSize bytes whose first min(fileSize, kBmpHeadBytes) bytes are
// head; nothing when it is not a bitmap of the kinds BmpPixels reads or a size does not fit the
// file, and then, when refusal is given, why.
std::optional<BmpLayout> ParseBmpLayout(std::span<const std::uint8_t> head, std::uint64_t fileSize,
                                        BmpRefusal* refusal = nullptr);

// The pixels of a Windows bitmap file (".bmp") in the file's own depth: 1, 4 or 8 bits per pixel
// with a colour table, or 16, 24 or 32 bits, uncompressed (BI_RGB) or with channel masks
// (BI_BITFIELDS, 16 and 32 bits), stored bottom-up or top-down; or 8 and 4 bits run-length coded
// (BI_RLE8, BI_RLE4, bottom-up as they must be), expanded once when decoded. Rows are addressed from the top
// down whatever the file's order. Decoding checks every size against the file before anything is
// read or allocated: a damaged, truncated or lying file gives nothing.
class BmpPixels {
 public:
  // Decodes a whole file; nothing when it is not a bitmap of the kinds above or is damaged.
  // The buffer is kept as the pixels' storage: nothing is copied.
  static std::optional<BmpPixels> Decode(ByteBuffer file);
  static std::optional<BmpPixels> Decode(std::span<const std::uint8_t> file);

  int Width() const { return width_; }
  int Height() const { return height_; }
  int BitsPerPixel() const { return bitsPerPixel_; }
  // The colour table (pictures of 8 bits or fewer), entries as colours 0x00BBGGRR.
  std::span<const Rgb> ColorTable() const { return colorTable_; }

  // Pixel (x, y), 0 <= x < Width(), 0 <= y < Height(), as the file stores it: the colour-table
  // index at 1, 4 and 8 bits; the 16- or 32-bit word; at 24 bits the bytes B, G, R read as one
  // little-endian number (0x00RRGGBB).
  std::uint32_t RawPixel(int x, int y) const;
  // The stored bytes of row y (0 = top), without the padding: (Width() * BitsPerPixel() + 7) / 8.
  std::span<const std::uint8_t> RowBytes(int y) const;
  // The colour of pixel (x, y); an index beyond the colour table is black.
  Rgb Color(int x, int y) const;
  // Whether pixel (x, y) is the colour, compared in the file's own form: at 8 bits or fewer the
  // pixel's colour-table entry; at 16 and 32 bits the colour put into the file's channel layout
  // (5-6-5, 5-5-5, ...) and compared with the whole word, so bits outside the channels (an alpha
  // byte) must be zero; at 24 bits the three bytes.
  bool HasColor(int x, int y, Rgb color) const;

  // The picture at 24 bits per pixel, written once row by row (one copy per row from a 24-bit
  // file); nothing only when the memory for it cannot be had.
  std::optional<Bitmap> ToBitmap() const;

 private:
  struct Channel {
    std::uint32_t mask = 0;
    int shift = 0;
    int bits = 0;
  };

  BmpPixels() = default;
  std::uint8_t ChannelValue(const Channel& channel, std::uint32_t raw) const;
  std::uint32_t PackedForm(Rgb color) const;
  const std::uint8_t* Row(int y) const;

  ByteBuffer file_;
  std::size_t pixelOffset_ = 0;
  std::size_t stride_ = 0;
  bool bottomUp_ = true;
  int width_ = 0;
  int height_ = 0;
  int bitsPerPixel_ = 0;
  std::vector<Rgb> colorTable_;
  Channel red_, green_, blue_;
};

// Reads and decodes a bitmap file; nothing when it cannot be read or decoded.
std::optional<BmpPixels> LoadBmpPixels(const std::filesystem::path& path);

}  // namespace korvane
