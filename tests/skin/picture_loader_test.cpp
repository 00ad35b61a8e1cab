/*
 * Checks loading pictures from disk: whole, cropped, as raw mask pixels, and the message given
 * when a picture does not load. The fixture makes one small bitmap and one small JPEG in memory,
 * and the tests write them, whole or damaged, under names that suit the case. The two differ in
 * width, 4 against 16, so the width of a loaded picture tells which content was decoded.
 */
#include "skin/picture_loader.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "picture_fixtures.h"
#include "platform/file_io.h"
#include "skin/bmp_pixels.h"
#include "skin/bmp_writer.h"
#include "support/temp_dir.h"

namespace korvane {
namespace {

using test::JpegKind;
using test::MakeJpeg;

constexpr Rgb kRed = MakeColor(255, 0, 0);
constexpr Rgb kBlue = MakeColor(0, 0, 255);

// Each test works in a folder of its own, removed afterwards.
class PictureLoaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A 4 x 3 picture, red on the left half, blue on the right.
    Bitmap picture = *Bitmap::Create(4, 3);
    // Right and bottom edges are exclusive: this fills columns 0 and 1, the next line columns 2
    // and 3.
    picture.Fill({0, 0, 2, 3}, kRed);
    picture.Fill({2, 0, 4, 3}, kBlue);
    // The file has 90 bytes: 54 of headers and three rows of 12. The truncation cases below count
    // on this.
    bmp_ = EncodeBmp24(picture);
    jpeg_ = MakeJpeg(16, 8, JpegKind::kColor, 95, false, [](int x, int) { return x < 8 ? kRed : kBlue; });
  }

  // A failed write is reported but does not end the test, as an ASSERT cannot be used in a
  // function that returns a value.
  std::filesystem::path Write(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    const std::filesystem::path path = folder_ / name;
    EXPECT_TRUE(WriteFileAtomically(path, bytes));
    return path;
  }

  test::TempDir folder_;
  std::vector<std::uint8_t> bmp_;
  std::vector<std::uint8_t> jpeg_;
};

// keep should not exceed the size, as a larger value would append zeros instead of cutting.
std::vector<std::uint8_t> Cut(std::vector<std::uint8_t> bytes, std::size_t keep) {
  bytes.resize(keep);
  return bytes;
}

// A picture that does not load is described by what is wrong with it, not as "missing or
// unreadable" whatever happened.
TEST_F(PictureLoaderTest, SaysWhatIsWrongWithAPictureThatDoesNotLoad) {
  std::vector<std::uint8_t> depth2 = bmp_;
  // Byte 28 is the low byte of the bits per pixel: 14 bytes of file header, then 14 into the info
  // header.
  depth2[28] = 2;
  const struct {
    const char* name;
    std::vector<std::uint8_t> bytes;
    std::string problem;
  } cases[] = {
      {"good.bmp", bmp_, ""},
      {"good.jpg", jpeg_, ""},
      {"truncated.bmp", Cut(bmp_, 70), "is truncated: it has 70 bytes, its pixels need 90"},
      {"headers-cut.bmp", Cut(bmp_, 30), "is truncated: it ends inside its headers (30 bytes)"},
      {"text.bmp", {'h', 'e', 'l', 'l', 'o'}, "is not a Windows bitmap"},
      {"two-bits.bmp", depth2, "has a number of bits per pixel the program does not read"},
      {"text.jpg", {'h', 'i'}, "is not a JPEG file"},
      {"truncated.jpg", Cut(jpeg_, jpeg_.size() / 2), "is truncated or damaged (no end-of-image marker)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(PictureProblem(Write(c.name, c.bytes)).starts_with(c.problem))
        << PictureProblem(folder_ / c.name);
    // Every string starts with the empty one, so the good files need this exact comparison as
    // well.
    if (c.problem.empty()) {
      EXPECT_EQ(PictureProblem(folder_ / c.name), "");
    }
  }
  EXPECT_EQ(PictureProblem(folder_ / "absent.bmp"), "is missing");
  std::filesystem::create_directory(folder_ / "folder.bmp");
  // Only the beginning is compared, since the text in the brackets is left open here.
  EXPECT_TRUE(PictureProblem(folder_ / "folder.bmp").starts_with("cannot be read ("))
      << PictureProblem(folder_ / "folder.bmp");
}

TEST_F(PictureLoaderTest, ChoosesTheDecoderByTheExactExtension) {
  struct Case {
    std::string name;
    bool jpegContent;
    int width;  // 0: no picture
  };
  // Extensions are matched by case: JPEG content named .JPG or .Jpeg gives no picture, while .jpg
  // and .jpeg load it. A bitmap loads under .png or no extension, but not under .jpg.
  const std::vector<Case> cases = {
      {"normal.bmp", false, 4},  {"normal.jpg", true, 16}, {"normal.jpeg", true, 16},
      {"upper.JPG", true, 0},    {"mixed.Jpeg", true, 0},  {"bitmap.jpg", false, 0},
      {"noextension", false, 4}, {"any.png", false, 4},    {"dotted.name.jpg", true, 16},
  };
  for (const Case& c : cases) {
    const std::optional<Bitmap> picture = LoadPicture(Write(c.name, c.jpegContent ? jpeg_ : bmp_));
    EXPECT_EQ(picture ? picture->Width() : 0, c.width) << c.name;
  }
}

TEST_F(PictureLoaderTest, GivesNothingForNoPathNoFileOrAnEmptyFile) {
  EXPECT_FALSE(LoadPicture("").has_value());
  EXPECT_FALSE(LoadPicture(folder_ / "missing.bmp").has_value());
  EXPECT_FALSE(LoadPicture(folder_.Path()).has_value());  // a folder
  EXPECT_FALSE(LoadPicture(Write("empty.bmp", {})).has_value());
  EXPECT_FALSE(LoadPicture(Write("empty.jpg", {})).has_value());
}

TEST_F(PictureLoaderTest, ANamedPipeIsNoPictureAndIsNotWaitedFor) {
  for (const char* name : {"pipe.bmp", "pipe.jpg"}) {
    // Opening a pipe for reading normally blocks until a writer comes, and none does here, so a
    // loader that waited would hang the test.
    ASSERT_EQ(::mkfifo((folder_ / name).c_str(), 0600), 0);
    EXPECT_FALSE(LoadPicture(folder_ / name).has_value()) << name;
    EXPECT_FALSE(LoadPictureCropped(folder_ / name, {0, 0, 1, 1}).has_value()) << name;
  }
}

TEST_F(PictureLoaderTest, LoadsTheColoursOfBothKinds) {
  const std::optional<Bitmap> bmp = LoadPicture(Write("a.bmp", bmp_));
  ASSERT_TRUE(bmp.has_value());
  EXPECT_EQ(bmp->Pixel(1, 2), kRed);
  EXPECT_EQ(bmp->Pixel(2, 0), kBlue);
  const std::optional<Bitmap> jpeg = LoadPicture(Write("a.jpg", jpeg_));
  ASSERT_TRUE(jpeg.has_value());
  EXPECT_EQ(jpeg->Height(), 8);
  // JPEG is lossy, so the colours are checked against a threshold and away from the edge at x = 8.
  EXPECT_GT(RedOf(jpeg->Pixel(2, 3)), 240);
  EXPECT_GT(BlueOf(jpeg->Pixel(13, 3)), 240);
}

TEST_F(PictureLoaderTest, CropsARectangleAndLeavesWhatIsOutsideBlack) {
  const std::filesystem::path path = Write("a.bmp", bmp_);
  struct Case {
    Rect rect;
    std::vector<Rgb> firstRow;  // empty: no picture
  };
  // Columns 3 to 5 of a picture 4 wide give blue and two black pixels; starting at -1 gives black,
  // then red. A rectangle without width, or one 20000 wide, gives no picture.
  const std::vector<Case> cases = {
      {{1, 1, 3, 2}, {kRed, kBlue}}, {{3, 0, 6, 1}, {kBlue, 0, 0}},
      {{-1, 0, 1, 1}, {0, kRed}},    {{2, 2, 2, 3}, {}},
      {{0, 0, 20000, 1}, {}},
  };
  for (const Case& c : cases) {
    const std::optional<Bitmap> part = LoadPictureCropped(path, c.rect);
    ASSERT_EQ(part.has_value(), !c.firstRow.empty()) << c.rect.Left << "," << c.rect.Top;
    if (!part) continue;
    EXPECT_EQ(part->Width(), c.rect.Width());
    EXPECT_EQ(part->Height(), c.rect.Height());
    std::vector<Rgb> row;
    for (int x = 0; x < part->Width(); ++x) row.push_back(part->Pixel(x, 0));
    EXPECT_EQ(row, c.firstRow) << c.rect.Left << "," << c.rect.Top;
  }
  EXPECT_FALSE(LoadPictureCropped(folder_ / "missing.bmp", {0, 0, 1, 1}).has_value());
}

TEST_F(PictureLoaderTest, LoadsTheRawPixelsOfAMask) {
  const std::optional<BmpPixels> mask = LoadBmpPixels(Write("mask.bmp", bmp_));
  ASSERT_TRUE(mask.has_value());
  EXPECT_EQ(mask->BitsPerPixel(), 24);
  // The bottom right pixel, which shows that rows are addressed from the top although the file may
  // store them otherwise.
  EXPECT_TRUE(mask->HasColor(3, 2, kBlue));
  EXPECT_FALSE(LoadBmpPixels(folder_ / "missing.bmp").has_value());
  EXPECT_FALSE(LoadBmpPixels(Write("mask.jpg", jpeg_)).has_value());
}

}  // namespace
}  // namespace korvane
