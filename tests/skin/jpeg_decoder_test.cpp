/*
 * Checks the JPEG decoder on files that the fixtures compress in memory. Good files in several
 * colour forms are decoded and sampled at a few pixels, within a tolerance. Damaged ones are made
 * from one small good file by cutting it or rewriting its frame size, and must give no picture. A
 * last test bounds the number of scans a file may have.
 */
#include "skin/jpeg_decoder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "picture_fixtures.h"

namespace korvane {
namespace {

using test::JpegKind;
using test::MakeJpeg;

// JPEG is lossy: flat areas come back within a few steps of what was compressed.
constexpr int kTolerance = 3;

// Each channel is held to the tolerance by itself: 203 passes for an expected 200, 204 does not,
// however close the other two are.
bool Near(Rgb actual, Rgb expected) {
  return std::abs(RedOf(actual) - RedOf(expected)) <= kTolerance &&
         std::abs(GreenOf(actual) - GreenOf(expected)) <= kTolerance &&
         std::abs(BlueOf(actual) - BlueOf(expected)) <= kTolerance;
}

// The form of top and bottom depends on kind: a colour, a single grey level, or four inks of one
// byte each, with cyan lowest and black highest. So 0xFFFFFF00 has only its cyan byte at 0, which
// is full cyan when inks are inverted.
struct Case {
  std::string what;
  JpegKind kind;
  bool progressive;
  std::uint32_t top, bottom;  // what is compressed in the top and bottom halves
  Rgb topColor, bottomColor;
};

TEST(JpegDecoderTest, DecodesColourGreyAndCmykTopRowFirst) {
  const std::vector<Case> cases = {
      {"colour", JpegKind::kColor, false, MakeColor(200, 30, 40), MakeColor(20, 60, 220),
       MakeColor(200, 30, 40), MakeColor(20, 60, 220)},
      {"progressive colour", JpegKind::kColor, true, MakeColor(200, 30, 40), MakeColor(20, 60, 220),
       MakeColor(200, 30, 40), MakeColor(20, 60, 220)},
      {"grey", JpegKind::kGrey, false, 128, 30, MakeColor(128, 128, 128), MakeColor(30, 30, 30)},
      // The library marks CMYK files as Adobe's, whose inks are stored inverted (255 = no ink):
      // no ink is white, full cyan is (0, 255, 255), half black is grey.
      {"cmyk", JpegKind::kCmyk, false, 0xFFFFFFFF, 0xFFFFFF00, MakeColor(255, 255, 255),
       MakeColor(0, 255, 255)},
      {"ycck", JpegKind::kYcck, false, 0xFFFFFFFF, 0x80FFFFFF, MakeColor(255, 255, 255),
       MakeColor(128, 128, 128)},
      // Without the marker the inks are plain: 0 = no ink, full magenta is (255, 0, 255).
      {"cmyk without the Adobe marker", JpegKind::kCmykWithoutAdobeMarker, false, 0, 0x0000FF00,
       MakeColor(255, 255, 255), MakeColor(255, 0, 255)},
  };
  for (const Case& c : cases) {
    const std::vector<std::uint8_t> file =
        MakeJpeg(16, 16, c.kind, 95, c.progressive, [&](int, int y) { return y < 8 ? c.top : c.bottom; });
    const std::optional<Bitmap> picture = DecodeJpeg(file);
    ASSERT_TRUE(picture.has_value()) << c.what;
    EXPECT_EQ(picture->Width(), 16) << c.what;
    EXPECT_EQ(picture->Height(), 16) << c.what;
    EXPECT_TRUE(Near(picture->Pixel(3, 2), c.topColor))
        << c.what << " top " << std::hex << picture->Pixel(3, 2);
    EXPECT_TRUE(Near(picture->Pixel(12, 13), c.bottomColor))
        << c.what << " bottom " << std::hex << picture->Pixel(12, 13);
  }
}

// Not progressive, because WithFrameSize looks for the baseline frame marker FF C0. The largest
// channel value is 15 * 16 = 240, so the casts lose nothing.
std::vector<std::uint8_t> SmallJpeg() {
  return MakeJpeg(16, 16, JpegKind::kColor, 90, false, [](int x, int y) {
    return MakeColor(static_cast<std::uint8_t>(x * 16), static_cast<std::uint8_t>(y * 16), 99);
  });
}

// The file with the frame header's height and width replaced.
std::vector<std::uint8_t> WithFrameSize(std::vector<std::uint8_t> file, std::uint16_t width,
                                        std::uint16_t height) {
  // Behind the two marker bytes come two of length and one of precision, so height stands at +5
  // and width at +7, high byte first: a width of 16384 is written as 0x40 0x00. The bound keeps i
  // + 8 inside the file.
  for (std::size_t i = 0; i + 9 < file.size(); ++i) {
    if (file[i] == 0xFF && file[i + 1] == 0xC0) {
      file[i + 5] = static_cast<std::uint8_t>(height >> 8);
      file[i + 6] = static_cast<std::uint8_t>(height);
      file[i + 7] = static_cast<std::uint8_t>(width >> 8);
      file[i + 8] = static_cast<std::uint8_t>(width);
      return file;
    }
  }
  // Marks the test as failed, since a file returned unchanged would not be the case its caller
  // describes.
  ADD_FAILURE() << "no frame header";
  return file;
}

std::vector<std::uint8_t> Cut(std::vector<std::uint8_t> file, std::size_t keep) {
  // The minimum keeps resize from lengthening the file with zero bytes when `keep` exceeds its
  // size.
  file.resize(std::min(keep, file.size()));
  return file;
}

TEST(JpegDecoderTest, GivesNothingForDamagedOrHostileFiles) {
  struct BadCase {
    std::string what;
    std::vector<std::uint8_t> file;
  };
  const std::vector<std::uint8_t> good = SmallJpeg();
  // Shows that the untouched file decodes, so each refusal below that starts from it is due to the
  // change made.
  ASSERT_TRUE(DecodeJpeg(good).has_value());
  const std::vector<BadCase> cases = {
      {"empty", {}},
      {"not a JPEG", {'B', 'M', 0, 0, 0, 0}},
      {"only the start marker", {0xFF, 0xD8}},
      {"cut in the headers", Cut(good, 100)},
      {"cut in the pixels", Cut(good, good.size() - 40)},
      {"end marker missing", Cut(good, good.size() - 2)},
      {"zero height", WithFrameSize(good, 16, 0)},
      {"zero width", WithFrameSize(good, 0, 16)},
      {"larger than the limit", WithFrameSize(good, 65535, 65535)},
      {"sides accepted, too many pixels in all", WithFrameSize(good, 16384, 16384)},
      {"huge size, hardly any data", WithFrameSize(good, 16384, 2048)},
  };
  for (const BadCase& c : cases) EXPECT_FALSE(DecodeJpeg(c.file).has_value()) << c.what;
}

// The two files fix the limit only to a range: 380 scans must pass and 570 must not. The pixel
// check makes sure that the accepted file is really decoded, not just let through.
TEST(JpegDecoderTest, LimitsTheNumberOfScans) {
  const std::vector<std::uint8_t> manyScans = test::MakeManyScanJpeg(16, 16, 1);  // 380 scans
  const std::optional<Bitmap> picture = DecodeJpeg(manyScans);
  ASSERT_TRUE(picture.has_value());
  EXPECT_TRUE(Near(picture->Pixel(10, 4), MakeColor(90, 20, 77)));
  EXPECT_FALSE(DecodeJpeg(test::MakeManyScanJpeg(16, 16, 2)).has_value());  // 570 scans
}

}  // namespace
}  // namespace korvane
