/*
 * Holds pictures as rows of B, G, R bytes and copies, fills, compares and hashes them. The
 * factories check the size before they allocate, and rows are padded to a multiple of four bytes.
 * The drawing functions first clip their rectangle to the pictures involved, in 64 bits, and only
 * then form row pointers, so the inner loops need no bounds tests. Rectangles are half-open: Right
 * and Bottom lie just outside.
 */
#include "skin/bitmap.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace korvane {
namespace {

constexpr std::size_t kBytesPerPixel = 3;

std::size_t ByteOffset(int x) {
  return static_cast<std::size_t>(x) * kBytesPerPixel;
}

// Clipping is worked out in 64 bits: rectangles come from skin files that anyone can edit, and
// shifting one far outside a picture must not overflow.
struct Area {
  std::int64_t left, top, right, bottom;

  explicit Area(const Rect& r) : left(r.Left), top(r.Top), right(r.Right), bottom(r.Bottom) {}
  Area(std::int64_t l, std::int64_t t, std::int64_t r, std::int64_t b)
      : left(l), top(t), right(r), bottom(b) {}

  bool IsEmpty() const { return right <= left || bottom <= top; }
  Area Offset(std::int64_t dx, std::int64_t dy) const {
    return {left + dx, top + dy, right + dx, bottom + dy};
  }
  // Areas that don't meet give a right edge left of the left one, or a bottom above the top, which
  // IsEmpty() also counts as empty.
  Area Intersect(const Area& o) const {
    return {std::max(left, o.left), std::max(top, o.top), std::min(right, o.right),
            std::min(bottom, o.bottom)};
  }
  // Only called on areas clipped to a picture, whose coordinates fit an int.
  Rect ToRect() const {
    return {static_cast<int>(left), static_cast<int>(top), static_cast<int>(right), static_cast<int>(bottom)};
  }
};

bool SameColor(const std::uint8_t* bgr, std::uint8_t blue, std::uint8_t green, std::uint8_t red) {
  return bgr[0] == blue && bgr[1] == green && bgr[2] == red;
}

}  // namespace

Rect Intersect(const Rect& a, const Rect& b) {
  // An empty result becomes Rect{}, so callers don't receive edges in reverse order.
  const Area common = Area(a).Intersect(Area(b));
  return common.IsEmpty() ? Rect{} : common.ToRect();
}

bool IsAcceptedBitmapSize(std::int64_t width, std::int64_t height) {
  // The sides are tested before the product, so the pixel count is only worked out for sides
  // already within the limit.
  return width > 0 && height > 0 && width <= kMaxBitmapSide && height <= kMaxBitmapSide &&
         width * height <= kMaxBitmapPixels;
}

Bitmap::Bitmap(int width, int height, std::size_t stride, bool zeroed)
    : width_(width), height_(height), stride_(stride) {
  // Relies on the factories having checked the size. When zeroed is false the caller must write
  // the pixels before reading them.
  const std::size_t size = stride * static_cast<std::size_t>(height);
  pixels_.resize(size);
  // One block: ByteBuffer's allocator would fill byte by byte.
  if (zeroed && size != 0) std::memset(pixels_.data(), 0, size);
}

Bitmap::Bitmap(const Bitmap& other) : width_(other.width_), height_(other.height_), stride_(other.stride_) {
  // ByteBuffer's allocator would copy byte by byte; the rows are copied as one block instead.
  pixels_.resize(other.pixels_.size());
  if (!pixels_.empty()) std::memcpy(pixels_.data(), other.pixels_.data(), pixels_.size());
}

Bitmap& Bitmap::operator=(const Bitmap& other) {
  // Copying to itself must stop here, since memcpy does not allow overlapping blocks. Below, the
  // buffer is resized before the dimensions change, so a resize that throws leaves the old
  // dimensions in place.
  if (this == &other) return *this;
  pixels_.resize(other.pixels_.size());
  if (!pixels_.empty()) std::memcpy(pixels_.data(), other.pixels_.data(), pixels_.size());
  width_ = other.width_;
  height_ = other.height_;
  stride_ = other.stride_;
  return *this;
}

std::size_t Bitmap::StrideFor(int width) {
  // Rounds the row up to a multiple of four bytes: 5 pixels take 15 bytes and get a stride of 16,
  // while 4 pixels take 12 and need no padding.
  return (ByteOffset(width) + 3) & ~std::size_t{3};
}

std::optional<Bitmap> Bitmap::Create(int width, int height) {
  if (!IsAcceptedBitmapSize(width, height)) return std::nullopt;
  return Bitmap(width, height, StrideFor(width), true);
}

std::optional<Bitmap> Bitmap::CreateForOverwrite(int width, int height) {
  if (!IsAcceptedBitmapSize(width, height)) return std::nullopt;
  return Bitmap(width, height, StrideFor(width), false);
}

std::optional<Bitmap> Bitmap::FromRows(int width, int height, ByteBuffer rows) {
  if (!IsAcceptedBitmapSize(width, height)) return std::nullopt;
  const std::size_t stride = StrideFor(width);
  // The buffer must match exactly, row padding included: a picture 5 wide and 2 high needs 32
  // bytes, not 30. It is then moved in without a copy.
  if (rows.size() != stride * static_cast<std::size_t>(height)) return std::nullopt;
  Bitmap picture;
  picture.width_ = width;
  picture.height_ = height;
  picture.stride_ = stride;
  picture.pixels_ = std::move(rows);
  return picture;
}

Rgb Bitmap::Pixel(int x, int y) const {
  // Outside the picture the result is 0, which a caller can't tell from a pixel of colour 0.
  if (!Bounds().Contains(x, y)) return 0;
  const std::uint8_t* p = Row(y) + ByteOffset(x);
  return MakeColor(p[2], p[1], p[0]);
}

void Bitmap::SetPixel(int x, int y, Rgb color) {
  if (!Bounds().Contains(x, y)) return;
  std::uint8_t* p = Row(y) + ByteOffset(x);
  p[0] = BlueOf(color);
  p[1] = GreenOf(color);
  p[2] = RedOf(color);
}

void Bitmap::Fill(const Rect& rect, Rgb color) {
  const Rect area = Intersect(rect, Bounds());
  for (int y = area.Top; y < area.Bottom; ++y) {
    std::uint8_t* p = Row(y) + ByteOffset(area.Left);
    for (int x = area.Left; x < area.Right; ++x, p += kBytesPerPixel) {
      p[0] = BlueOf(color);
      p[1] = GreenOf(color);
      p[2] = RedOf(color);
    }
  }
}

// Copies sourceRect so that its top-left corner lands at destX, destY, leaving out what falls
// outside either picture. For a source rectangle from 0,0 to 10,10 placed at -3,2 the shift is
// -3,2; seen from the source, the destination then starts at column 3, so columns 3 to 9 are
// copied and column 3 lands in column 0.
void CopyBlock(Bitmap& dest, int destX, int destY, const Bitmap& source, const Rect& sourceRect) {
  // Work in source coordinates: the destination picture seen from the source is shifted by the
  // distance between the two corners.
  const std::int64_t shiftX64 = std::int64_t{destX} - sourceRect.Left;
  const std::int64_t shiftY64 = std::int64_t{destY} - sourceRect.Top;
  const Area clipped = Area(sourceRect)
                           .Intersect(Area(source.Bounds()))
                           .Intersect(Area(dest.Bounds()).Offset(-shiftX64, -shiftY64));
  if (clipped.IsEmpty()) return;
  // Both the area and the area shifted lie inside a picture, so the shift fits an int too.
  const Rect area = clipped.ToRect();
  const int shiftX = static_cast<int>(shiftX64);
  const int shiftY = static_cast<int>(shiftY64);
  const std::size_t rowBytes = ByteOffset(area.Width());
  const bool samePicture = &dest == &source;
  for (int i = 0; i < area.Height(); ++i) {
    // Copying inside one picture downwards must start at the bottom row not to read rows it wrote.
    const int y = samePicture && shiftY > 0 ? area.Bottom - 1 - i : area.Top + i;
    const std::uint8_t* from = source.Row(y) + ByteOffset(area.Left);
    std::uint8_t* to = dest.Row(y + shiftY) + ByteOffset(area.Left + shiftX);
    // Within one picture and with no vertical shift, a row is copied onto itself sideways; memmove
    // allows that overlap, memcpy does not.
    std::memmove(to, from, rowBytes);
  }
}

// Uses the FNV-1a steps and constants, but on eight bytes at a time, so the result differs from
// the usual bytewise hash and depends on the machine's byte order. Width and height don't enter
// it: pictures with the same bytes but other dimensions get the same value.
std::uint64_t Fingerprint(const Bitmap& picture) {
  const std::span<const std::uint8_t> bytes = picture.Bytes();
  std::uint64_t hash = 14695981039346656037ull;
  std::size_t i = 0;
  for (; i + 8 <= bytes.size(); i += 8) {
    std::uint64_t word = 0;
    std::memcpy(&word, bytes.data() + i, 8);
    hash = (hash ^ word) * 1099511628211ull;
  }
  // The bytes left after the last full word go in one by one: 20 bytes make two words and four
  // single steps.
  for (; i < bytes.size(); ++i) hash = (hash ^ bytes[i]) * 1099511628211ull;
  return hash;
}

void CopyZone(Bitmap& dest, const Bitmap& source, const Rect& rect) {
  CopyBlock(dest, rect.Left, rect.Top, source, rect);
}

// Copies the pixels of rect whose key differs from the transparent colour. The key is the mask's
// pixel when there is a mask, else the source's own. The mask is placed so that its point maskX,
// maskY lies on rect's top-left corner: with rect.Left 10 and maskX 4 the offset is 6, and column
// 12 of dest looks at column 6 of the mask.
void CopyColorKeyed(Bitmap& dest, const Bitmap& source, const Rect& rect, Rgb transparent, const Bitmap* mask,
                    int maskX, int maskY) {
  // A source of the same size as dest is read at the same coordinates; one of another size is
  // taken as a piece whose top-left corner belongs at rect's corner.
  const bool sourceInPlace = source.Width() == dest.Width() && source.Height() == dest.Height();
  // Source and mask coordinates are dest coordinates minus these offsets.
  const std::int64_t sourceDx64 = sourceInPlace ? 0 : rect.Left;
  const std::int64_t sourceDy64 = sourceInPlace ? 0 : rect.Top;
  const std::int64_t maskDx64 = std::int64_t{rect.Left} - maskX;
  const std::int64_t maskDy64 = std::int64_t{rect.Top} - maskY;

  // The bounds of source and mask are moved into dest coordinates, so one intersection limits all
  // the pictures at once.
  Area clipped = Area(rect)
                     .Intersect(Area(dest.Bounds()))
                     .Intersect(Area(source.Bounds()).Offset(sourceDx64, sourceDy64));
  if (mask != nullptr) clipped = clipped.Intersect(Area(mask->Bounds()).Offset(maskDx64, maskDy64));
  if (clipped.IsEmpty()) return;
  // The area lies inside every picture involved, so all the offsets fit an int.
  const Rect area = clipped.ToRect();
  const int sourceDx = static_cast<int>(sourceDx64);
  const int sourceDy = static_cast<int>(sourceDy64);
  const int maskDx = static_cast<int>(maskDx64);
  const int maskDy = static_cast<int>(maskDy64);

  const std::uint8_t keyBlue = BlueOf(transparent);
  const std::uint8_t keyGreen = GreenOf(transparent);
  const std::uint8_t keyRed = RedOf(transparent);
  for (int y = area.Top; y < area.Bottom; ++y) {
    std::uint8_t* to = dest.Row(y) + ByteOffset(area.Left);
    const std::uint8_t* from = source.Row(y - sourceDy) + ByteOffset(area.Left - sourceDx);
    const std::uint8_t* key = mask != nullptr ? mask->Row(y - maskDy) + ByteOffset(area.Left - maskDx) : from;
    for (int x = area.Left; x < area.Right; ++x) {
      // The match is exact in all three channels, so a colour one step away from the key is
      // copied.
      if (!SameColor(key, keyBlue, keyGreen, keyRed)) std::memcpy(to, from, kBytesPerPixel);
      to += kBytesPerPixel;
      from += kBytesPerPixel;
      key += kBytesPerPixel;
    }
  }
}

}  // namespace korvane
