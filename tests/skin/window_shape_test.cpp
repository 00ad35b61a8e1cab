#include "skin/window_shape.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "picture_fixtures.h"

namespace korvane {
namespace {

using testing::BmpFile;
using testing::MakeBmp;

constexpr TColor kWhite = 0xFFFFFF;
using Runs = std::vector<TRect>;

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

TEST(MaskRegionTest, MissingFileGivesNothing) {
  EXPECT_FALSE(MaskRegion(std::filesystem::path("no-such-mask.bmp"), kWhite).has_value());
}

}  // namespace
}  // namespace korvane
