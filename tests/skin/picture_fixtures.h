#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "skin/bitmap.h"

namespace korvane::test {

// A Windows bitmap file written field by field, so that every header value can be set, also to
// a lie. Rows are given top row first without padding; the writer pads them and stores them
// bottom-up unless the height is negative.
struct BmpFile {
  std::uint32_t headerSize = 40;  // 12 for the old core header
  std::int32_t width = 2;
  std::int32_t height = 2;
  std::uint16_t bitsPerPixel = 24;
  std::uint32_t compression = 0;
  std::uint32_t colorsUsed = 0;
  std::vector<std::uint32_t> masks;  // after a 40-byte header, inside larger ones
  std::vector<Rgb> colorTable;       // 4 bytes per entry, 3 with the core header
  std::vector<std::vector<std::uint8_t>> rows;
  std::vector<std::uint8_t> coded;           // the pixel data as they stand, in place of rows when not empty
  std::optional<std::uint32_t> pixelOffset;  // default: right after the colour table
  std::size_t dropLastBytes = 0;             // truncates the file
};
std::vector<std::uint8_t> MakeBmp(const BmpFile& bmp);

// The same file with one header value changed, for tables of cases.
inline BmpFile WithHeader(BmpFile bmp, std::uint32_t headerSize) {
  bmp.headerSize = headerSize;
  return bmp;
}
inline BmpFile WithPixelOffset(BmpFile bmp, std::uint32_t offset) {
  bmp.pixelOffset = offset;
  return bmp;
}
inline BmpFile Dropping(BmpFile bmp, std::size_t bytes) {
  bmp.dropLastBytes = bytes;
  return bmp;
}

// A JPEG compressed by the library, pixel (x, y) given as 0x00BBGGRR (grey: the red byte; CMYK
// and YCCK: the four inks in the bytes of the returned value, C lowest). The library marks CMYK
// and YCCK files as Adobe's, which means inverted inks (255 = no ink), unless told not to.
enum class JpegKind { kColor, kGrey, kCmyk, kCmykWithoutAdobeMarker, kYcck };
std::vector<std::uint8_t> MakeJpeg(int width, int height, JpegKind kind, int quality, bool progressive,
                                   const std::function<std::uint32_t(int x, int y)>& pixel);

// A progressive colour JPEG whose every coefficient of every component has scans of its own,
// refined bit by bit: 1 + bits DC scans and 3 * 63 * (1 + bits) AC scans.
std::vector<std::uint8_t> MakeManyScanJpeg(int width, int height, int bits);

}  // namespace korvane::test
