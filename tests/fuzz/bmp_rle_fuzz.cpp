// Any run-length coded pixels, at any size of picture: the expansion must stay inside the coded
// bytes and the rows, and the decoder must give exactly the picture's pixels. The first three
// bytes choose the width, the height and the depth, the rest are the coded pixels.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "skin/bmp_pixels.h"
#include "skin/bmp_rle.h"

namespace {

void Put16(std::vector<std::uint8_t>& out, unsigned value) {
  out.push_back(static_cast<std::uint8_t>(value));
  out.push_back(static_cast<std::uint8_t>(value >> 8));
}
void Put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  Put16(out, value & 0xFFFF);
  Put16(out, value >> 16);
}

// A bitmap file around the coded pixels, with a full colour table.
std::vector<std::uint8_t> File(int width, int height, int bits, std::span<const std::uint8_t> coded) {
  const std::uint32_t colors = 1u << bits;
  const std::uint32_t offset = 14 + 40 + colors * 4;
  std::vector<std::uint8_t> out{'B', 'M'};
  Put32(out, offset + static_cast<std::uint32_t>(coded.size()));
  Put32(out, 0);
  Put32(out, offset);
  Put32(out, 40);
  Put32(out, static_cast<std::uint32_t>(width));
  Put32(out, static_cast<std::uint32_t>(height));
  Put16(out, 1);
  Put16(out, static_cast<unsigned>(bits));
  Put32(out, bits == 8 ? 1 : 2);
  for (int i = 0; i < 5; ++i) Put32(out, 0);
  for (std::uint32_t i = 0; i < colors; ++i) Put32(out, i * 0x010101u);
  out.insert(out.end(), coded.begin(), coded.end());
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 3) return 0;
  // Up to 64 x 64 pixels: enough for every kind of run, delta and cut, and fast to compare.
  const int width = 1 + data[0] % 64;
  const int height = 1 + data[1] % 64;
  const int bits = (data[2] & 1) != 0 ? 4 : 8;
  const std::span<const std::uint8_t> coded(data + 3, size - 3);
  const std::size_t stride = (static_cast<std::size_t>(width) * static_cast<std::size_t>(bits) + 31) / 32 * 4;

  const korvane::ByteBuffer rows = korvane::ExpandBmpRunLength(coded, bits, width, height, stride);
  if (rows.size() != stride * static_cast<std::size_t>(height)) __builtin_trap();

  const std::optional<korvane::BmpPixels> bmp = korvane::BmpPixels::Decode(File(width, height, bits, coded));
  if (!bmp || bmp->Width() != width || bmp->Height() != height || bmp->BitsPerPixel() != bits)
    __builtin_trap();
  // The decoder's pixels are the expanded rows, bottom row first; the colour of index i is grey i.
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* row = rows.data() + static_cast<std::size_t>(height - 1 - y) * stride;
    for (int x = 0; x < width; ++x) {
      const auto ux = static_cast<std::size_t>(x);
      const unsigned index = bits == 8 ? row[ux] : (row[ux / 2] >> (ux % 2 == 0 ? 4 : 0)) & 0x0Fu;
      if (bmp->RawPixel(x, y) != index || bmp->Color(x, y) != index * 0x010101u) __builtin_trap();
    }
  }
  const std::optional<korvane::Bitmap> picture = bmp->ToBitmap();
  if (!picture || picture->Width() != width || picture->Height() != height) __builtin_trap();
  return 0;
}
