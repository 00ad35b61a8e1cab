// Any bytes given to the BMP decoder: it must refuse them or give a picture, never read or write
// outside its buffers.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "skin/bmp_pixels.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::optional<korvane::BmpPixels> bmp =
      korvane::BmpPixels::Decode(std::vector<std::uint8_t>(data, data + size));
  if (!bmp) return 0;
  // Every pixel through the raw access that the window shape uses (HasColor reads RawPixel),
  // then the conversion to 24 bits (which reads Color).
  std::int64_t white = 0;
  for (int y = 0; y < bmp->Height(); ++y)
    for (int x = 0; x < bmp->Width(); ++x)
      if (bmp->HasColor(x, y, 0xFFFFFF)) ++white;
  const std::optional<korvane::Bitmap> picture = bmp->ToBitmap();
  if (!picture || picture->Width() != bmp->Width() || picture->Height() != bmp->Height() ||
      white > std::int64_t{bmp->Width()} * bmp->Height())
    __builtin_trap();
  return 0;
}
