#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/byte_buffer.h"
#include "skin/bitmap.h"
#include "skin/bmp_direct_load.h"
#include "skin/zoned_picture.h"

namespace korvane {

// Where a picture differs from another of the same layout, as runs of changed pixels with their
// new values: what a skin's pictures hold beyond their files, kept while the pictures themselves
// are given back.
class PixelChanges {
 public:
  // The changes that turn base into changed (both of the same size, or of the same zones).
  static PixelChanges Between(const Bitmap& base, const Bitmap& changed);
  static PixelChanges Between(const ZonedPicture& base, const ZonedPicture& changed);
  // The same from a picture file's rows, read where the file lies (nothing is decoded).
  static PixelChanges Between(const Bmp24Rows& base, const Bitmap& changed);
  static PixelChanges Between(const Bmp24Rows& base, const ZonedPicture& changed);

  // Writes the changed pixels into a picture laid out as the base was.
  void ApplyTo(Bitmap& picture) const;
  void ApplyTo(ZonedPicture& picture) const;

  bool IsEmpty() const { return runs_.empty(); }
  // Bytes held for the runs and their pixels.
  std::size_t Bytes() const;

 private:
  struct Run {
    int y;
    int x;
    int width;
    std::size_t offset;  // into pixels_
  };
  // Whole rows of a decoded or a mapped picture against a bitmap of the same size.
  template <typename BaseRows>
  static PixelChanges RowsBetween(const BaseRows& base, const Bitmap& changed);
  // Records the runs in which two rows that start at x differ.
  void AddRow(int y, int x, std::span<const std::uint8_t> base, std::span<const std::uint8_t> changed);

  std::vector<Run> runs_;
  ByteBuffer pixels_;
};

}  // namespace korvane
