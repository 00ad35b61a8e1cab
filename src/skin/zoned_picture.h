#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "skin/bitmap.h"

namespace korvane {

// A picture of which only some rectangles are kept. A skin copies from its state pictures only at
// the places of its buttons, which cover a fraction of each picture; the rest is never read and
// costs nothing here. Reading anywhere inside the kept area gives the whole picture's pixels.
class ZonedPicture {
 public:
  // Where the pieces of a picture come from when they are first read.
  class Source {
   public:
    virtual ~Source() = default;
    // Fills pixels (rect's size) with the picture's rect; false when that cannot be read.
    virtual bool Read(const Rect& rect, Bitmap& pixels) const = 0;
  };

  // A picture without pixels (0 x 0).
  ZonedPicture() = default;
  // A black picture of width x height that keeps the union of the zones, each clipped to the
  // picture. Overlapping zones share their pixels.
  ZonedPicture(int width, int height, std::span<const Rect> zones);
  // The zones of whole.
  static ZonedPicture Crop(const Bitmap& whole, std::span<const Rect> zones);
  // The picture of width x height that source gives, of which each piece of the zones is read
  // the first time anything reads it; a piece that cannot be read is left out (reads as black
  // and is never copied).
  ZonedPicture(int width, int height, std::span<const Rect> zones, std::shared_ptr<const Source> source);

  int Width() const { return width_; }
  int Height() const { return height_; }
  // The kept area as disjoint rectangles, top to bottom, left to right within a band of rows.
  std::vector<Rect> KeptRects() const;
  // Bytes of pixel memory held (of the pieces read so far).
  std::size_t PixelBytes() const;
  // Whether every pixel of rect that lies in the picture is kept.
  bool Keeps(const Rect& rect) const;

  // The pixel's colour; 0 (black) outside the kept area.
  Rgb Pixel(int x, int y) const;

  // Writes pixels (B, G, R) into row y from x on, where they fall into the kept area.
  void WriteRow(int y, int x, std::span<const std::uint8_t> pixels);
  // The kept rectangles one by one (in KeptRects() order) and the pixels of their rows.
  std::size_t PieceCount() const { return pieces_.size(); }
  const Rect& PieceRect(std::size_t piece) const { return pieces_[piece].rect; }
  // Row y (picture coordinates, inside the piece) of a piece, its width's pixels of B, G, R.
  std::span<const std::uint8_t> PieceRow(std::size_t piece, int y) const;

  // Zone copy: what of rect is kept goes to the same place in dest (clipped to dest).
  void CopyZoneTo(Bitmap& dest, const Rect& rect) const;
  // Zone blend: each byte of dest at the kept places of rect becomes the mean of its own value and
  // this picture's (rounded up).
  void BlendZoneInto(Bitmap& dest, const Rect& rect) const;
  // Block copy into the kept area: source's sourceRect with its top-left corner at (destX, destY);
  // what falls outside the kept area is dropped.
  void WriteBlock(int destX, int destY, const Bitmap& source, const Rect& sourceRect);

 private:
  struct Piece {
    Rect rect;            // in picture coordinates
    Bitmap pixels;        // rect's size, once read
    bool wanted = false;  // still to be read from the source
  };
  // The piece's pixels, read first if need be; null when they cannot be had.
  Bitmap* Pixels(Piece& piece) const;

  int width_ = 0;
  int height_ = 0;
  // Disjoint; sorted by Top, then Left. Reading a piece from the source changes nothing of what
  // the picture shows, so it happens in const reads too.
  mutable std::vector<Piece> pieces_;
  std::shared_ptr<const Source> source_;
};

}  // namespace korvane
