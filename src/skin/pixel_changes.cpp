#include "skin/pixel_changes.h"

#include <cstring>

namespace korvane {
namespace {

// Unchanged pixels between two changed ones up to this many are taken into one run: a run costs
// more than a few pixels.
constexpr int kJoinGap = 8;

// The first byte from `from` on at which the two differ; size when none does. Eight bytes at a
// time: most of a row is the same.
std::size_t FirstDifference(const std::uint8_t* a, const std::uint8_t* b, std::size_t from,
                            std::size_t size) {
  std::size_t i = from;
  for (; i + 8 <= size; i += 8) {
    std::uint64_t x = 0;
    std::uint64_t y = 0;
    std::memcpy(&x, a + i, 8);
    std::memcpy(&y, b + i, 8);
    if (x != y) break;
  }
  for (; i < size; ++i) {
    if (a[i] != b[i]) return i;
  }
  return size;
}

}  // namespace

void PixelChanges::AddRow(int y, int x, std::span<const std::uint8_t> base,
                          std::span<const std::uint8_t> changed) {
  const std::size_t size = base.size();
  if (std::memcmp(base.data(), changed.data(), size) == 0) return;
  std::size_t from = 0;
  for (;;) {
    const std::size_t first = FirstDifference(base.data(), changed.data(), from, size);
    if (first == size) return;
    const std::size_t start = first / 3;
    std::size_t end = start + 1;  // just after the last changed pixel of the run
    for (;;) {
      const std::size_t next = FirstDifference(base.data(), changed.data(), end * 3, size);
      if (next == size || next / 3 - end > static_cast<std::size_t>(kJoinGap)) break;
      end = next / 3 + 1;
    }
    runs_.push_back({y, x + static_cast<int>(start), static_cast<int>(end - start), pixels_.size()});
    pixels_.insert(pixels_.end(), changed.begin() + static_cast<std::ptrdiff_t>(start * 3),
                   changed.begin() + static_cast<std::ptrdiff_t>(end * 3));
    from = end * 3;
  }
}

template <typename BaseRows>
PixelChanges PixelChanges::RowsBetween(const BaseRows& base, const Bitmap& changed) {
  PixelChanges changes;
  if (base.Width() != changed.Width() || base.Height() != changed.Height()) return changes;
  const auto rowBytes = static_cast<std::size_t>(base.Width()) * 3;
  for (int y = 0; y < base.Height(); ++y)
    changes.AddRow(y, 0, {base.Row(y), rowBytes}, {changed.Row(y), rowBytes});
  return changes;
}

PixelChanges PixelChanges::Between(const Bitmap& base, const Bitmap& changed) {
  return RowsBetween(base, changed);
}

PixelChanges PixelChanges::Between(const Bmp24Rows& base, const Bitmap& changed) {
  return RowsBetween(base, changed);
}

PixelChanges PixelChanges::Between(const Bmp24Rows& base, const ZonedPicture& changed) {
  PixelChanges changes;
  if (base.Width() != changed.Width() || base.Height() != changed.Height()) return changes;
  for (std::size_t piece = 0; piece < changed.PieceCount(); ++piece) {
    const Rect& rect = changed.PieceRect(piece);
    const auto bytes = static_cast<std::size_t>(rect.Width()) * 3;
    for (int y = rect.Top; y < rect.Bottom; ++y) {
      const std::span<const std::uint8_t> row = changed.PieceRow(piece, y);
      // A piece that could not be had reads as black.
      if (row.empty()) continue;
      changes.AddRow(y, rect.Left, {base.Row(y) + static_cast<std::size_t>(rect.Left) * 3, bytes}, row);
    }
  }
  return changes;
}

PixelChanges PixelChanges::Between(const ZonedPicture& base, const ZonedPicture& changed) {
  PixelChanges changes;
  if (base.PieceCount() != changed.PieceCount()) return changes;
  for (std::size_t piece = 0; piece < base.PieceCount(); ++piece) {
    const Rect& rect = base.PieceRect(piece);
    if (!(rect == changed.PieceRect(piece))) return {};
    for (int y = rect.Top; y < rect.Bottom; ++y)
      changes.AddRow(y, rect.Left, base.PieceRow(piece, y), changed.PieceRow(piece, y));
  }
  return changes;
}

void PixelChanges::ApplyTo(Bitmap& picture) const {
  for (const Run& run : runs_) {
    if (run.y >= picture.Height() || run.x + run.width > picture.Width()) continue;
    std::memcpy(picture.Row(run.y) + static_cast<std::size_t>(run.x) * 3, pixels_.data() + run.offset,
                static_cast<std::size_t>(run.width) * 3);
  }
}

void PixelChanges::ApplyTo(ZonedPicture& picture) const {
  for (const Run& run : runs_)
    picture.WriteRow(run.y, run.x, {pixels_.data() + run.offset, static_cast<std::size_t>(run.width) * 3});
}

std::size_t PixelChanges::Bytes() const {
  return runs_.size() * sizeof(Run) + pixels_.size();
}

}  // namespace korvane
