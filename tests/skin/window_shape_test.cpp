#include "skin/window_shape.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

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

}  // namespace
}  // namespace korvane
