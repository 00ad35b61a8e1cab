#include "skin/zoned_picture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "picture_fixtures.h"
#include "platform/file_io.h"
#include "skin/bmp_writer.h"
#include "skin/picture_loader.h"
#include "support/temp_dir.h"

namespace korvane {
namespace {

constexpr int kWidth = 37;  // rows padded to four bytes
constexpr int kHeight = 23;

// Every pixel a colour of its own, so a pixel read from the wrong place shows.
Bitmap Gradient(int width, int height) {
  Bitmap picture = *Bitmap::Create(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x)
      picture.SetPixel(x, y,
                       MakeColor(static_cast<std::uint8_t>(x * 7), static_cast<std::uint8_t>(y * 11),
                                 static_cast<std::uint8_t>(x + y)));
  }
  return picture;
}

bool InAnyZone(const std::vector<Rect>& zones, int x, int y) {
  for (const Rect& z : zones) {
    if (z.Contains(x, y)) return true;
  }
  return false;
}

struct ZoneCase {
  std::string name;
  std::vector<Rect> zones;
};

class ZonedPictureTest : public ::testing::TestWithParam<ZoneCase> {};

// Kept are exactly the pixels inside some zone (within the picture), each once, and every one
// reads as the whole picture's.
TEST_P(ZonedPictureTest, KeepsExactlyTheZonesOnce) {
  const Bitmap whole = Gradient(kWidth, kHeight);
  const ZonedPicture zoned = ZonedPicture::Crop(whole, GetParam().zones);
  std::int64_t keptArea = 0;
  const std::vector<Rect> kept = zoned.KeptRects();
  for (std::size_t i = 0; i < kept.size(); ++i) {
    keptArea += std::int64_t{kept[i].Width()} * kept[i].Height();
    for (std::size_t j = i + 1; j < kept.size(); ++j) EXPECT_TRUE(Intersect(kept[i], kept[j]).IsEmpty());
  }
  std::int64_t zoneArea = 0;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const bool inZone = InAnyZone(GetParam().zones, x, y);
      zoneArea += inZone ? 1 : 0;
      EXPECT_EQ(zoned.Pixel(x, y), inZone ? whole.Pixel(x, y) : 0u) << x << "," << y;
      EXPECT_EQ(zoned.Keeps({x, y, x + 1, y + 1}), inZone);
    }
  }
  EXPECT_EQ(keptArea, zoneArea);
  EXPECT_LE(zoned.PixelBytes(), static_cast<std::size_t>(keptArea) * 3 + kept.size() * kHeight * 3);
}

// A zone copy of any rectangle inside a zone, or straddling several, gives what the same copy
// from the whole picture gives.
TEST_P(ZonedPictureTest, ZoneCopiesMatchTheWholePicture) {
  const Bitmap whole = Gradient(kWidth, kHeight);
  const ZonedPicture zoned = ZonedPicture::Crop(whole, GetParam().zones);
  for (const Rect& zone : GetParam().zones) {
    const Rect inside = Intersect(zone, whole.Bounds());
    // The zone itself, its halves, and a sliver at its corner.
    const int midX = (inside.Left + inside.Right) / 2;
    const int midY = (inside.Top + inside.Bottom) / 2;
    for (const Rect& rect : {zone, Rect{inside.Left, inside.Top, midX, inside.Bottom},
                             Rect{midX, inside.Top, inside.Right, midY},
                             Rect{inside.Right - 1, inside.Bottom - 1, inside.Right, inside.Bottom}}) {
      Bitmap expected = *Bitmap::Create(kWidth, kHeight);
      Bitmap actual = *Bitmap::Create(kWidth, kHeight);
      CopyZone(expected, whole, rect);
      zoned.CopyZoneTo(actual, rect);
      EXPECT_TRUE(std::ranges::equal(expected.Bytes(), actual.Bytes()))
          << rect.Left << "," << rect.Top << "," << rect.Right << "," << rect.Bottom;
    }
  }
}

// Writing a block changes the kept pixels under it and nothing else.
TEST_P(ZonedPictureTest, WritesOnlyIntoTheKeptArea) {
  const Bitmap whole = Gradient(kWidth, kHeight);
  ZonedPicture zoned = ZonedPicture::Crop(whole, GetParam().zones);
  Bitmap block = *Bitmap::Create(10, 6);
  block.Fill(block.Bounds(), MakeColor(1, 2, 3));
  zoned.WriteBlock(5, 4, block, block.Bounds());
  Bitmap expectedWhole = whole;
  CopyBlock(expectedWhole, 5, 4, block, block.Bounds());
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const bool inZone = InAnyZone(GetParam().zones, x, y);
      EXPECT_EQ(zoned.Pixel(x, y), inZone ? expectedWhole.Pixel(x, y) : 0u) << x << "," << y;
    }
  }
}

// The zones of a file read row by row are the zones of the whole picture, for bitmaps stored
// bottom-up and top-down, and for pictures the loader decodes whole first.
TEST_P(ZonedPictureTest, LoadedZonesAreTheFilesZones) {
  const Bitmap whole = Gradient(kWidth, kHeight);
  test::TempDir folder;
  test::BmpFile topDown;
  topDown.width = kWidth;
  topDown.height = -kHeight;
  for (int y = 0; y < kHeight; ++y) {
    std::vector<std::uint8_t> row(whole.Row(y), whole.Row(y) + kWidth * 3);
    topDown.rows.push_back(row);
  }
  test::BmpFile eightBit;
  eightBit.width = kWidth;
  eightBit.height = kHeight;
  eightBit.bitsPerPixel = 8;
  eightBit.colorTable = {MakeColor(9, 8, 7), MakeColor(200, 100, 50)};
  eightBit.colorsUsed = 2;
  for (int y = 0; y < kHeight; ++y) {
    std::vector<std::uint8_t> row(kWidth);
    for (int x = 0; x < kWidth; ++x)
      row[static_cast<std::size_t>(x)] = static_cast<std::uint8_t>((x + y) % 2);
    eightBit.rows.push_back(row);
  }
  ASSERT_TRUE(WriteFileAtomically(folder / "bottom_up.bmp", EncodeBmp24(whole)));
  ASSERT_TRUE(WriteFileAtomically(folder / "top_down.bmp", test::MakeBmp(topDown)));
  ASSERT_TRUE(WriteFileAtomically(folder / "eight_bit.bmp", test::MakeBmp(eightBit)));
  for (const char* name : {"bottom_up.bmp", "top_down.bmp", "eight_bit.bmp"}) {
    const std::optional<Bitmap> reference = LoadPicture(folder / name);
    ASSERT_TRUE(reference.has_value()) << name;
    const std::optional<ZonedPicture> loaded = LoadPictureZones(folder / name, GetParam().zones);
    ASSERT_TRUE(loaded.has_value()) << name;
    const ZonedPicture expected = ZonedPicture::Crop(*reference, GetParam().zones);
    ASSERT_EQ(loaded->KeptRects(), expected.KeptRects()) << name;
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) ASSERT_EQ(loaded->Pixel(x, y), expected.Pixel(x, y)) << name;
    }
  }
  EXPECT_FALSE(LoadPictureZones(folder / "missing.bmp", GetParam().zones).has_value());
}

// Of a 24-bit bitmap file a piece is read when it is first wanted, and only that piece, from the
// file's one opening: a piece read after the file was replaced still comes from the version that
// was opened (the picture never mixes two files), while loading the file again gives the new one.
TEST(ZonedPictureFileTest, PiecesAreReadWhenFirstWanted) {
  const Bitmap whole = Gradient(kWidth, kHeight);
  test::TempDir folder;
  ASSERT_TRUE(WriteFileAtomically(folder / "p.bmp", EncodeBmp24(whole)));
  const std::vector<Rect> zones = {{1, 1, 9, 5}, {20, 10, 30, 20}};
  std::optional<ZonedPicture> picture = LoadPictureZones(folder / "p.bmp", zones);
  ASSERT_TRUE(picture.has_value());
  EXPECT_EQ(picture->PixelBytes(), 0u);
  EXPECT_EQ(picture->Pixel(3, 2), whole.Pixel(3, 2));
  EXPECT_EQ(picture->PixelBytes(), Bitmap::StrideFor(8) * 4);

  Bitmap replaced = Gradient(kWidth + 1, kHeight);
  replaced.Fill({20, 10, 30, 20}, MakeColor(1, 2, 3));
  ASSERT_TRUE(WriteFileAtomically(folder / "p.bmp", EncodeBmp24(replaced)));
  Bitmap dest = *Bitmap::Create(kWidth, kHeight);
  picture->CopyZoneTo(dest, {20, 10, 30, 20});
  EXPECT_EQ(dest.Pixel(25, 15), whole.Pixel(25, 15));
  EXPECT_EQ(picture->Pixel(3, 2), whole.Pixel(3, 2));
  const std::optional<ZonedPicture> again = LoadPictureZones(folder / "p.bmp", zones);
  ASSERT_TRUE(again.has_value());
  EXPECT_EQ(again->Width(), kWidth + 1);
  EXPECT_EQ(again->Pixel(25, 15), MakeColor(1, 2, 3));
}

INSTANTIATE_TEST_SUITE_P(
    Zones, ZonedPictureTest,
    ::testing::Values(ZoneCase{"None", {}}, ZoneCase{"One", {{3, 2, 12, 9}}},
                      ZoneCase{"Whole", {{0, 0, kWidth, kHeight}}},
                      ZoneCase{"Disjoint", {{0, 0, 5, 5}, {20, 10, 30, 20}, {6, 0, 9, 23}}},
                      ZoneCase{"Overlapping", {{2, 2, 20, 12}, {10, 6, 30, 18}, {4, 4, 8, 8}}},
                      ZoneCase{"Touching", {{0, 0, 10, 10}, {10, 0, 20, 10}, {0, 10, 10, 20}}},
                      ZoneCase{"StackedSameColumns", {{5, 0, 15, 4}, {5, 4, 15, 9}, {5, 9, 15, 23}}},
                      ZoneCase{"ReachingOutside", {{-5, -5, 6, 6}, {30, 15, 60, 40}}},
                      ZoneCase{"Degenerate", {{4, 4, 4, 10}, {8, 8, 2, 2}, {1, 1, 3, 3}}}),
    [](const ::testing::TestParamInfo<ZoneCase>& param) { return param.param.name; });

}  // namespace
}  // namespace korvane
