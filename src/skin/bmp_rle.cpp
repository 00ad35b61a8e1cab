#include "skin/bmp_rle.h"

#include <algorithm>

namespace korvane {
namespace {

// Writes pixel indices into the expanded rows, dropping what falls outside the picture.
class RowWriter {
 public:
  RowWriter(ByteBuffer& rows, int bitsPerPixel, int width, int height, std::size_t stride)
      : rows_(rows), fourBits_(bitsPerPixel == 4), width_(width), height_(height), stride_(stride) {}

  bool Inside() const { return y_ < height_; }
  void Put(std::uint8_t index) {
    if (x_ >= width_) return;  // past the row's end: a run does not wrap into the next row
    const std::size_t row = static_cast<std::size_t>(y_) * stride_;
    const auto ux = static_cast<std::size_t>(x_);
    if (fourBits_) {
      std::uint8_t& byte = rows_[row + ux / 2];
      byte = static_cast<std::uint8_t>(ux % 2 == 0 ? (byte & 0x0F) | (index << 4)
                                                   : (byte & 0xF0) | (index & 0x0F));
    } else {
      rows_[row + ux] = index;
    }
    ++x_;
  }
  void EndOfLine() {
    x_ = 0;
    ++y_;
  }
  // False when the move leaves the picture.
  bool Move(int dx, int dy) {
    x_ += dx;
    y_ += dy;
    return x_ <= width_ && y_ < height_;
  }

 private:
  ByteBuffer& rows_;
  bool fourBits_;
  int width_;
  int height_;
  std::size_t stride_;
  int x_ = 0;
  int y_ = 0;
};

constexpr std::uint8_t kEscapeEndOfLine = 0;
constexpr std::uint8_t kEscapeEndOfPicture = 1;
constexpr std::uint8_t kEscapeDelta = 2;

}  // namespace

ByteBuffer ExpandBmpRunLength(std::span<const std::uint8_t> coded, int bitsPerPixel, int width, int height,
                              std::size_t stride) {
  ByteBuffer rows(stride * static_cast<std::size_t>(height), 0);
  RowWriter out(rows, bitsPerPixel, width, height, stride);
  const bool fourBits = bitsPerPixel == 4;
  std::size_t at = 0;
  while (out.Inside() && at + 2 <= coded.size()) {
    const std::uint8_t count = coded[at];
    const std::uint8_t value = coded[at + 1];
    at += 2;
    if (count > 0) {
      // A run: one index repeated, or at 4 bits the two indices of the byte in turn.
      for (int i = 0; i < count; ++i)
        out.Put(fourBits ? static_cast<std::uint8_t>(i % 2 == 0 ? value >> 4 : value & 0x0F) : value);
      continue;
    }
    if (value == kEscapeEndOfLine) {
      out.EndOfLine();
    } else if (value == kEscapeEndOfPicture) {
      break;
    } else if (value == kEscapeDelta) {
      if (coded.size() - at < 2 || !out.Move(coded[at], coded[at + 1])) break;
      at += 2;
    } else {
      // value literal indices, their bytes padded to an even count.
      const std::size_t bytes = fourBits ? (value + 1u) / 2 : value;
      if (coded.size() - at < bytes) break;
      for (int i = 0; i < value; ++i) {
        const std::uint8_t byte =
            coded[at + (fourBits ? static_cast<std::size_t>(i) / 2 : static_cast<std::size_t>(i))];
        out.Put(fourBits ? static_cast<std::uint8_t>(i % 2 == 0 ? byte >> 4 : byte & 0x0F) : byte);
      }
      // The padding byte of the last group may be missing from the file.
      at = std::min(at + bytes + bytes % 2, coded.size());
    }
  }
  return rows;
}

}  // namespace korvane
