#include "skin/bmp_direct_load.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "picture_fixtures.h"
#include "platform/file_io.h"
#include "skin/bmp_pixels.h"
#include "support/temp_dir.h"

namespace korvane {
namespace {

using test::BmpFile;
using test::MakeBmp;
using Bytes = std::vector<std::uint8_t>;

// Rows of the given width and height at 24 bits, each byte different, each row followed by
// `extra` bytes (0xEE), so that a width not a multiple of four pixels stores padding that is not
// zero.
std::vector<Bytes> Rows24(int width, int height, std::size_t extra) {
  std::vector<Bytes> rows;
  for (int y = 0; y < height; ++y) {
    Bytes row;
    for (int i = 0; i < width * 3; ++i) row.push_back(static_cast<std::uint8_t>(y * 31 + i * 7 + 1));
    row.insert(row.end(), extra, 0xEE);
    rows.push_back(row);
  }
  return rows;
}

BmpFile Bmp24(int width, int height, std::size_t extra = 0) {
  BmpFile bmp;
  bmp.width = width;
  bmp.height = height;
  bmp.rows = Rows24(width, height < 0 ? -height : height, extra);
  return bmp;
}

Bytes FirstBytes(Bytes file, std::size_t count) {
  file.resize(count);
  return file;
}

struct DirectCase {
  std::string what;
  Bytes file;
  bool direct;  // whether the direct path takes the file
};

// Each case's file is written into a folder of its own, removed afterwards.
class BmpDirectLoadTest : public ::testing::TestWithParam<DirectCase> {
 protected:
  void SetUp() override {}

  test::TempDir folder_;
};

// The direct path gives exactly the bytes of the general one, padding included, or leaves the file
// to it.
TEST_P(BmpDirectLoadTest, GivesWhatTheGeneralDecoderGives) {
  const DirectCase& c = GetParam();
  const std::filesystem::path path = folder_ / "picture.bmp";
  ASSERT_TRUE(WriteFileAtomically(path, c.file));

  const std::optional<Bitmap> direct = LoadBmp24Direct(path);
  ASSERT_EQ(direct.has_value(), c.direct);
  if (!direct) return;
  const std::optional<BmpPixels> general = BmpPixels::Decode(std::span<const std::uint8_t>(c.file));
  ASSERT_TRUE(general.has_value());
  const std::optional<Bitmap> expected = general->ToBitmap();
  ASSERT_TRUE(expected.has_value());
  EXPECT_EQ(direct->Width(), expected->Width());
  EXPECT_EQ(direct->Height(), expected->Height());
  EXPECT_EQ(Bytes(direct->Bytes().begin(), direct->Bytes().end()),
            Bytes(expected->Bytes().begin(), expected->Bytes().end()));
}

INSTANTIATE_TEST_SUITE_P(
    Variants, BmpDirectLoadTest,
    ::testing::Values(
        DirectCase{"bottom_up_4_wide_no_padding", MakeBmp(Bmp24(4, 3)), true},
        DirectCase{"bottom_up_1_wide", MakeBmp(Bmp24(1, 3, 1)), true},
        DirectCase{"bottom_up_2_wide", MakeBmp(Bmp24(2, 2, 2)), true},
        DirectCase{"bottom_up_3_wide", MakeBmp(Bmp24(3, 5, 3)), true},
        DirectCase{"top_down_1_wide", MakeBmp(Bmp24(1, -3, 1)), true},
        DirectCase{"top_down_5_wide", MakeBmp(Bmp24(5, -4, 1)), true},
        DirectCase{"one_pixel", MakeBmp(Bmp24(1, 1, 1)), true},
        // More rows than one vectored read takes.
        DirectCase{"bottom_up_tall", MakeBmp(Bmp24(3, 2500, 3)), true},
        DirectCase{"top_down_tall", MakeBmp(Bmp24(2, -1500, 2)), true},
        DirectCase{"last_row_padding_missing", MakeBmp(Dropping(Bmp24(1, 3, 1), 1)), true},
        DirectCase{"top_down_last_row_padding_missing", MakeBmp(Dropping(Bmp24(2, -3, 2), 2)), true},
        DirectCase{"core_header", MakeBmp(WithHeader(Bmp24(3, 2, 3), 12)), true},
        DirectCase{"header_108", MakeBmp(WithHeader(Bmp24(2, 2, 2), 108)), true},
        DirectCase{"header_124", MakeBmp(WithHeader(Bmp24(2, -2, 2), 124)), true},
        DirectCase{"pixels_after_a_gap", MakeBmp(WithPixelOffset(Bmp24(2, 2, 2), 56)), true},
        DirectCase{"truncated_pixels", MakeBmp(Dropping(Bmp24(2, 2, 2), 3)), false},
        DirectCase{"pixels_beyond_the_end", MakeBmp(WithPixelOffset(Bmp24(2, 2), 4000)), false},
        DirectCase{"pixels_inside_the_headers", MakeBmp(WithPixelOffset(Bmp24(2, 2), 20)), false},
        DirectCase{"wrong_magic", Bytes{'M', 'B', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 40, 0, 0, 0}, false},
        DirectCase{"empty_file", Bytes{}, false},
        DirectCase{"headers_cut_short", FirstBytes(MakeBmp(Bmp24(2, 2)), 30), false},
        DirectCase{"zero_width", MakeBmp(Bmp24(0, 2)), false}),
    [](const ::testing::TestParamInfo<DirectCase>& param) { return param.param.what; });

// Other depths stay with the general decoder.
TEST_F(BmpDirectLoadTest, LeavesOtherDepthsToTheGeneralDecoder) {
  BmpFile bmp;
  bmp.width = 2;
  bmp.height = 1;
  bmp.bitsPerPixel = 32;
  bmp.rows = {{0, 0, 255, 0, 3, 2, 1, 0xFF}};
  const std::filesystem::path path = folder_ / "deep.bmp";
  ASSERT_TRUE(WriteFileAtomically(path, MakeBmp(bmp)));
  EXPECT_FALSE(LoadBmp24Direct(path).has_value());
}

TEST_F(BmpDirectLoadTest, LeavesWhatIsNoRegularFileToTheGeneralDecoder) {
  EXPECT_FALSE(LoadBmp24Direct(folder_ / "missing.bmp").has_value());
  EXPECT_FALSE(LoadBmp24Direct(folder_.Path()).has_value());
}

}  // namespace
}  // namespace korvane
