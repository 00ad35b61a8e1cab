/*
 * Turns the bytes of a Windows bitmap file into pixels that can be read singly, as raw values or
 * as colours, or converted whole to a 24-bit Bitmap. ParseBmpLayout checks the headers and reduces
 * them to offsets, sizes and masks; Decode builds the colour table and channels from that layout
 * and keeps the pixel bytes, expanded first when they are run-length coded. The pixel readers do
 * no bounds checks of their own: they rely on the accepted layout and on callers passing
 * coordinates inside the picture.
 */
#include "skin/bmp_pixels.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <utility>

#include "platform/file_io.h"
#include "skin/bmp_rle.h"
#include "skin/picture_files.h"

namespace korvane {
namespace {

constexpr std::size_t kFileHeaderSize = 14;
constexpr std::size_t kCoreHeaderSize = 12;  // the old header with 16-bit sizes and 3-byte colours
constexpr std::size_t kInfoHeaderSize = 40;  // the usual header; larger ones extend it

constexpr std::uint32_t kCompressionRgb = 0;
constexpr std::uint32_t kCompressionRle8 = 1;
constexpr std::uint32_t kCompressionRle4 = 2;
constexpr std::uint32_t kCompressionBitfields = 3;

// Little-endian reads, independent of the machine's byte order and of alignment. The caller must
// have checked that all the bytes from at onwards lie inside d.
std::uint16_t U16(std::span<const std::uint8_t> d, std::size_t at) {
  return static_cast<std::uint16_t>(d[at] | (d[at + 1] << 8));
}
std::uint32_t U32(std::span<const std::uint8_t> d, std::size_t at) {
  return static_cast<std::uint32_t>(d[at]) | (static_cast<std::uint32_t>(d[at + 1]) << 8) |
         (static_cast<std::uint32_t>(d[at + 2]) << 16) | (static_cast<std::uint32_t>(d[at + 3]) << 24);
}
std::int32_t I32(std::span<const std::uint8_t> d, std::size_t at) {
  return static_cast<std::int32_t>(U32(d, at));
}

bool IsKnownInfoHeaderSize(std::uint32_t size) {
  // BITMAPINFOHEADER and its extensions with masks (52, 56), colour space (108) and profile (124).
  return size == 40 || size == 52 || size == 56 || size == 108 || size == 124;
}

// Channel masks must each be one run of bits inside the pixel, must not overlap, and must not
// all be empty.
bool AreValidMasks(std::uint32_t red, std::uint32_t green, std::uint32_t blue, int bitsPerPixel) {
  // 32 bits is a case of its own because shifting a 32-bit value by 32 is undefined. At 16 bits
  // the result is 0xFFFF.
  const std::uint32_t inPixel = bitsPerPixel == 32 ? 0xFFFFFFFFu : (1u << bitsPerPixel) - 1;
  for (const std::uint32_t mask : {red, green, blue}) {
    if ((mask & ~inPixel) != 0) return false;
    if (mask != 0) {
      // Adding one to a single run of ones carries out of it, leaving no common bit: 0x07E0 shifts
      // down to 0x3F, and 0x3F & 0x40 is 0. A mask with a gap such as 0x5 gives 0x5 & 0x6 = 0x4
      // and is refused.
      const std::uint32_t lowest = mask >> std::countr_zero(mask);
      if ((lowest & (lowest + 1)) != 0) return false;  // not one run of ones
    }
  }
  return (red & green) == 0 && (red & blue) == 0 && (green & blue) == 0 && (red | green | blue) != 0;
}

// An 8-bit component placed into the channel of the given mask: a narrower channel takes the
// component's top bits (5-6-5 takes red's top 5 bits), a wider one its value scaled to the full
// range, so that white stays all ones.
std::uint32_t PackComponent(std::uint8_t value, std::uint32_t mask) {
  if (mask == 0) return 0;
  const int shift = std::countr_zero(mask);
  const int bits = std::popcount(mask);
  // 64-bit arithmetic, since a mask may be up to 32 bits wide and the product with an 8-bit value
  // would overflow 32 bits. In a 10-bit channel 128 becomes (128 * 1023 + 127) / 255 = 514.
  const std::uint64_t max = (std::uint64_t{1} << bits) - 1;
  const std::uint64_t scaled =
      bits <= 8 ? std::uint64_t{value} >> (8 - bits) : (std::uint64_t{value} * max + 127) / 255;
  return static_cast<std::uint32_t>(scaled << shift) & mask;
}

}  // namespace

// Copies the bytes first, so the result does not depend on the caller's span staying valid.
std::optional<BmpPixels> BmpPixels::Decode(std::span<const std::uint8_t> file) {
  return Decode(ByteBuffer(file.begin(), file.end()));
}

// d needs to hold only the opening of the file, while fileSize is its whole length: fields read
// here are checked against both, the extents of colour table and pixels against fileSize alone.
// refusal may be null and is written only when the layout is refused.
std::optional<BmpLayout> ParseBmpLayout(std::span<const std::uint8_t> d, std::uint64_t fileSize,
                                        BmpRefusal* refusal) {
  const auto Refuse = [refusal](BmpFault fault) -> std::optional<BmpLayout> {
    if (refusal != nullptr) *refusal = {fault, 0};
    return std::nullopt;
  };
  if (fileSize < 2 || d.size() < 2 || d[0] != 'B' || d[1] != 'M') return Refuse(BmpFault::NotABitmap);
  // The four extra bytes are the header size field at offset 14, read just below.
  if (fileSize < kFileHeaderSize + 4 || d.size() < kFileHeaderSize + 4) return Refuse(BmpFault::HeadersCut);
  const std::uint64_t pixelOffset = U32(d, 10);
  const std::uint32_t headerSize = U32(d, kFileHeaderSize);
  const bool core = headerSize == kCoreHeaderSize;
  if (!core && !IsKnownInfoHeaderSize(headerSize)) return Refuse(BmpFault::UnknownHeader);
  // From here the fixed fields of either header can be read: the last one used ends at byte 26 in
  // the old header and at byte 50 in the others.
  if (fileSize < kFileHeaderSize + headerSize || d.size() < kFileHeaderSize + headerSize)
    return Refuse(BmpFault::HeadersCut);

  std::int64_t width = 0;
  std::int64_t height = 0;
  int bitsPerPixel = 0;
  std::uint32_t compression = kCompressionRgb;
  std::uint32_t colorsUsed = 0;
  if (core) {
    // The old header's sizes are unsigned, so its pictures cannot be top-down.
    width = U16(d, 18);
    height = U16(d, 20);
    bitsPerPixel = U16(d, 24);
  } else {
    width = I32(d, 18);
    height = I32(d, 22);
    bitsPerPixel = U16(d, 28);
    compression = U32(d, 30);
    colorsUsed = U32(d, 46);
  }
  const bool bottomUp = height > 0;
  if (height < 0) height = -height;  // 64 bits: the most negative 32-bit height cannot overflow
  // The row and offset arithmetic below, and the narrowing to int at the end, depend on this bound
  // having been checked first.
  if (!IsAcceptedBitmapSize(width, height)) return Refuse(BmpFault::Size);

  const bool indexed = bitsPerPixel == 1 || bitsPerPixel == 4 || bitsPerPixel == 8;
  const bool packed = bitsPerPixel == 16 || bitsPerPixel == 32;
  if (!indexed && !packed && bitsPerPixel != 24) return Refuse(BmpFault::Depth);
  // Run-length coding exists at 8 and 4 bits, for bottom-up pictures only.
  const bool runLength = (compression == kCompressionRle8 && bitsPerPixel == 8) ||
                         (compression == kCompressionRle4 && bitsPerPixel == 4);
  if (runLength && !bottomUp) return Refuse(BmpFault::Compression);
  if (compression != kCompressionRgb && !runLength && !(compression == kCompressionBitfields && packed))
    return Refuse(BmpFault::Compression);

  BmpLayout layout;
  std::uint64_t tableOffset = kFileHeaderSize + headerSize;
  if (packed) {
    std::uint32_t red = bitsPerPixel == 16 ? 0x7C00u : 0xFF0000u;  // 5-5-5, or 8-8-8 in the low 24 bits
    std::uint32_t green = bitsPerPixel == 16 ? 0x03E0u : 0x00FF00u;
    std::uint32_t blue = bitsPerPixel == 16 ? 0x001Fu : 0x0000FFu;
    if (compression == kCompressionBitfields) {
      // The masks follow a 40-byte header, and are part of the larger ones.
      const std::size_t masksAt = kFileHeaderSize + kInfoHeaderSize;
      // Separate masks push back the earliest place where pixels may begin, from byte 54 to byte
      // 66.
      if (headerSize == kInfoHeaderSize) tableOffset += 12;
      if (fileSize < masksAt + 12 || d.size() < masksAt + 12) return Refuse(BmpFault::HeadersCut);
      red = U32(d, masksAt);
      green = U32(d, masksAt + 4);
      blue = U32(d, masksAt + 8);
      if (!AreValidMasks(red, green, blue, bitsPerPixel)) return Refuse(BmpFault::Masks);
    }
    layout.red = red;
    layout.green = green;
    layout.blue = blue;
  }

  if (indexed) {
    const std::uint32_t maxColors = 1u << bitsPerPixel;
    // A count of zero means a full table, 16 entries at 4 bits. A smaller count is kept as it is,
    // so pixels may hold indexes past the table's end; Color handles those.
    const std::uint32_t colors = colorsUsed == 0 ? maxColors : colorsUsed;
    if (colors > maxColors) return Refuse(BmpFault::ColorTable);
    const std::size_t entrySize = core ? 3 : 4;
    const std::uint64_t tableEnd = tableOffset + std::uint64_t{colors} * entrySize;
    // The table must end before the pixels begin: 256 four-byte entries after a 40-byte header end
    // at 54 + 1024 = 1078.
    if (tableEnd > pixelOffset || tableEnd > fileSize) return Refuse(BmpFault::ColorTable);
    layout.tableOffset = static_cast<std::size_t>(tableOffset);
    layout.colors = colors;
    layout.entrySize = entrySize;
  } else if (pixelOffset < tableOffset) {
    return Refuse(BmpFault::PixelOffset);  // pixels said to begin inside the headers
  }

  // Every row is padded to four bytes; the last row's padding may be missing from the file.
  const std::uint64_t rowBits = static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(bitsPerPixel);
  // Rounds up to whole 32-bit units: 5 pixels at 24 bits are 120 bits, so the stride is 16 bytes,
  // while the last row needs only 15 of them to be present.
  const std::uint64_t stride = (rowBits + 31) / 32 * 4;
  const std::uint64_t pixelsEnd =
      runLength ? fileSize
                : pixelOffset + stride * static_cast<std::uint64_t>(height - 1) + (rowBits + 7) / 8;
  // Not covered by the next check for run-length files, whose pixelsEnd is the file size itself;
  // Decode's subtraction of the two would wrap around.
  if (pixelOffset > fileSize) return Refuse(BmpFault::PixelOffset);
  if (pixelsEnd > fileSize) {
    // The only refusal that carries a size: the length the file would need for its pixels to be
    // complete.
    if (refusal != nullptr) *refusal = {BmpFault::PixelsCut, pixelsEnd};
    return std::nullopt;
  }

  layout.pixelOffset = static_cast<std::size_t>(pixelOffset);
  layout.stride = static_cast<std::size_t>(stride);
  layout.pixelsEnd = static_cast<std::size_t>(pixelsEnd);
  layout.runLength = runLength;
  layout.bottomUp = bottomUp;
  layout.width = static_cast<int>(width);
  layout.height = static_cast<int>(height);
  layout.bitsPerPixel = bitsPerPixel;
  return layout;
}

// Takes over the buffer. d looks into it, so everything read through d, the colour table included,
// comes before the buffer is moved into the result.
std::optional<BmpPixels> BmpPixels::Decode(ByteBuffer file) {
  const std::span<const std::uint8_t> d(file);
  const std::optional<BmpLayout> layout =
      ParseBmpLayout(d.first(std::min(d.size(), kBmpHeadBytes)), d.size());
  if (!layout) return std::nullopt;

  BmpPixels pixels;
  if (layout->colors != 0) {
    pixels.colorTable_.reserve(layout->colors);
    for (std::uint32_t i = 0; i < layout->colors; ++i) {
      const std::size_t at = layout->tableOffset + i * layout->entrySize;
      // Entries are stored blue, green, red; the fourth byte of the longer entries is ignored.
      pixels.colorTable_.push_back(MakeColor(d[at + 2], d[at + 1], d[at]));
    }
  }
  const auto channel = [](std::uint32_t mask) {
    // An empty mask has 32 trailing zeros, which the & 31 turns into 0 so that the shift stays
    // valid for a 32-bit value.
    return Channel{mask, std::countr_zero(mask) & 31, std::popcount(mask)};
  };
  if (layout->bitsPerPixel == 16 || layout->bitsPerPixel == 32) {
    pixels.red_ = channel(layout->red);
    pixels.green_ = channel(layout->green);
    pixels.blue_ = channel(layout->blue);
  }
  pixels.pixelOffset_ = layout->pixelOffset;
  pixels.stride_ = layout->stride;
  pixels.bottomUp_ = layout->bottomUp;
  pixels.width_ = layout->width;
  pixels.height_ = layout->height;
  pixels.bitsPerPixel_ = layout->bitsPerPixel;
  if (layout->runLength) {
    // The expanded rows take the file's place; they are stored bottom-up from their first byte.
    pixels.file_ = ExpandBmpRunLength(d.subspan(layout->pixelOffset, layout->pixelsEnd - layout->pixelOffset),
                                      layout->bitsPerPixel, layout->width, layout->height, layout->stride);
    // The offset counted from the start of the file no longer applies. bottomUp_ stays true, as
    // ParseBmpLayout refuses top-down run-length pictures.
    pixels.pixelOffset_ = 0;
  } else {
    pixels.file_ = std::move(file);
  }
  return pixels;
}

// y counts from the top and must be in range. In a bottom-up picture of height 10, row 0 is the
// stored row 9.
const std::uint8_t* BmpPixels::Row(int y) const {
  const auto fileRow = static_cast<std::size_t>(bottomUp_ ? height_ - 1 - y : y);
  return file_.data() + pixelOffset_ + fileRow * stride_;
}

// The row without its padding, with a partly used last byte counted whole: 9 pixels at 1 bit take
// 2 bytes.
std::span<const std::uint8_t> BmpPixels::RowBytes(int y) const {
  const std::size_t bytes =
      (static_cast<std::size_t>(width_) * static_cast<std::size_t>(bitsPerPixel_) + 7) / 8;
  return {Row(y), bytes};
}

// The pixel's stored value: a table index up to 8 bits, otherwise the packed channels. The
// leftmost pixel sits in a byte's highest bits, so at 1 bit x = 10 is bit 5 of byte 1, and at 4
// bits an even x is the high half.
std::uint32_t BmpPixels::RawPixel(int x, int y) const {
  const std::uint8_t* row = Row(y);
  const auto ux = static_cast<std::size_t>(x);
  switch (bitsPerPixel_) {
    case 1:
      return (row[ux / 8] >> (7 - ux % 8)) & 1u;
    case 4:
      return (row[ux / 2] >> (ux % 2 == 0 ? 4 : 0)) & 0xFu;
    case 8:
      return row[ux];
    case 16:
      return static_cast<std::uint32_t>(row[ux * 2] | (row[ux * 2 + 1] << 8));
    case 24:
      return static_cast<std::uint32_t>(row[ux * 3] | (row[ux * 3 + 1] << 8) | (row[ux * 3 + 2] << 16));
    default:
      return U32(std::span(row, 4 * ux + 4), 4 * ux);
  }
}

// Scales a channel to 0..255 with rounding, so a full channel gives 255 at any width: 16 of 31
// becomes (16 * 255 + 15) / 31 = 132. The early return for an empty channel also avoids a division
// by zero.
std::uint8_t BmpPixels::ChannelValue(const Channel& channel, std::uint32_t raw) const {
  if (channel.bits == 0) return 0;
  const std::uint64_t value = (raw & channel.mask) >> channel.shift;
  const std::uint64_t max = (std::uint64_t{1} << channel.bits) - 1;
  return static_cast<std::uint8_t>((value * 255 + max / 2) / max);
}

Rgb BmpPixels::Color(int x, int y) const {
  const std::uint32_t raw = RawPixel(x, y);
  // An index beyond a shortened colour table reads as black.
  if (bitsPerPixel_ <= 8) return raw < colorTable_.size() ? colorTable_[raw] : 0;
  if (bitsPerPixel_ == 24)
    return MakeColor(static_cast<std::uint8_t>(raw >> 16), static_cast<std::uint8_t>(raw >> 8),
                     static_cast<std::uint8_t>(raw));
  return MakeColor(ChannelValue(red_, raw), ChannelValue(green_, raw), ChannelValue(blue_, raw));
}

// The raw value a colour would have in this picture's 16- or 32-bit format; bits outside the three
// masks are zero.
std::uint32_t BmpPixels::PackedForm(Rgb color) const {
  return PackComponent(RedOf(color), red_.mask) | PackComponent(GreenOf(color), green_.mask) |
         PackComponent(BlueOf(color), blue_.mask);
}

// At 16 and 32 bits the colour is packed and compared with the whole raw value, rather than the
// pixel being widened. A colour finer than the channels can therefore match: in a 5-bit channel
// 248 and 255 both pack to 31, though Color returns 255 for it.
bool BmpPixels::HasColor(int x, int y, Rgb color) const {
  if (bitsPerPixel_ <= 8 || bitsPerPixel_ == 24) return Color(x, y) == color;
  return RawPixel(x, y) == PackedForm(color);
}

std::optional<Bitmap> BmpPixels::ToBitmap() const {
  // Every byte of the rows is written below, the padding as zeros.
  std::optional<Bitmap> result = Bitmap::CreateForOverwrite(width_, height_);
  if (!result) return std::nullopt;
  const auto rowBytes = static_cast<std::size_t>(width_) * 3;
  const std::size_t padding = result->Stride() - rowBytes;
  for (int y = 0; y < height_; ++y) {
    std::uint8_t* to = result->Row(y);
    if (bitsPerPixel_ == 24) {
      std::memcpy(to, Row(y), rowBytes);  // the file's rows already hold B, G, R
    } else {
      for (int x = 0; x < width_; ++x, to += 3) {
        const Rgb c = Color(x, y);
        to[0] = BlueOf(c);
        to[1] = GreenOf(c);
        to[2] = RedOf(c);
      }
    }
    // CreateForOverwrite leaves the bytes undefined, and Bytes() exposes the padding too, so it
    // must be set here.
    if (padding != 0) std::memset(result->Row(y) + rowBytes, 0, padding);
  }
  return result;
}

std::optional<BmpPixels> LoadBmpPixels(const std::filesystem::path& path) {
  const std::shared_ptr<const PictureFile> file = PictureFiles::Shared().Open(path);
  if (file == nullptr) return std::nullopt;
  // Decode copies out of the opened file, so the pixels remain usable after the file is released.
  std::optional<BmpPixels> pixels = BmpPixels::Decode(file->Bytes());
  // Decoded, the file's pages are not needed in memory until it is read again.
  file->DropResidentPages();
  return pixels;
}

}  // namespace korvane
