#include "skin/window_shape.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>
#include <utility>

#include "picture_fixtures.h"

namespace korvane {
namespace {

using test::BmpFile;
using test::MakeBmp;

constexpr Rgb kWhite = 0xFFFFFF;
using Runs = std::vector<Rect>;

// Rows of a 4 x 2 mask: "W" the transparent white, "." a kept pixel.
//   . W . .
//   W W W .
const Runs kExpectedRuns = {{0, 0, 1, 1}, {2, 0, 4, 1}, {3, 1, 4, 2}};

struct DepthCase {
  std::string what;
  BmpFile file;
};

void PrintTo(const DepthCase& c, std::ostream* os) {
  *os << c.what;
}

class MaskDepthTest : public ::testing::TestWithParam<DepthCase> {};

TEST_P(MaskDepthTest, RunsOfPixelsThatDifferFromTheTransparentColour) {
  const auto mask = BmpPixels::Decode(MakeBmp(GetParam().file));
  ASSERT_TRUE(mask.has_value());
  const auto runs = MaskRegion(*mask, kWhite);
  ASSERT_TRUE(runs.has_value());
  EXPECT_EQ(*runs, kExpectedRuns);
}

std::vector<std::uint8_t> Repeat(std::initializer_list<std::vector<std::uint8_t>> pixels) {
  std::vector<std::uint8_t> row;
  for (const auto& p : pixels) row.insert(row.end(), p.begin(), p.end());
  return row;
}

const std::vector<std::uint8_t> k24White = {0xFF, 0xFF, 0xFF};
const std::vector<std::uint8_t> k24Grey = {0x80, 0x80, 0x80};
const std::vector<std::uint8_t> k16White = {0xFF, 0xFF};
const std::vector<std::uint8_t> k16Black = {0x00, 0x00};
const std::vector<std::uint8_t> k32White = {0xFF, 0xFF, 0xFF, 0x00};
const std::vector<std::uint8_t> k32Black = {0x00, 0x00, 0x00, 0x00};

BmpFile Mask(std::uint16_t bitsPerPixel, std::vector<std::vector<std::uint8_t>> rows) {
  BmpFile file;
  file.width = static_cast<std::int32_t>(rows[0].size() * 8 / std::max<std::uint16_t>(bitsPerPixel, 8));
  file.height = static_cast<std::int32_t>(rows.size());
  file.bitsPerPixel = bitsPerPixel;
  file.rows = std::move(rows);
  return file;
}

BmpFile EightBitMask() {
  BmpFile file = Mask(8, {{0, 2, 0, 0}, {1, 2, 1, 0}});
  file.colorTable = {0x000000, kWhite, kWhite};
  file.colorsUsed = 3;
  return file;
}

BmpFile Bitfield565Mask() {
  BmpFile file = Mask(16, {Repeat({k16Black, k16White, k16Black, k16Black}),
                           Repeat({k16White, k16White, k16White, k16Black})});
  file.compression = 3;
  file.masks = {0xF800, 0x07E0, 0x001F};
  return file;
}

INSTANTIATE_TEST_SUITE_P(
    Depths, MaskDepthTest,
    ::testing::Values(
        DepthCase{"EightBitsByColourTable", EightBitMask()}, DepthCase{"SixteenBits565", Bitfield565Mask()},
        DepthCase{"TwentyFourBits", Mask(24, {Repeat({k24Grey, k24White, k24Grey, k24Grey}),
                                              Repeat({k24White, k24White, k24White, k24Grey})})},
        DepthCase{"ThirtyTwoBits", Mask(32, {Repeat({k32Black, k32White, k32Black, k32Black}),
                                             Repeat({k32White, k32White, k32White, k32Black})})}),
    [](const auto& p) { return p.param.what; });

TEST(MaskRegionTest, FourBitMasksGiveNoShape) {
  BmpFile file;
  file.width = 2;
  file.height = 1;
  file.bitsPerPixel = 4;
  file.colorTable = {0, kWhite};
  file.colorsUsed = 2;
  file.rows = {{0x01}};
  const auto mask = BmpPixels::Decode(MakeBmp(file));
  ASSERT_TRUE(mask.has_value());
  EXPECT_FALSE(MaskRegion(*mask, kWhite).has_value());
}

TEST(MaskRegionTest, AllTransparentGivesAnEmptyShape) {
  const auto mask = BmpPixels::Decode(MakeBmp(Mask(24, {Repeat({k24White, k24White})})));
  ASSERT_TRUE(mask.has_value());
  const auto runs = MaskRegion(*mask, kWhite);
  ASSERT_TRUE(runs.has_value());
  EXPECT_TRUE(runs->empty());
}

// The runs as HasColor sees the pixels, one by one.
Runs RunsByHasColor(const BmpPixels& mask, Rgb transparent) {
  Runs runs;
  for (int y = 0; y < mask.Height(); ++y) {
    for (int x = 0; x < mask.Width();) {
      if (mask.HasColor(x, y, transparent)) {
        ++x;
        continue;
      }
      const int first = x;
      while (x < mask.Width() && !mask.HasColor(x, y, transparent)) ++x;
      runs.push_back({first, y, x, y + 1});
    }
  }
  return runs;
}

struct ScanCase {
  std::string what;
  std::int32_t width;
  std::int32_t height;  // negative: stored top-down
  Rgb transparent;
};

class MaskRowScanTest : public ::testing::TestWithParam<ScanCase> {};

// The 24-bit masks are scanned on their stored rows; the runs are those of HasColor, also for
// colours that differ from the transparent one in a single byte.
TEST_P(MaskRowScanTest, GivesTheRunsOfHasColor) {
  const ScanCase& c = GetParam();
  const std::vector<std::vector<std::uint8_t>> near = {
      {BlueOf(c.transparent), GreenOf(c.transparent), RedOf(c.transparent)},
      {static_cast<std::uint8_t>(BlueOf(c.transparent) ^ 1), GreenOf(c.transparent), RedOf(c.transparent)},
      {BlueOf(c.transparent), static_cast<std::uint8_t>(GreenOf(c.transparent) ^ 0x80), RedOf(c.transparent)},
      {BlueOf(c.transparent), GreenOf(c.transparent), static_cast<std::uint8_t>(RedOf(c.transparent) ^ 4)},
  };
  BmpFile file;
  file.width = c.width;
  file.height = c.height;
  for (int y = 0; y < std::abs(c.height); ++y) {
    std::vector<std::uint8_t> row;
    for (int x = 0; x < c.width; ++x) {
      const auto& pixel = near[static_cast<std::size_t>((x * 7 + y * 3 + (x / 3)) % 5 % 4)];
      row.insert(row.end(), pixel.begin(), pixel.end());
    }
    file.rows.push_back(row);
  }
  const auto mask = BmpPixels::Decode(MakeBmp(file));
  ASSERT_TRUE(mask.has_value());
  const auto runs = MaskRegion(*mask, c.transparent);
  ASSERT_TRUE(runs.has_value());
  EXPECT_EQ(*runs, RunsByHasColor(*mask, c.transparent));
  EXPECT_FALSE(runs->empty());
}

INSTANTIATE_TEST_SUITE_P(Masks, MaskRowScanTest,
                         ::testing::Values(ScanCase{"WhiteBottomUp", 13, 7, kWhite},
                                           ScanCase{"WhiteTopDown", 6, -5, kWhite},
                                           ScanCase{"MagentaOneColumn", 1, 9, MakeColor(255, 0, 255)},
                                           ScanCase{"BlackWide", 41, 3, 0x000000}),
                         [](const auto& p) { return p.param.what; });

TEST(MaskRegionTest, MissingFileGivesNothing) {
  EXPECT_FALSE(MaskRegion(std::filesystem::path("no-such-mask.bmp"), kWhite).has_value());
}

// A mask drawn as text rows: '#' a kept pixel, anything else cut out; its runs as MaskRegion gives
// them.
Runs RunsOf(const std::vector<std::string>& rows) {
  Runs runs;
  for (int y = 0; y < static_cast<int>(rows.size()); ++y) {
    const std::string& row = rows[static_cast<std::size_t>(y)];
    for (int x = 0; x < static_cast<int>(row.size());) {
      if (row[static_cast<std::size_t>(x)] != '#') {
        ++x;
        continue;
      }
      const int first = x;
      while (x < static_cast<int>(row.size()) && row[static_cast<std::size_t>(x)] == '#') ++x;
      runs.push_back({first, y, x, y + 1});
    }
  }
  return runs;
}

// The device pixels a shape covers, each once at most.
std::set<std::pair<int, int>> Covered(const Runs& shape) {
  std::set<std::pair<int, int>> pixels;
  for (const Rect& r : shape) {
    for (int y = r.Top; y < r.Bottom; ++y) {
      for (int x = r.Left; x < r.Right; ++x) EXPECT_TRUE(pixels.insert({x, y}).second) << x << "," << y;
    }
  }
  return pixels;
}

// The mask drawn to the screen's size one device pixel at a time: the mask pixel under the
// pixel's centre.
std::set<std::pair<int, int>> DrawnPixels(const std::vector<std::string>& rows, int maskScale, double ratio) {
  std::set<std::pair<int, int>> pixels;
  const int height = static_cast<int>(rows.size());
  const int width = static_cast<int>(rows[0].size());
  const double perDevice = maskScale / ratio;
  for (int dy = 0; (dy + 0.5) * perDevice < height; ++dy) {
    for (int dx = 0; (dx + 0.5) * perDevice < width; ++dx) {
      const auto my = static_cast<std::size_t>(std::floor((dy + 0.5) * perDevice));
      const auto mx = static_cast<std::size_t>(std::floor((dx + 0.5) * perDevice));
      if (rows[my][mx] == '#') pixels.insert({dx, dy});
    }
  }
  return pixels;
}

// A rounded corner of a 2x mask: the curve climbs one pixel at a time.
const std::vector<std::string> kCorner2x = {
    "......########",  //
    "....##########",  //
    "...###########",  //
    "..############",  //
    ".#############",  //
    ".#############",  //
    "##############",  //
    "##############",  //
    "#####....#####",  //
    "#####....#####",  //
};

struct DeviceCase {
  std::string what;
  int maskScale;
  double ratio;
};

class DeviceShapeTest : public ::testing::TestWithParam<DeviceCase> {};

// Every device pixel is in the shape exactly when the mask pixel under its centre is, and the
// rectangles come in bands from the top, each band's left to right without overlapping.
TEST_P(DeviceShapeTest, CoversTheMaskDrawnToTheScreen) {
  const DeviceCase& c = GetParam();
  const Runs shape = DeviceShape(RunsOf(kCorner2x), c.maskScale, c.ratio);
  EXPECT_EQ(Covered(shape), DrawnPixels(kCorner2x, c.maskScale, c.ratio));
  for (std::size_t n = 1; n < shape.size(); ++n) {
    const Rect& a = shape[n - 1];
    const Rect& b = shape[n];
    const bool sameBand = a.Top == b.Top && a.Bottom == b.Bottom && a.Right < b.Left;
    EXPECT_TRUE(sameBand || b.Top >= a.Bottom) << n;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Ratios, DeviceShapeTest,
    ::testing::Values(DeviceCase{"OwnScale", 2, 2.0}, DeviceCase{"OneXMaskOnOneX", 1, 1.0},
                      DeviceCase{"OneXMaskDoubled", 1, 2.0}, DeviceCase{"TwoXMaskDrawnDownTo1_5", 2, 1.5},
                      DeviceCase{"TwoXMaskDrawnDownTo1_25", 2, 1.25}, DeviceCase{"OneXMaskAt1_5", 1, 1.5},
                      DeviceCase{"TwoXMaskAtThree", 2, 3.0}),
    [](const auto& p) { return p.param.what; });

TEST(DeviceShapeTest, AtItsOwnScaleTheMaskKeepsItsOneDevicePixelSteps) {
  const Runs shape = DeviceShape(RunsOf(kCorner2x), 2, 2.0);
  // The first rows of the curve, row by row, as the mask has them.
  ASSERT_GE(shape.size(), 3U);
  EXPECT_EQ(shape[0], (Rect{6, 0, 14, 1}));
  EXPECT_EQ(shape[1], (Rect{4, 1, 14, 2}));
  EXPECT_EQ(shape[2], (Rect{3, 2, 14, 3}));
  // Equal rows become one band: rows 4 and 5, and 6 and 7.
  EXPECT_EQ(shape[4], (Rect{1, 4, 14, 6}));
  EXPECT_EQ(shape[5], (Rect{0, 6, 14, 8}));
}

TEST(DeviceShapeTest, ATwoXMaskDrawnDownToOneAndAHalfSamplesEveryFourThirdsPixel) {
  // A 4 x 4 mask at 2x on a screen of 1.5: 3 x 3 device pixels whose centres lie on the mask's
  // pixels 0, 2 and 3 of each row and column.
  const std::vector<std::string> mask = {
      ".###",  //
      "##.#",  //
      "#..#",  //
      "####",  //
  };
  EXPECT_EQ(DeviceShape(RunsOf(mask), 2, 1.5),
            (Runs{{1, 0, 3, 1}, {0, 1, 1, 2}, {2, 1, 3, 2}, {0, 2, 3, 3}}));
}

TEST(DeviceShapeTest, NoRunsGiveNoShape) {
  EXPECT_TRUE(DeviceShape({}, 2, 2.0).empty());
}

}  // namespace
}  // namespace korvane
