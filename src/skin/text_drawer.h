#pragma once

#include <string_view>

#include "skin/alignment.h"
#include "skin/bitmap.h"

namespace korvane {

// How a caption is laid out in its rectangle, as the platform's text output understands it.
struct TextFormat {
  Alignment horizontal = Alignment::Left;
  // One line; otherwise the text breaks to fit the width as a multi-line edit control breaks it:
  // between words, and inside a word too long for a line.
  bool singleLine = true;
  bool verticalCenter = true;  // single-line texts only
  bool endEllipsis = true;     // a single line too wide for the rectangle ends in "..."
};

struct TextStyle {
  Rgb color = 0;
  int pointSize = 8;  // points at 96 pixels per inch
  bool bold = false;
  // Pixels of the target per pixel at 96 pixels per inch: 2 for the back buffer of a 2x picture
  // set, whose rectangles are given in its own pixels.
  int scale = 1;
};

// Draws captions onto a 24-bit picture with a real font, without background and without clipping
// to the rectangle (text may spill over its edges, as the windows' captions do).
class TextDrawer {
 public:
  virtual ~TextDrawer() = default;
  // The rectangle the text needs: its Left and Top are those of rect; a single line gets its
  // natural width, wrapped text keeps the width of rect and gets the height of its lines.
  virtual Rect Measure(std::u16string_view text, const Rect& rect, const TextStyle& style,
                       const TextFormat& format) = 0;
  virtual void Draw(Bitmap& target, std::u16string_view text, const Rect& rect, const TextStyle& style,
                    const TextFormat& format) = 0;
};

}  // namespace korvane
