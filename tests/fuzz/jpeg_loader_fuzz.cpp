// Any bytes given to the JPEG decoder: it must refuse them or give a picture of the size its
// header states, never crash, read outside the input or end the program.
#include <cstddef>
#include <cstdint>
#include <span>

#include "skin/jpeg_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::optional<korvane::Bitmap> picture = korvane::DecodeJpeg(std::span(data, size));
  if (picture && (picture->IsEmpty() ||
                  picture->Bytes().size() != picture->Stride() * static_cast<std::size_t>(picture->Height())))
    __builtin_trap();
  return 0;
}
