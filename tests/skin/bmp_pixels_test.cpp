/*
 * Checks the BMP decoder and writer on small files built in memory. A case describes its file as a
 * BmpFile, shaped by helpers for table, masks and run-length coding, and MakeBmp turns that into
 * the bytes given to BmpPixels::Decode. Good files are compared as whole pictures through
 * ToBitmap, damaged ones must give no value, and a further group reads single pixels in the file's
 * own depth. The writer is checked once byte for byte and once by decoding what it wrote.
 */
#include "skin/bmp_pixels.h"

#include <gtest/gtest.h>

#include <cctype>
#include <climits>
#include <string>
#include <vector>

#include "picture_fixtures.h"
#include "skin/bmp_writer.h"

namespace korvane {
namespace {

using test::BmpFile;
using test::MakeBmp;
using Rows = std::vector<std::vector<std::uint8_t>>;
using Colors = std::vector<std::vector<Rgb>>;

constexpr Rgb kRed = MakeColor(255, 0, 0);
constexpr Rgb kGreen = MakeColor(0, 255, 0);
constexpr Rgb kBlue = MakeColor(0, 0, 255);
constexpr Rgb kWhite = 0xFFFFFF;
constexpr Rgb kBlack = 0;

constexpr std::uint32_t kBitfields = 3;

// A full 8-bit table: the given colours, black up to entry 254, white at 255. The white is set
// after the resize, because entry 255 exists only then.
std::vector<Rgb> Table256(std::vector<Rgb> first) {
  first.resize(256, kBlack);
  first[255] = kWhite;
  return first;
}

Colors ColorsOf(const Bitmap& b) {
  Colors rows(static_cast<std::size_t>(b.Height()));
  for (int y = 0; y < b.Height(); ++y)
    for (int x = 0; x < b.Width(); ++x) rows[static_cast<std::size_t>(y)].push_back(b.Pixel(x, y));
  return rows;
}

// One file that must decode. `what` also becomes the test's name, so it must stay unique in its
// list even with its punctuation turned to underscores.
struct DecodeCase {
  std::string what;
  BmpFile file;
  int bitsPerPixel;
  Colors expected;  // top row first
};

class BmpDecodeTest : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(BmpDecodeTest, GivesTheColoursTopRowFirst) {
  const DecodeCase& c = GetParam();
  const std::optional<BmpPixels> bmp = BmpPixels::Decode(MakeBmp(c.file));
  ASSERT_TRUE(bmp.has_value());
  EXPECT_EQ(bmp->BitsPerPixel(), c.bitsPerPixel);
  // The sizes are asserted first, so a wrong one stops the test before the colours are compared.
  // The width comes from expected[0], so each case needs at least one row.
  ASSERT_EQ(bmp->Height(), static_cast<int>(c.expected.size()));
  ASSERT_EQ(bmp->Width(), static_cast<int>(c.expected[0].size()));
  const std::optional<Bitmap> bitmap = bmp->ToBitmap();
  ASSERT_TRUE(bitmap.has_value());
  EXPECT_EQ(ColorsOf(*bitmap), c.expected);
}

// Rows are listed as seen, top row first, whatever the sign of height: the full-table and top-down
// cases at 8 bits pass the same rows with heights 2 and -2 and expect the same colours. Row
// padding is not listed here.
BmpFile Bmp(std::int32_t width, std::int32_t height, std::uint16_t bits, Rows rows) {
  BmpFile f;
  f.width = width;
  f.height = height;
  f.bitsPerPixel = bits;
  f.rows = std::move(rows);
  return f;
}

// A colorsUsed of 0 means in the BMP format that the table has every entry the depth allows, so
// callers that leave it out pass 2 colours at 1 bit or 256 at 8 bits. A shorter table needs its
// count.
BmpFile WithTable(BmpFile f, std::vector<Rgb> table, std::uint32_t colorsUsed = 0) {
  f.colorTable = std::move(table);
  f.colorsUsed = colorsUsed;
  return f;
}

// The masks count only together with the bitfields compression, so both are set here. With a
// 40-byte header the format puts them after the header; a 108-byte header holds them as its own
// fields.
BmpFile WithMasks(BmpFile f, std::vector<std::uint32_t> masks, std::uint32_t headerSize = 40) {
  f.compression = kBitfields;
  f.masks = std::move(masks);
  f.headerSize = headerSize;
  return f;
}

constexpr std::uint32_t kRle8 = 1;
constexpr std::uint32_t kRle4 = 2;

// A run-length coded picture with the colours black, red, green, blue, white at indices 0..4.
BmpFile Rle(std::int32_t width, std::int32_t height, std::uint16_t bits, std::vector<std::uint8_t> coded) {
  BmpFile f = WithTable(Bmp(width, height, bits, {}), {kBlack, kRed, kGreen, kBlue, kWhite}, 5);
  f.compression = bits == 8 ? kRle8 : kRle4;
  // In the delta case {0, 2, 1, 1, 1, 4, 0, 1} on a 3 x 2 picture, 0 2 moves one pixel right and
  // one row up, 1 4 sets one pixel to index 4, and 0 1 ends the picture. White lands in the middle
  // of the top row, and what was passed over stays black.
  f.coded = std::move(coded);
  return f;
}

// Coded rows run from the bottom up; the expected colours are given top row first.
INSTANTIATE_TEST_SUITE_P(
    RunLength, BmpDecodeTest,
    ::testing::Values(DecodeCase{"RLE8 runs and ends of line",
                                 Rle(3, 2, 8, {3, 1, 0, 0, 2, 2, 1, 3, 0, 1}),
                                 8,
                                 {{kGreen, kGreen, kBlue}, {kRed, kRed, kRed}}},
                      DecodeCase{"RLE8 literal group padded to an even count",
                                 Rle(3, 2, 8, {0, 3, 1, 2, 3, 0, 0, 0, 1, 4, 0, 1}),
                                 8,
                                 {{kWhite, kBlack, kBlack}, {kRed, kGreen, kBlue}}},
                      DecodeCase{"RLE8 delta skips pixels, which keep index 0",
                                 Rle(3, 2, 8, {0, 2, 1, 1, 1, 4, 0, 1}),
                                 8,
                                 {{kBlack, kWhite, kBlack}, {kBlack, kBlack, kBlack}}},
                      DecodeCase{"RLE8 run past the end of its row is cut there",
                                 Rle(2, 2, 8, {5, 1, 0, 0, 1, 2, 0, 1}),
                                 8,
                                 {{kGreen, kBlack}, {kRed, kRed}}},
                      DecodeCase{"RLE8 literal group past the end of its row is cut there",
                                 Rle(2, 1, 8, {0, 4, 1, 2, 3, 4, 0, 1}),
                                 8,
                                 {{kRed, kGreen}}},
                      DecodeCase{"RLE8 delta out of the picture ends it",
                                 Rle(2, 2, 8, {1, 1, 0, 2, 0, 5, 1, 2}),
                                 8,
                                 {{kBlack, kBlack}, {kRed, kBlack}}},
                      DecodeCase{"RLE8 without an end marker", Rle(2, 1, 8, {2, 3}), 8, {{kBlue, kBlue}}},
                      DecodeCase{"RLE8 literal group at the end without its padding byte",
                                 Rle(3, 1, 8, {0, 3, 1, 2, 3}),
                                 8,
                                 {{kRed, kGreen, kBlue}}},
                      DecodeCase{"RLE8 with a truncated literal group",
                                 Rle(2, 1, 8, {1, 2, 0, 4, 1}),
                                 8,
                                 {{kGreen, kBlack}}},
                      DecodeCase{"RLE4 runs alternate the two indices of their byte",
                                 Rle(5, 1, 4, {5, 0x12, 0, 1}),
                                 4,
                                 {{kRed, kGreen, kRed, kGreen, kRed}}},
                      DecodeCase{"RLE4 literal groups padded to an even count of bytes",
                                 Rle(3, 2, 4, {0, 3, 0x12, 0x30, 0, 0, 0, 5, 0x43, 0x21, 0x40, 0, 0, 1}),
                                 4,
                                 {{kWhite, kBlue, kGreen}, {kRed, kGreen, kBlue}}}),
    [](const auto& param) {
      std::string name;
      // GoogleTest names may hold only letters, digits and underscores, so "RLE8 without an end
      // marker" becomes RLE8_without_an_end_marker. The cast is needed because isalnum is
      // undefined for a negative char.
      for (const char ch : param.param.what) name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
      return name;
    });

// Indices are read from the top bits of a byte down: 0b0100'0000 at 1 bit gives 0 and 1, and 0x01
// 0x20 at 4 bits gives 0, 1, 2. Wider pixels are stored low byte first, so 0x00 0x7C is 0x7C00,
// full red at 5-5-5. Narrow channels are scaled and rounded: 0x8410 at 5-6-5 holds 16, 32, 16, and
// 16*255/31 gives 132, 32*255/63 gives 130.
INSTANTIATE_TEST_SUITE_P(
    Depths, BmpDecodeTest,
    ::testing::Values(
        DecodeCase{"1 bit",
                   WithTable(Bmp(2, 2, 1, {{0b0100'0000}, {0b1000'0000}}), {kRed, kWhite}),
                   1,
                   {{kRed, kWhite}, {kWhite, kRed}}},
        DecodeCase{"4 bits, three colours used",
                   WithTable(Bmp(3, 2, 4, {{0x01, 0x20}, {0x22, 0x10}}), {kRed, kGreen, kBlue}, 3),
                   4,
                   {{kRed, kGreen, kBlue}, {kBlue, kBlue, kGreen}}},
        DecodeCase{"8 bits, full table",
                   WithTable(Bmp(2, 2, 8, {{2, 0}, {1, 255}}), Table256({kRed, kGreen, kBlue})),
                   8,
                   {{kBlue, kRed}, {kGreen, kWhite}}},
        DecodeCase{"8 bits, top-down",
                   WithTable(Bmp(2, -2, 8, {{2, 0}, {1, 255}}), Table256({kRed, kGreen, kBlue})),
                   8,
                   {{kBlue, kRed}, {kGreen, kWhite}}},
        DecodeCase{"8 bits, index beyond a short table is black",
                   WithTable(Bmp(2, 1, 8, {{1, 7}}), {kRed, kGreen}, 2),
                   8,
                   {{kGreen, kBlack}}},
        DecodeCase{"16 bits 5-5-5",
                   Bmp(2, 2, 16, {{0x00, 0x7C, 0xE0, 0x03}, {0x1F, 0x00, 0xFF, 0x7F}}),
                   16,
                   {{kRed, kGreen}, {kBlue, kWhite}}},
        DecodeCase{"16 bits 5-6-5 bitfields, mid grey scaled",
                   WithMasks(Bmp(2, 2, 16, {{0x00, 0xF8, 0xE0, 0x07}, {0x1F, 0x00, 0x10, 0x84}}),
                             {0xF800, 0x07E0, 0x001F}),
                   16,
                   {{kRed, kGreen}, {kBlue, MakeColor(132, 130, 132)}}},
        DecodeCase{"16 bits 5-6-5 in a version 4 header",
                   WithMasks(Bmp(1, 1, 16, {{0xE0, 0x07}}), {0xF800, 0x07E0, 0x001F}, 108),
                   16,
                   {{kGreen}}},
        DecodeCase{"24 bits",
                   Bmp(2, 2, 24, {{0, 0, 255, 0, 255, 0}, {255, 0, 0, 1, 2, 3}}),
                   24,
                   {{kRed, kGreen}, {kBlue, MakeColor(3, 2, 1)}}},
        DecodeCase{"24 bits, top-down, one pixel wide (padded rows)",
                   Bmp(1, -2, 24, {{1, 2, 3}, {4, 5, 6}}),
                   24,
                   {{MakeColor(3, 2, 1)}, {MakeColor(6, 5, 4)}}},
        DecodeCase{"24 bits, last row's padding missing",
                   Dropping(Bmp(1, -2, 24, {{1, 2, 3}, {4, 5, 6}}), 1),
                   24,
                   {{MakeColor(3, 2, 1)}, {MakeColor(6, 5, 4)}}},
        DecodeCase{"32 bits, fourth byte ignored",
                   Bmp(2, 1, 32, {{0, 0, 255, 0, 3, 2, 1, 0xFF}}),
                   32,
                   {{kRed, MakeColor(1, 2, 3)}}},
        DecodeCase{"32 bits bitfields, red in the low byte",
                   WithMasks(Bmp(2, 1, 32, {{255, 0, 0, 0, 1, 2, 3, 0}}), {0xFF, 0xFF00, 0xFF0000}),
                   32,
                   {{kRed, MakeColor(1, 2, 3)}}},
        DecodeCase{"32 bits bitfields, 10-bit channels",
                   WithMasks(Bmp(1, 1, 32, {{0xFF, 0xFF, 0xFF, 0x3F}}), {0x3FF00000, 0x000FFC00, 0x000003FF}),
                   32,
                   {{kWhite}}},
        DecodeCase{"core header, 8 bits with 3-byte colours",
                   WithTable(WithHeader(Bmp(2, 1, 8, {{1, 0}}), 12), Table256({kRed, kGreen})),
                   8,
                   {{kGreen, kRed}}},
        DecodeCase{"core header, 24 bits", WithHeader(Bmp(1, 1, 24, {{255, 0, 0}}), 12), 24, {{kBlue}}}),
    [](const auto& param) {
      std::string name;
      for (const char ch : param.param.what) name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
      return name;
    });

struct BadCase {
  std::string what;
  std::vector<std::uint8_t> file;
};

// Overwrites in place and keeps the length, so `at` plus the new bytes must fit inside the file.
// The magic stands at 0, the header size at 14, right after the file header.
std::vector<std::uint8_t> Patched(std::vector<std::uint8_t> file, std::size_t at,
                                  std::vector<std::uint8_t> bytes) {
  std::copy(bytes.begin(), bytes.end(), file.begin() + static_cast<std::ptrdiff_t>(at));
  return file;
}

// The pixel data is the same three bytes whatever size is claimed, so a large size makes a small
// file: 16384 x 1 at 24 bits would need 49152 bytes.
BmpFile Sized(std::int32_t width, std::int32_t height) {
  return Bmp(width, height, 24, {{1, 2, 3}});
}

BmpFile Compressed(BmpFile f, std::uint32_t compression) {
  f.compression = compression;
  return f;
}

TEST(BmpDecodeTest, RefusesDamagedLyingAndUnsupportedFiles) {
  // The "24 bits" case above decodes this same picture, so a refusal below comes from the change
  // made to it. The file has 14 + 40 + 16 = 70 bytes, each 6-byte row being padded to 8; dropping
  // 5 takes 2 bytes of padding and 3 of pixels. An offset of 0xFFFFFFF0 plus the 16 pixel bytes is
  // 2^32, which wraps to 0 in 32-bit arithmetic.
  const BmpFile good24 = Bmp(2, 2, 24, {{0, 0, 255, 0, 255, 0}, {255, 0, 0, 1, 2, 3}});
  // Its table of 256 four-byte entries begins at byte 54 and ends at 1078, so pixels said to begin
  // at 154 would lie inside it.
  const BmpFile good8 = WithTable(Bmp(2, 2, 8, {{2, 0}, {1, 255}}), Table256({kRed}));
  // The broken masks depart from these: 0xF800 and 0xFC00 share bits, 0xF400 lacks bit 11 between
  // set bits, and 0x1F800 reaches bit 16 of a 16-bit pixel.
  const BmpFile good16 = WithMasks(Bmp(1, 1, 16, {{0xE0, 0x07}}), {0xF800, 0x07E0, 0x001F});
  // The size cases pass different limits: 16385 is too much for one side, 16384 x 16384 has
  // smaller sides but 268435456 pixels in all, and INT_MIN has no positive counterpart in 32 bits,
  // so it cannot simply be negated like other top-down heights.
  const std::vector<BadCase> cases = {
      {"empty", {}},
      {"only the magic", {'B', 'M'}},
      {"wrong magic", Patched(MakeBmp(good24), 0, {'M', 'B'})},
      {"unknown header size", Patched(MakeBmp(good24), 14, {64, 0, 0, 0})},
      {"header larger than the file", Patched(MakeBmp(good24), 14, {124, 0, 0, 0})},
      {"zero width", MakeBmp(Sized(0, 1))},
      {"zero height", MakeBmp(Sized(1, 0))},
      {"negative width", MakeBmp(Sized(-1, 1))},
      {"width beyond the limit", MakeBmp(Sized(16385, 1))},
      {"most negative height", MakeBmp(Sized(1, INT_MIN))},
      {"too many pixels in all", MakeBmp(Sized(16384, 16384))},
      {"huge width in a small file", MakeBmp(Sized(16384, 1))},
      {"pixels cut short", MakeBmp(Dropping(good24, 5))},
      {"pixel offset beyond the file", MakeBmp(WithPixelOffset(good24, 0xFFFFFFF0))},
      {"pixel offset inside the headers", MakeBmp(WithPixelOffset(good24, 20))},
      {"2 bits per pixel", MakeBmp(Bmp(2, 2, 2, {{0}, {0}}))},
      {"64 bits per pixel", MakeBmp(Bmp(1, 1, 64, {{0, 0, 0, 0, 0, 0, 0, 0}}))},
      {"run-length coding stored top-down", MakeBmp(Rle(2, -1, 8, {2, 1, 0, 1}))},
      {"RLE8 on 4 bits", MakeBmp(Compressed(Rle(2, 1, 4, {2, 1, 0, 1}), kRle8))},
      {"RLE4 on 8 bits", MakeBmp(Compressed(Rle(2, 1, 8, {2, 1, 0, 1}), kRle4))},
      {"run-length coding on 24 bits", MakeBmp(Compressed(good24, kRle8))},
      {"coded pixels said to begin beyond the file", MakeBmp(WithPixelOffset(Rle(2, 1, 8, {2, 1}), 200))},
      {"embedded PNG", MakeBmp(Compressed(good24, 5))},
      {"bitfields on 24 bits", MakeBmp(WithMasks(good24, {0xFF0000, 0xFF00, 0xFF}))},
      {"more colours than the depth allows", MakeBmp(WithTable(Bmp(1, 1, 4, {{0}}), {kRed}, 17))},
      {"colour table beyond the file", MakeBmp(Dropping(WithTable(Bmp(1, 1, 8, {}), {}, 200), 0))},
      {"colour table overlapping the pixels", MakeBmp(WithPixelOffset(good8, 14 + 40 + 100))},
      {"overlapping masks", MakeBmp(WithMasks(good16, {0xF800, 0xFC00, 0x001F}))},
      {"mask with a gap", MakeBmp(WithMasks(good16, {0xF000 | 0x0400, 0x03E0, 0x001F}))},
      {"all masks empty", MakeBmp(WithMasks(good16, {0, 0, 0}))},
      {"mask wider than the pixel", MakeBmp(WithMasks(good16, {0x1F800, 0x07E0, 0x001F}))},
      {"masks missing", MakeBmp(Dropping(WithMasks(Bmp(1, 1, 16, {}), {0xF800, 0x07E0}), 0))},
  };
  for (const BadCase& c : cases) EXPECT_FALSE(BmpPixels::Decode(c.file).has_value()) << c.what;
}

// The pixels in the file's own depth, as the window shape reads them from a mask.
TEST(BmpRawPixelsTest, ComparesColoursInTheFilesOwnForm) {
  struct Case {
    std::string what;
    BmpFile file;
    std::uint32_t raw;  // pixel (0, 0)
    Rgb color;
    bool matches;
  };
  // The colour asked for is brought into the file's form before comparing. At 5-6-5, (0xF8, 0xFC,
  // 0xF8) keeps only ones and equals 0xFFFF just as white does, while 0xFFFE lacks the lowest blue
  // bit. At 32 bits white is 0x00FFFFFF, so a fourth byte of 0xFF prevents a match, although
  // decoding to colours ignores that byte. Indexed pixels are compared by their table entry.
  const std::vector<Case> cases = {
      {"8 bits compare the table entry", WithTable(Bmp(1, 1, 8, {{3}}), {kRed, kRed, kRed, kWhite}, 4), 3,
       kWhite, true},
      {"8 bits, another entry", WithTable(Bmp(1, 1, 8, {{2}}), {kRed, kRed, kRed, kWhite}, 4), 2, kWhite,
       false},
      {"16 bits 5-6-5 white", WithMasks(Bmp(1, 1, 16, {{0xFF, 0xFF}}), {0xF800, 0x07E0, 0x001F}), 0xFFFF,
       kWhite, true},
      {"16 bits 5-6-5 keeps the top bits only",
       WithMasks(Bmp(1, 1, 16, {{0xFF, 0xFF}}), {0xF800, 0x07E0, 0x001F}), 0xFFFF,
       MakeColor(0xF8, 0xFC, 0xF8), true},
      {"16 bits 5-6-5 near white", WithMasks(Bmp(1, 1, 16, {{0xFE, 0xFF}}), {0xF800, 0x07E0, 0x001F}), 0xFFFE,
       kWhite, false},
      {"16 bits 5-5-5 white", Bmp(1, 1, 16, {{0xFF, 0x7F}}), 0x7FFF, kWhite, true},
      {"24 bits", Bmp(1, 1, 24, {{0x30, 0x20, 0x10}}), 0x102030, MakeColor(0x10, 0x20, 0x30), true},
      {"32 bits white", Bmp(1, 1, 32, {{0xFF, 0xFF, 0xFF, 0x00}}), 0x00FFFFFF, kWhite, true},
      {"32 bits compare the whole word", Bmp(1, 1, 32, {{0xFF, 0xFF, 0xFF, 0xFF}}), 0xFFFFFFFF, kWhite,
       false},
  };
  for (const Case& c : cases) {
    const std::optional<BmpPixels> bmp = BmpPixels::Decode(MakeBmp(c.file));
    ASSERT_TRUE(bmp.has_value()) << c.what;
    EXPECT_EQ(bmp->RawPixel(0, 0), c.raw) << c.what;
    EXPECT_EQ(bmp->HasColor(0, 0, c.color), c.matches) << c.what;
  }
}

// Nine pixels at 1 bit need a second byte, so x = 8 reads the top bit of 0b1000'0000 and checks
// the step from one byte to the next.
TEST(BmpRawPixelsTest, GivesIndexedPixelsAndTheTable) {
  const std::optional<BmpPixels> bmp = BmpPixels::Decode(
      MakeBmp(WithTable(Bmp(9, -2, 1, {{0b1010'0000, 0b1000'0000}, {0, 0}}), {kBlack, kRed})));
  ASSERT_TRUE(bmp.has_value());
  EXPECT_EQ(bmp->ColorTable().size(), 2u);
  const std::vector<std::uint32_t> expected = {1, 0, 1, 0, 0, 0, 0, 0, 1};
  for (int x = 0; x < 9; ++x) EXPECT_EQ(bmp->RawPixel(x, 0), expected[static_cast<std::size_t>(x)]) << x;
  EXPECT_EQ(bmp->Color(8, 0), kRed);
  EXPECT_EQ(bmp->Color(8, 1), kBlack);
}

// Two rows of one pixel are enough to fix the row order, the blue-green-red byte order and the
// padding: 3 bytes padded to 4, twice, give 8 bytes of pixels and 54 + 8 = 62 in all.
TEST(BmpWriterTest, WritesABottomUp24BitFile) {
  Bitmap picture = *Bitmap::Create(1, 2);
  picture.SetPixel(0, 0, MakeColor(0x11, 0x22, 0x33));
  picture.SetPixel(0, 1, MakeColor(0x44, 0x55, 0x66));
  const std::vector<std::uint8_t> expected = {
      'B', 'M', 62, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0,  // file header: size 62, pixels at 54
      40, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0,             // info header: 1 x 2, bottom-up
      1, 0, 24, 0, 0, 0, 0, 0, 8, 0, 0, 0,             // 1 plane, 24 bits, uncompressed, 8 bytes of
                                                       // pixels
      0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  // resolution, colours
      0x66, 0x55, 0x44, 0, 0x33, 0x22, 0x11, 0,        // bottom row first, each padded to 4 bytes
  };
  EXPECT_EQ(EncodeBmp24(picture), expected);
}

// A width of 5 gives rows of 15 bytes plus 1 of padding, so writer and decoder must agree on the
// row length. Red changes by column and blue by row, so swapped rows or columns would show.
TEST(BmpWriterTest, WhatIsWrittenDecodesToTheSamePicture) {
  Bitmap picture = *Bitmap::Create(5, 3);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x)
      picture.SetPixel(x, y,
                       MakeColor(static_cast<std::uint8_t>(x * 40), 7, static_cast<std::uint8_t>(y * 90)));
  const std::optional<BmpPixels> bmp = BmpPixels::Decode(EncodeBmp24(picture));
  ASSERT_TRUE(bmp.has_value());
  EXPECT_EQ(ColorsOf(*bmp->ToBitmap()), ColorsOf(picture));
}

}  // namespace
}  // namespace korvane
