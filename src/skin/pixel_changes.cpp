#include "skin/pixel_changes.h"

#include <cstring>

namespace korvane {
namespace {

// Unchanged pixels between two changed ones up to this many are taken into one run: a run costs
// more than a few pixels.
constexpr int kJoinGap = 8;

bool SamePixel(const std::uint8_t* a, const std::uint8_t* b) {
  return a[0] == b[0] && a[1] == b[1] && a[2] == b[2];
}

}  // namespace

void PixelChanges::AddRow(int y, int x, std::span<const std::uint8_t> base,
                          std::span<const std::uint8_t> changed) {
  if (std::memcmp(base.data(), changed.data(), base.size()) == 0) return;
  const int width = static_cast<int>(base.size() / 3);
  int i = 0;
  while (i < width) {
    if (SamePixel(&base[static_cast<std::size_t>(i) * 3], &changed[static_cast<std::size_t>(i) * 3])) {
      ++i;
      continue;
    }
    const int start = i;
    int end = i + 1;  // just after the last changed pixel of the run
    for (int j = end; j < width && j - end <= kJoinGap; ++j) {
      if (!SamePixel(&base[static_cast<std::size_t>(j) * 3], &changed[static_cast<std::size_t>(j) * 3]))
        end = j + 1;
    }
    const auto from = static_cast<std::size_t>(start) * 3;
    const auto bytes = static_cast<std::size_t>(end - start) * 3;
    runs_.push_back({y, x + start, end - start, pixels_.size()});
    pixels_.insert(pixels_.end(), changed.begin() + static_cast<std::ptrdiff_t>(from),
                   changed.begin() + static_cast<std::ptrdiff_t>(from + bytes));
    i = end;
  }
}

PixelChanges PixelChanges::Between(const Bitmap& base, const Bitmap& changed) {
  PixelChanges changes;
  if (base.Width() != changed.Width() || base.Height() != changed.Height()) return changes;
  const auto rowBytes = static_cast<std::size_t>(base.Width()) * 3;
  for (int y = 0; y < base.Height(); ++y)
    changes.AddRow(y, 0, {base.Row(y), rowBytes}, {changed.Row(y), rowBytes});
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
