#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/byte_buffer.h"

namespace korvane {

// A colour as the skins and the windows use it: 0x00BBGGRR (red in the low byte).
using Rgb = std::uint32_t;

constexpr Rgb MakeColor(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
  return static_cast<Rgb>(red) | (static_cast<Rgb>(green) << 8) | (static_cast<Rgb>(blue) << 16);
}
constexpr std::uint8_t RedOf(Rgb color) {
  return static_cast<std::uint8_t>(color & 0xFF);
}
constexpr std::uint8_t GreenOf(Rgb color) {
  return static_cast<std::uint8_t>((color >> 8) & 0xFF);
}
constexpr std::uint8_t BlueOf(Rgb color) {
  return static_cast<std::uint8_t>((color >> 16) & 0xFF);
}

// A rectangle of pixels: Left and Top inside, Right and Bottom just outside.
struct Rect {
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;

  constexpr int Width() const { return Right - Left; }
  constexpr int Height() const { return Bottom - Top; }
  constexpr bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
  constexpr bool Contains(int x, int y) const { return x >= Left && x < Right && y >= Top && y < Bottom; }
  friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

// The common part of two rectangles; empty (all zero) when they do not overlap.
Rect Intersect(const Rect& a, const Rect& b);

// Largest picture the program accepts, checked before any pixel memory is allocated: a side of
// at most 16384 pixels and at most 32 Mi pixels in all (about 100 MB at 24 bits). The windows'
// pictures are around a megapixel; anything far larger is a damaged or hostile file.
inline constexpr int kMaxBitmapSide = 16384;
inline constexpr std::int64_t kMaxBitmapPixels = std::int64_t{1} << 25;
bool IsAcceptedBitmapSize(std::int64_t width, std::int64_t height);
// Largest picture file read: the largest accepted picture at 32 bits per pixel, with room for
// the headers.
inline constexpr std::uintmax_t kMaxPictureFileBytes = (std::uintmax_t{kMaxBitmapPixels} * 4) + (1u << 20);

// A 24-bit picture. Rows run from the top down; each row holds the pixels as the bytes B, G, R and
// is padded to a multiple of four bytes, as the rows of a Windows bitmap are.
class Bitmap {
 public:
  // An empty picture (0 x 0); every copy from or into it does nothing.
  Bitmap() = default;
  // Copies take the rows in one block.
  Bitmap(const Bitmap& other);
  Bitmap& operator=(const Bitmap& other);
  Bitmap(Bitmap&& other) noexcept = default;
  Bitmap& operator=(Bitmap&& other) noexcept = default;
  ~Bitmap() = default;

  // A black picture of the given size, or nothing when the size is not positive or not accepted.
  static std::optional<Bitmap> Create(int width, int height);
  // A picture of the given size whose bytes are left undefined, for a decoder that writes every
  // byte of every row, the padding included, before the picture is used. Nothing as for Create.
  static std::optional<Bitmap> CreateForOverwrite(int width, int height);
  // A picture taking over rows laid out as Bytes() gives them; nothing when the size is not
  // accepted or the rows are not exactly StrideFor(width) * height bytes.
  static std::optional<Bitmap> FromRows(int width, int height, ByteBuffer rows);
  // The row length in bytes of a picture of that width: three per pixel, padded to four.
  static std::size_t StrideFor(int width);

  int Width() const { return width_; }
  int Height() const { return height_; }
  bool IsEmpty() const { return width_ == 0 || height_ == 0; }
  // Bytes from the start of one row to the start of the next.
  std::size_t Stride() const { return stride_; }
  Rect Bounds() const { return {0, 0, width_, height_}; }

  // Row y (0 = top), Width() * 3 bytes of B, G, R followed by the padding. y must be in range.
  std::uint8_t* Row(int y) { return pixels_.data() + static_cast<std::size_t>(y) * stride_; }
  const std::uint8_t* Row(int y) const { return pixels_.data() + static_cast<std::size_t>(y) * stride_; }
  // All rows, top row first, including the padding.
  std::span<const std::uint8_t> Bytes() const { return pixels_; }

  // The pixel's colour; 0 (black) outside the picture.
  Rgb Pixel(int x, int y) const;
  // Sets one pixel; a point outside the picture is ignored.
  void SetPixel(int x, int y, Rgb color);
  // Sets every pixel of the rectangle (clipped to the picture) to the colour.
  void Fill(const Rect& rect, Rgb color);

 private:
  Bitmap(int width, int height, std::size_t stride, bool zeroed);

  int width_ = 0;
  int height_ = 0;
  std::size_t stride_ = 0;
  ByteBuffer pixels_;
};

// Block copy: the pixels of sourceRect in source go to dest with the rectangle's top-left corner
// at (destX, destY). The rectangle is clipped to both pictures (what lies outside either is
// neither read nor written), keeping every copied pixel at its place relative to the corner.
void CopyBlock(Bitmap& dest, int destX, int destY, const Bitmap& source, const Rect& sourceRect);

// Zone copy: the rectangle goes from source to the same place in dest (a state picture into the
// back buffer). Clipped to both pictures; an empty source copies nothing.
void CopyZone(Bitmap& dest, const Bitmap& source, const Rect& rect);

// A 64-bit FNV-1a hash of the picture's bytes, eight at a time: tells cheaply whether a picture of
// megabytes is still the one it was (not a checksum against tampering).
std::uint64_t Fingerprint(const Bitmap& picture);

// Colour-key copy over rect (in dest coordinates). For every pixel (x, y) of rect the key pixel is
// the mask's pixel at (maskX + x - rect.Left, maskY + y - rect.Top) when a mask is given, else the
// source pixel; when the key pixel's colour differs from transparent, the source pixel is copied
// to dest. The source pixel is read at (x, y) when source has exactly dest's size, else at
// (x - rect.Left, y - rect.Top). Pixels whose place in dest, source or mask lies outside that
// picture are skipped.
void CopyColorKeyed(Bitmap& dest, const Bitmap& source, const Rect& rect, Rgb transparent,
                    const Bitmap* mask = nullptr, int maskX = 0, int maskY = 0);

}  // namespace korvane
