#include "skin/bitmap.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace korvane {
namespace {

constexpr TColor kRed = MakeColor(255, 0, 0);
constexpr TColor kWhite = 0xFFFFFF;

// A picture whose every pixel has its own colour, so a misplaced copy shows.
Bitmap Numbered(int width, int height) {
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
      const TColor c = b.Pixel(x, y);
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
  EXPECT_EQ(row[3], 0x33);
  EXPECT_EQ(row[4], 0x22);
  EXPECT_EQ(row[5], 0x11);
  EXPECT_EQ(b.Pixel(1, 1), 0x332211u);
  EXPECT_EQ(b.Pixel(-1, 0), 0u);
  b.SetPixel(3, 0, kRed);  // outside: ignored
  EXPECT_EQ(b.Bytes().size(), 24u);
}

TEST(BitmapTest, CreateRefusesSizesOutsideTheLimits) {
  struct Case {
    int width, height;
    bool accepted;
  };
  const Case cases[] = {
      {1, 1, true},      {0, 5, false},     {5, -1, false},        {16384, 2, true},
      {16385, 1, false}, {1, 16385, false}, {16384, 16384, false}, {INT_MAX, INT_MAX, false}};
  for (const Case& c : cases)
    EXPECT_EQ(Bitmap::Create(c.width, c.height).has_value(), c.accepted) << c.width << "x" << c.height;
  // The total is capped too, below the square of the longest side.
  EXPECT_TRUE(IsAcceptedBitmapSize(16384, 2048));
  EXPECT_FALSE(IsAcceptedBitmapSize(16384, 2049));
}

TEST(BitmapTest, BlockCopyClipsToBothPictures) {
  struct Case {
    const char* what;
    int destX, destY;
    TRect sourceRect;
    std::vector<std::string> expected;
  };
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
  CopyZone(dest, Numbered(3, 2), {1, 1, 5, 5});
  EXPECT_EQ(Picture(dest), (std::vector<std::string>{".. .. .. ", ".. 11 21 "}));
  CopyZone(dest, Bitmap(), {0, 0, 3, 2});
  EXPECT_EQ(Picture(dest), (std::vector<std::string>{".. .. .. ", ".. 11 21 "}));
}

TEST(BitmapTest, BlockCopyInsideOnePictureMovesRowsIntact) {
  Bitmap b = Numbered(2, 3);
  CopyBlock(b, 0, 1, b, {0, 0, 2, 2});
  EXPECT_EQ(Picture(b), (std::vector<std::string>{"00 10 ", "00 10 ", "01 11 "}));
}

}  // namespace
}  // namespace korvane
