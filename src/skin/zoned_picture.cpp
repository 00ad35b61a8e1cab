/*
 * Keeps only chosen zones of a picture, each piece in a bitmap of its own. The constructor turns
 * zones that may overlap into disjoint rectangles, ordered by top and then left, and the other
 * methods clip to these and shift to piece coordinates. Pixels makes a piece's bitmap on first
 * use, reading it from the source if there is one, while Crop fills its pieces at once. Outside
 * the pieces, pixels read as 0 and writes are dropped.
 */
#include "skin/zoned_picture.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <utility>

namespace korvane {
namespace {

using Interval = std::pair<int, int>;  // [first, second) of x

// The x intervals that the rectangles covering the whole band [top, bottom) take, merged where
// they overlap or touch.
std::vector<Interval> BandIntervals(const std::vector<Rect>& rects, int top, int bottom) {
  std::vector<Interval> intervals;
  for (const Rect& r : rects) {
    // Bands run between neighbouring zone edges, so a rectangle covers a band whole or misses it;
    // none covers just some of its rows.
    if (r.Top <= top && r.Bottom >= bottom) intervals.emplace_back(r.Left, r.Right);
  }
  std::sort(intervals.begin(), intervals.end());
  std::vector<Interval> merged;
  for (const Interval& i : intervals) {
    // Sorted by left end, an interval can only join the last merged one: [0, 10) and [10, 15) give
    // [0, 15). The max keeps the longer end when one lies inside the other.
    if (!merged.empty() && i.first <= merged.back().second)
      merged.back().second = std::max(merged.back().second, i.second);
    else
      merged.push_back(i);
  }
  return merged;
}

std::int64_t Area(const Rect& r) {
  return r.IsEmpty() ? 0 : std::int64_t{r.Width()} * r.Height();
}

}  // namespace

// Zones {0, 0, 10, 10} and {5, 5, 15, 15} in a 20 by 20 picture give the edges 0, 5, 10, 15 and
// three pieces: columns 0 to 10, then 0 to 15, then 5 to 15, each five rows high.
ZonedPicture::ZonedPicture(int width, int height, std::span<const Rect> zones) {
  // A refused size leaves no pieces, so later writes find nothing to fill.
  if (!IsAcceptedBitmapSize(width, height)) return;
  width_ = width;
  height_ = height;
  std::vector<Rect> clipped;
  std::vector<int> edges;
  for (const Rect& zone : zones) {
    const Rect c = Intersect(zone, {0, 0, width, height});
    if (c.IsEmpty()) continue;
    clipped.push_back(c);
    edges.push_back(c.Top);
    edges.push_back(c.Bottom);
  }
  std::sort(edges.begin(), edges.end());
  edges.erase(std::unique(edges.begin(), edges.end()), edges.end());

  // Bands of rows between consecutive edges; a band whose intervals are those of the band right
  // above it extends that band's rectangles instead of starting new ones.
  std::vector<Rect> rects;
  // Indexes of the rectangles in the band last started; pointers would break when rects grows.
  std::vector<std::size_t> open;
  std::vector<Interval> previous;
  for (std::size_t i = 0; i + 1 < edges.size(); ++i) {
    const int top = edges[i];
    const int bottom = edges[i + 1];
    std::vector<Interval> intervals = BandIntervals(clipped, top, bottom);
    // An empty band between zones also becomes previous, so equal intervals below a gap start new
    // rectangles instead of stretching across it.
    if (!intervals.empty() && intervals == previous) {
      for (const std::size_t k : open) rects[k].Bottom = bottom;
    } else {
      open.clear();
      for (const Interval& x : intervals) {
        open.push_back(rects.size());
        rects.push_back({x.first, top, x.second, bottom});
      }
    }
    previous = std::move(intervals);
  }
  pieces_.reserve(rects.size());
  for (const Rect& r : rects) pieces_.push_back({r, Bitmap(), true});
}

ZonedPicture::ZonedPicture(int width, int height, std::span<const Rect> zones,
                           std::shared_ptr<const Source> source)
    : ZonedPicture(width, height, zones) {
  // Set after the pieces are laid out, which is early enough because they are only marked as
  // wanted and nothing has been read yet.
  source_ = std::move(source);
}

ZonedPicture ZonedPicture::Crop(const Bitmap& whole, std::span<const Rect> zones) {
  ZonedPicture picture(whole.Width(), whole.Height(), zones);
  for (Piece& piece : picture.pieces_) {
    // Cleared before the copy, so a piece whose bitmap cannot be made stays empty instead of being
    // created black by Pixels later.
    piece.wanted = false;
    if (std::optional<Bitmap> pixels = Bitmap::CreateForOverwrite(piece.rect.Width(), piece.rect.Height())) {
      CopyBlock(*pixels, 0, 0, whole, piece.rect);
      piece.pixels = std::move(*pixels);
    }
  }
  return picture;
}

// Const readers come through here too, so even a read can change a piece. Callers must handle
// nullptr, which means the piece has no pixels.
Bitmap* ZonedPicture::Pixels(Piece& piece) const {
  if (piece.wanted) {
    // Cleared before the attempt, so a failed creation or read is not tried again on each access.
    piece.wanted = false;
    // Without a source the picture was made black.
    std::optional<Bitmap> pixels = Bitmap::Create(piece.rect.Width(), piece.rect.Height());
    if (pixels && (!source_ || source_->Read(piece.rect, *pixels))) piece.pixels = std::move(*pixels);
  }
  return piece.pixels.IsEmpty() ? nullptr : &piece.pixels;
}

std::vector<Rect> ZonedPicture::KeptRects() const {
  std::vector<Rect> rects;
  rects.reserve(pieces_.size());
  for (const Piece& piece : pieces_) rects.push_back(piece.rect);
  return rects;
}

std::size_t ZonedPicture::PixelBytes() const {
  std::size_t bytes = 0;
  // Counts just the bitmaps made so far; going through Pixels would load the rest.
  for (const Piece& piece : pieces_) bytes += piece.pixels.Bytes().size();
  return bytes;
}

bool ZonedPicture::Keeps(const Rect& rect) const {
  const Rect inside = Intersect(rect, {0, 0, width_, height_});
  std::int64_t kept = 0;
  // Pieces never overlap, so their shares add up to the whole area exactly when no pixel is
  // missing. A rect wholly outside the picture has area 0 and counts as kept.
  for (const Piece& piece : pieces_) kept += Area(Intersect(inside, piece.rect));
  return kept == Area(inside);
}

Rgb ZonedPicture::Pixel(int x, int y) const {
  for (Piece& piece : pieces_) {
    if (!piece.rect.Contains(x, y)) continue;
    const Bitmap* pixels = Pixels(piece);
    return pixels != nullptr ? pixels->Pixel(x - piece.rect.Left, y - piece.rect.Top) : 0;
  }
  return 0;
}

void ZonedPicture::WriteRow(int y, int x, std::span<const std::uint8_t> pixels) {
  // Bytes after the last whole pixel are ignored. The sum is taken in 64 bits because x plus the
  // count may pass the int range.
  const std::int64_t right = std::int64_t{x} + static_cast<std::int64_t>(pixels.size() / 3);
  for (Piece& piece : pieces_) {
    // Pieces are ordered by top, so no later one can reach row y.
    if (piece.rect.Top > y) break;
    if (y >= piece.rect.Bottom) continue;
    const std::int64_t l = std::max<std::int64_t>(x, piece.rect.Left);
    const std::int64_t r = std::min<std::int64_t>(right, piece.rect.Right);
    if (r <= l) continue;
    Bitmap* target = Pixels(piece);
    if (target == nullptr) continue;
    // With x = 3 and ten pixels, a piece over columns 5 to 20 takes columns 5 to 13: 24 bytes,
    // from byte 6 of the input to its own column 0.
    std::memcpy(target->Row(y - piece.rect.Top) + static_cast<std::size_t>(l - piece.rect.Left) * 3,
                pixels.data() + static_cast<std::size_t>(l - x) * 3, static_cast<std::size_t>(r - l) * 3);
  }
}

// Here y is a row of the picture, not of the piece, and must lie within the piece; neither it nor
// the index is checked. The span is empty when the piece has no pixels.
std::span<const std::uint8_t> ZonedPicture::PieceRow(std::size_t piece, int y) const {
  const Bitmap* pixels = Pixels(pieces_[piece]);
  if (pixels == nullptr) return {};
  return {pixels->Row(y - pieces_[piece].rect.Top),
          static_cast<std::size_t>(pieces_[piece].rect.Width()) * 3};
}

void ZonedPicture::CopyZoneTo(Bitmap& dest, const Rect& rect) const {
  for (Piece& piece : pieces_) {
    if (piece.rect.Top >= rect.Bottom) break;
    const Rect a = Intersect(rect, piece.rect);
    if (a.IsEmpty()) continue;
    const Bitmap* pixels = Pixels(piece);
    if (pixels == nullptr) continue;
    const int dx = piece.rect.Left;
    const int dy = piece.rect.Top;
    CopyBlock(dest, a.Left, a.Top, *pixels, {a.Left - dx, a.Top - dy, a.Right - dx, a.Bottom - dy});
  }
}

void ZonedPicture::BlendZoneInto(Bitmap& dest, const Rect& rect) const {
  // Rows of dest are written directly below, so the rect is first cut to its bounds.
  const Rect target = Intersect(rect, dest.Bounds());
  for (Piece& piece : pieces_) {
    if (piece.rect.Top >= target.Bottom) break;
    const Rect a = Intersect(target, piece.rect);
    if (a.IsEmpty()) continue;
    const Bitmap* pixels = Pixels(piece);
    if (pixels == nullptr) continue;
    const auto bytes = static_cast<std::size_t>(a.Width()) * 3;
    for (int y = a.Top; y < a.Bottom; ++y) {
      std::uint8_t* to = dest.Row(y) + static_cast<std::size_t>(a.Left) * 3;
      const std::uint8_t* from =
          pixels->Row(y - piece.rect.Top) + static_cast<std::size_t>(a.Left - piece.rect.Left) * 3;
      // Averages with halves rounded up: 10 and 13 give 12. The sum is an int, so 255 and 255 do
      // not wrap.
      for (std::size_t i = 0; i < bytes; ++i) to[i] = static_cast<std::uint8_t>((to[i] + from[i] + 1) / 2);
    }
  }
}

void ZonedPicture::WriteBlock(int destX, int destY, const Bitmap& source, const Rect& sourceRect) {
  // The target in picture coordinates, worked out in 64 bits: the corner comes from a skin file.
  const std::int64_t left = destX;
  const std::int64_t top = destY;
  const std::int64_t right = left + (std::int64_t{sourceRect.Right} - sourceRect.Left);
  const std::int64_t bottom = top + (std::int64_t{sourceRect.Bottom} - sourceRect.Top);
  for (Piece& piece : pieces_) {
    const std::int64_t l = std::max<std::int64_t>(left, piece.rect.Left);
    const std::int64_t t = std::max<std::int64_t>(top, piece.rect.Top);
    const std::int64_t r = std::min<std::int64_t>(right, piece.rect.Right);
    const std::int64_t b = std::min<std::int64_t>(bottom, piece.rect.Bottom);
    // For destX = -4 and a source ten wide from column 0, a piece starting at 0 gets l = 0 and r =
    // 6, and the copy starts at source column 4.
    if (r <= l || b <= t) continue;
    Bitmap* target = Pixels(piece);
    if (target == nullptr) continue;
    // Inside the piece, so every coordinate fits an int.
    const int sx = static_cast<int>(sourceRect.Left + (l - left));
    const int sy = static_cast<int>(sourceRect.Top + (t - top));
    CopyBlock(*target, static_cast<int>(l) - piece.rect.Left, static_cast<int>(t) - piece.rect.Top, source,
              {sx, sy, sx + static_cast<int>(r - l), sy + static_cast<int>(b - t)});
  }
}

}  // namespace korvane
