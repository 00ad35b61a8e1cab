/*
 * Checks the pixel layout, size limits and clipped copies of Bitmap. Pictures are built from
 * coordinates or from letters, run through one operation, and turned back into rows of text, so
 * that a failure prints as a small readable picture. Numbered() pairs with Picture() to show where
 * each copied pixel came from, and FromLetters() pairs with Letters() for colour and mask tests.
 * Rectangles have exclusive right and bottom sides, and several cases use INT_MIN and INT_MAX to
 * prove that clipping survives extreme coordinates.
 */
#include "skin/bitmap.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace korvane {
namespace {

constexpr Rgb kRed = MakeColor(255, 0, 0);
constexpr Rgb kWhite = 0xFFFFFF;

// A picture whose every pixel has its own colour, so a misplaced copy shows.
Bitmap Numbered(int width, int height) {
  // Adding 1 keeps every pixel different from black, the colour of a new picture. The colours stay
  // distinct up to 255 pixels a side, after which the byte casts wrap.
  Bitmap b = *Bitmap::Create(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      b.SetPixel(x, y, MakeColor(static_cast<std::uint8_t>(x + 1), static_cast<std::uint8_t>(y + 1), 7));
  return b;
}

// One letter per pixel: '.' black, otherwise the numbered colour's x and y as found in `source`.
std::vector<std::string> Picture(const Bitmap& b) {
  std::vector<std::string> rows;
  for (int y = 0; y < b.Height(); ++y) {
    std::string row;
    for (int x = 0; x < b.Width(); ++x) {
      const Rgb c = b.Pixel(x, y);
      // Takes the 1 off again to recover the coordinates: a pixel copied from (2, 1) has red 3 and
      // green 2 and prints as "21 ". The columns line up only for coordinates below 10.
      row +=
          c == 0 ? std::string(".. ") : std::to_string(RedOf(c) - 1) + std::to_string(GreenOf(c) - 1) + " ";
    }
    rows.push_back(row);
  }
  return rows;
}

TEST(BitmapTest, RowsHoldBlueGreenRedPaddedToFourBytes) {
  Bitmap b = *Bitmap::Create(3, 2);
  EXPECT_EQ(b.Stride(), 12u);  // 9 bytes of pixels, 3 of padding
  b.SetPixel(1, 1, MakeColor(0x11, 0x22, 0x33));
  const std::uint8_t* row = b.Row(1);
  // Pixel 1 starts at byte 3 of its row, and blue comes first in memory. In an Rgb value it is red
  // that takes the lowest byte, so the same pixel reads as 0x332211.
  EXPECT_EQ(row[3], 0x33);
  EXPECT_EQ(row[4], 0x22);
  EXPECT_EQ(row[5], 0x11);
  EXPECT_EQ(b.Pixel(1, 1), 0x332211u);
  // Reading outside the picture gives black instead of failing.
  EXPECT_EQ(b.Pixel(-1, 0), 0u);
  b.SetPixel(3, 0, kRed);  // outside: ignored
  EXPECT_EQ(b.Bytes().size(), 24u);
}

TEST(BitmapTest, CreateRefusesSizesOutsideTheLimits) {
  struct Case {
    int width, height;
    bool accepted;
  };
  // Sides run from 1 to 16384. The 16384 by 16384 case passes that test for both sides and is
  // refused for its total alone.
  const Case cases[] = {
      {1, 1, true},      {0, 5, false},     {5, -1, false},        {16384, 2, true},
      {16385, 1, false}, {1, 16385, false}, {16384, 16384, false}, {INT_MAX, INT_MAX, false}};
  for (const Case& c : cases)
    EXPECT_EQ(Bitmap::Create(c.width, c.height).has_value(), c.accepted) << c.width << "x" << c.height;
  // The total is capped too, below the square of the longest side.
  EXPECT_TRUE(IsAcceptedBitmapSize(16384, 2048));
  // The limit is 16384 * 2048 = 33554432 pixels; one more row goes over it.
  EXPECT_FALSE(IsAcceptedBitmapSize(16384, 2049));
}

TEST(BitmapTest, BlockCopyClipsToBothPictures) {
  struct Case {
    const char* what;
    int destX, destY;
    Rect sourceRect;
    std::vector<std::string> expected;
  };
  // Clipping one side of the copy must shift the other by the same amount. In the second case
  // source column -1 doesn't exist, so destination column 0 stays black and source column 0 lands
  // in column 1. In the last case both origins are INT_MIN and cancel out, so pixel 00 lands at
  // (0, 0), although the rectangle's width is too large for an int.
  const Case cases[] = {
      {"inside", 1, 0, {0, 0, 2, 2}, {".. 00 10 .. ", ".. 01 11 .. ", ".. .. .. .. "}},
      {"source rect partly left of the source",
       0,
       0,
       {-1, 0, 1, 1},
       {".. 00 .. .. ", ".. .. .. .. ", ".. .. .. .. "}},
      {"destination partly outside", 3, 2, {0, 0, 3, 3}, {".. .. .. .. ", ".. .. .. .. ", ".. .. .. 00 "}},
      {"destination far outside",
       INT_MAX,
       INT_MIN,
       {0, 0, 3, 3},
       {".. .. .. .. ", ".. .. .. .. ", ".. .. .. .. "}},
      {"huge source rect",
       INT_MIN,
       INT_MIN,
       {INT_MIN, INT_MIN, INT_MAX, INT_MAX},
       {"00 10 20 .. ", "01 11 21 .. ", "02 12 22 .. "}},
  };
  const Bitmap source = Numbered(3, 3);
  for (const Case& c : cases) {
    Bitmap dest = *Bitmap::Create(4, 3);
    CopyBlock(dest, c.destX, c.destY, source, c.sourceRect);
    EXPECT_EQ(Picture(dest), c.expected) << c.what;
  }
}

TEST(BitmapTest, ZoneCopyKeepsThePlaceAndIgnoresAnEmptySource) {
  Bitmap dest = *Bitmap::Create(3, 2);
  // One rectangle serves as both source and destination. Clipped to 3 by 2, it leaves only pixels
  // 11 and 21, at their own coordinates.
  CopyZone(dest, Numbered(3, 2), {1, 1, 5, 5});
  EXPECT_EQ(Picture(dest), (std::vector<std::string>{".. .. .. ", ".. 11 21 "}));
  CopyZone(dest, Bitmap(), {0, 0, 3, 2});
  EXPECT_EQ(Picture(dest), (std::vector<std::string>{".. .. .. ", ".. 11 21 "}));
}

TEST(BitmapTest, BlockCopyInsideOnePictureMovesRowsIntact) {
  Bitmap b = Numbered(2, 3);
  // Source and destination overlap in row 1. Copying from the top down would overwrite that row
  // before it was read, and the last row would come out as "00 10 " instead of "01 11 ".
  CopyBlock(b, 0, 1, b, {0, 0, 2, 2});
  EXPECT_EQ(Picture(b), (std::vector<std::string>{"00 10 ", "00 10 ", "01 11 "}));
}

// Pictures drawn from letters, one per pixel: 'w' white, 'r' red, 'g' green, 'b' blue, '.' black.
Bitmap FromLetters(const std::vector<std::string>& rows) {
  // The first row sets the width, so the list must not be empty and no later row may be shorter.
  Bitmap b = *Bitmap::Create(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
  for (int y = 0; y < b.Height(); ++y)
    for (int x = 0; x < b.Width(); ++x) {
      const char letter = rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
      b.SetPixel(x, y,
                 letter == 'w'   ? kWhite
                 : letter == 'r' ? kRed
                 : letter == 'g' ? MakeColor(0, 255, 0)
                 : letter == 'b' ? MakeColor(0, 0, 255)
                                 : 0);
    }
  return b;
}

std::vector<std::string> Letters(const Bitmap& b) {
  std::vector<std::string> rows;
  for (int y = 0; y < b.Height(); ++y) {
    std::string row;
    for (int x = 0; x < b.Width(); ++x) {
      const Rgb c = b.Pixel(x, y);
      // A colour outside the palette prints as '?', so a blended or garbled pixel can't pass for
      // an expected one.
      row += c == kWhite                 ? 'w'
             : c == kRed                 ? 'r'
             : c == MakeColor(0, 255, 0) ? 'g'
             : c == MakeColor(0, 0, 255) ? 'b'
             : c == 0                    ? '.'
                                         : '?';
    }
    rows.push_back(row);
  }
  return rows;
}

TEST(BitmapTest, ColorKeyedCopyWithAndWithoutMask) {
  struct Case {
    const char* what;
    std::vector<std::string> source;
    Rect rect;
    bool withMask;
    int maskX, maskY;
    std::vector<std::string> expected;
  };
  // The destination starts all green; the transparent colour is white.
  const std::vector<std::string> mask = {"w.w", "..w"};
  // Without a mask, white source pixels leave the green destination alone. A source smaller than
  // the destination is read from its own corner, while one of equal size is read at the
  // destination's coordinates: in the second case (1, 1) takes the 'r' found at (1, 1). With a
  // mask, maskX and maskY give the mask pixel that belongs to the rectangle's top-left corner. An
  // origin of (1, 0) pairs destination (2, 1) with the black mask pixel (1, 0), which copies, and
  // (3, 1) with the white (2, 0), which doesn't. Pixels beyond the mask are not copied.
  const Case cases[] = {
      {"smaller source read from its corner",
       {"rw", "wb"},
       {1, 1, 3, 3},
       false,
       0,
       0,
       {"gggg", "grgg", "ggbg"}},
      {"source of the destination's size read in place",
       {"bbbb", "brwb", "bwrb"},
       {1, 1, 3, 3},
       false,
       0,
       0,
       {"gggg", "grgg", "ggrg"}},
      {"mask decides, white mask pixels keep the destination",
       {"rrr", "bbb"},
       {0, 0, 3, 2},
       true,
       0,
       0,
       {"grgg", "bbgg", "gggg"}},
      {"mask origin moves the key", {"rr", "bb"}, {2, 1, 4, 3}, true, 1, 0, {"gggg", "ggrg", "ggbg"}},
      {"rectangle beyond the destination is clipped",
       {"rr", "rr"},
       {3, 2, 5, 4},
       false,
       0,
       0,
       {"gggg", "gggg", "gggr"}},
      {"rectangle larger than the source is clipped",
       {"r"},
       {0, 0, 4, 3},
       false,
       0,
       0,
       {"rggg", "gggg", "gggg"}},
      {"rectangle beyond the mask is clipped",
       {"rrrr", "rrrr"},
       {0, 0, 4, 2},
       true,
       0,
       0,
       {"grgg", "rrgg", "gggg"}},
      {"mask origin outside the mask", {"rr"}, {0, 0, 2, 1}, true, 5, 5, {"gggg", "gggg", "gggg"}},
      {"far outside",
       {"rr"},
       {INT_MAX - 1, INT_MIN, INT_MAX, INT_MIN + 1},
       true,
       INT_MIN,
       INT_MAX,
       {"gggg", "gggg", "gggg"}},
  };
  const Bitmap maskPicture = FromLetters(mask);
  for (const Case& c : cases) {
    Bitmap dest = FromLetters({"gggg", "gggg", "gggg"});
    // A null mask selects keying on the source's own colour.
    CopyColorKeyed(dest, FromLetters(c.source), c.rect, kWhite, c.withMask ? &maskPicture : nullptr, c.maskX,
                   c.maskY);
    EXPECT_EQ(Letters(dest), c.expected) << c.what;
  }
}

TEST(BitmapTest, FillAndIntersectClip) {
  Bitmap b = *Bitmap::Create(3, 2);
  // Clipped to the 3 by 2 picture, this leaves columns 0 and 1 of row 1.
  b.Fill({-5, 1, 2, 9}, kRed);
  EXPECT_EQ(Letters(b), (std::vector<std::string>{"...", "rr."}));
  EXPECT_EQ(Intersect({0, 0, 4, 4}, {2, 2, 6, 6}), (Rect{2, 2, 4, 4}));
  // The two only share the edge at x = 2, which is exclusive for the first, so the result is the
  // plain empty rectangle.
  EXPECT_EQ(Intersect({0, 0, 2, 2}, {2, 0, 4, 2}), Rect{});
  EXPECT_EQ(Intersect({INT_MIN, INT_MIN, INT_MAX, INT_MAX}, {1, 2, 3, 4}), (Rect{1, 2, 3, 4}));
}

TEST(BitmapTest, FromRowsTakesExactlyOnePicturesRows) {
  EXPECT_EQ(Bitmap::StrideFor(1), 4u);
  EXPECT_EQ(Bitmap::StrideFor(4), 12u);
  // A row of one pixel is 3 bytes plus 1 of padding, so two rows need exactly 8 bytes. The bytes
  // 4, 5, 6 are blue, green and red of the second row.
  const std::optional<Bitmap> b = Bitmap::FromRows(1, 2, {1, 2, 3, 0, 4, 5, 6, 0});
  ASSERT_TRUE(b.has_value());
  EXPECT_EQ(b->Pixel(0, 1), MakeColor(6, 5, 4));
  EXPECT_FALSE(Bitmap::FromRows(1, 2, {1, 2, 3, 0}).has_value());
  // No bytes would match a size of zero, but the size itself is refused.
  EXPECT_FALSE(Bitmap::FromRows(0, 0, {}).has_value());
}

}  // namespace
}  // namespace korvane
