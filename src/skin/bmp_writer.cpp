#include "skin/bmp_writer.h"

#include <algorithm>
#include <array>

#include "platform/file_io.h"

namespace korvane {
namespace {

constexpr std::size_t kHeadersSize = 14 + 40;
using Headers = std::array<std::uint8_t, kHeadersSize>;

void PutU16(Headers& out, std::size_t at, std::uint16_t value) {
  out[at] = static_cast<std::uint8_t>(value);
  out[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

void PutU32(Headers& out, std::size_t at, std::uint32_t value) {
  for (std::size_t i = 0; i < 4; ++i) out[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

}  // namespace

std::vector<std::uint8_t> EncodeBmp24(const Bitmap& picture) {
  // The bitmap's rows are already B, G, R padded to four bytes, as the file wants them.
  const std::span<const std::uint8_t> rows = picture.Bytes();
  const auto imageSize = static_cast<std::uint32_t>(rows.size());
  Headers headers{};
  headers[0] = 'B';
  headers[1] = 'M';
  PutU32(headers, 2, static_cast<std::uint32_t>(kHeadersSize) + imageSize);  // file size
  PutU32(headers, 10, static_cast<std::uint32_t>(kHeadersSize));             // where the pixels begin
  PutU32(headers, 14, 40);                                                   // info header size
  PutU32(headers, 18, static_cast<std::uint32_t>(picture.Width()));
  PutU32(headers, 22, static_cast<std::uint32_t>(picture.Height()));  // positive: bottom-up
  PutU16(headers, 26, 1);                                             // planes
  PutU16(headers, 28, 24);                                            // bits per pixel
  PutU32(headers, 34, imageSize);  // compression (30), resolution (38, 42) and colours (46, 50) stay 0

  std::vector<std::uint8_t> out(headers.begin(), headers.end());
  out.resize(kHeadersSize + rows.size());
  for (int y = 0; y < picture.Height(); ++y) {
    const std::uint8_t* row = picture.Row(y);
    const std::size_t bottomUp = static_cast<std::size_t>(picture.Height() - 1 - y) * picture.Stride();
    std::copy(row, row + picture.Stride(),
              out.begin() + static_cast<std::ptrdiff_t>(kHeadersSize + bottomUp));
  }
  return out;
}

bool SaveBmp24(const std::filesystem::path& path, const Bitmap& picture) {
  return WriteFileAtomically(path, EncodeBmp24(picture));
}

}  // namespace korvane
