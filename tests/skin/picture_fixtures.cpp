/*
 * Builds picture files in memory for the tests: bitmaps byte by byte, JPEGs through libjpeg. A
 * bitmap's info header, colour table and pixels are put together first, because the file header in
 * front of them holds sizes and an offset that depend on them. Both JPEG makers go through one
 * compressing function, and differ in whether they hand it a scan script of their own.
 */
#include "picture_fixtures.h"

#include <cstdio>
#include <cstdlib>

// clang-format off
#include <jpeglib.h>
// clang-format on

namespace korvane::test {
namespace {

// Writes the low byte first and drops bits above the sixteenth, so 0x12345 gives 45 23.
void Put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

// Compressing pictures made by the tests cannot fail; if it does, the test program stops loudly.
[[noreturn]] void StopOnJpegError(j_common_ptr info) {
  (*info->err->output_message)(info);
  std::abort();
}

}  // namespace

std::vector<std::uint8_t> MakeBmp(const BmpFile& bmp) {
  const bool core = bmp.headerSize == 12;
  std::vector<std::uint8_t> info;
  Put32(info, bmp.headerSize);
  if (core) {
    Put16(info, static_cast<std::uint32_t>(bmp.width));
    Put16(info, static_cast<std::uint32_t>(bmp.height));
    Put16(info, 1);
    Put16(info, bmp.bitsPerPixel);
  } else {
    Put32(info, static_cast<std::uint32_t>(bmp.width));
    Put32(info, static_cast<std::uint32_t>(bmp.height));
    Put16(info, 1);
    Put16(info, bmp.bitsPerPixel);
    Put32(info, bmp.compression);
    Put32(info, 0);  // image size: readers must not trust it
    Put32(info, 2835);
    Put32(info, 2835);
    Put32(info, bmp.colorsUsed);
    Put32(info, 0);
    // Larger headers hold the masks inside them, so only those that fit are written: a size of 52
    // takes three, 56 or more takes four, with zero for a mask not given.
    if (bmp.headerSize > 40) {
      for (std::size_t i = 0; i < 4 && 40 + 4 * i < bmp.headerSize; ++i)
        Put32(info, i < bmp.masks.size() ? bmp.masks[i] : 0);
    } else {
      for (const std::uint32_t m : bmp.masks) Put32(info, m);
    }
    while (info.size() < bmp.headerSize + (bmp.headerSize > 40 ? 0 : 4 * bmp.masks.size())) info.push_back(0);
  }
  for (const Rgb c : bmp.colorTable) {
    info.push_back(BlueOf(c));
    info.push_back(GreenOf(c));
    info.push_back(RedOf(c));
    if (!core) info.push_back(0);
  }

  std::vector<std::uint8_t> pixels = bmp.coded;
  const std::size_t count = bmp.rows.size();
  for (std::size_t i = 0; i < count && bmp.coded.empty(); ++i) {
    // With three rows and a positive height, i = 0 takes rows[2]. Padding may count the whole
    // buffer because each row starts at a multiple of four: a row of 6 bytes grows to 8.
    const auto& row = bmp.rows[bmp.height < 0 ? i : count - 1 - i];
    pixels.insert(pixels.end(), row.begin(), row.end());
    while (pixels.size() % 4 != 0) pixels.push_back(0);
  }

  // info already includes masks and colour table; a 40-byte header with neither gives 54.
  const std::uint32_t offset = bmp.pixelOffset.value_or(static_cast<std::uint32_t>(14 + info.size()));
  std::vector<std::uint8_t> out{'B', 'M'};
  // Computed before any bytes are dropped, so a truncated file still declares its full length.
  Put32(out, static_cast<std::uint32_t>(14 + info.size() + pixels.size()));
  Put32(out, 0);
  Put32(out, offset);
  out.insert(out.end(), info.begin(), info.end());
  out.insert(out.end(), pixels.begin(), pixels.end());
  out.resize(out.size() - std::min(bmp.dropLastBytes, out.size()));
  return out;
}

namespace {

std::vector<std::uint8_t> Compress(int width, int height, JpegKind kind, int quality, bool progressive,
                                   const std::vector<jpeg_scan_info>& scans,
                                   const std::function<std::uint32_t(int x, int y)>& pixel) {
  jpeg_compress_struct info{};
  jpeg_error_mgr errors{};
  info.err = jpeg_std_error(&errors);
  errors.error_exit = StopOnJpegError;
  jpeg_create_compress(&info);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  // Given a null buffer, the library allocates one and enlarges it as needed. Destroying the
  // compressor does not free it, hence the copy and the free at the end.
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = static_cast<JDIMENSION>(width);
  info.image_height = static_cast<JDIMENSION>(height);
  const bool inks =
      kind == JpegKind::kCmyk || kind == JpegKind::kCmykWithoutAdobeMarker || kind == JpegKind::kYcck;
  info.input_components = kind == JpegKind::kGrey ? 1 : inks ? 4 : 3;
  info.in_color_space = kind == JpegKind::kGrey ? JCS_GRAYSCALE : inks ? JCS_CMYK : JCS_RGB;
  // The defaults are derived from in_color_space, so this must follow it and come before the
  // settings that depart from them.
  jpeg_set_defaults(&info);
  if (kind == JpegKind::kYcck) jpeg_set_colorspace(&info, JCS_YCCK);
  if (kind == JpegKind::kCmykWithoutAdobeMarker) info.write_Adobe_marker = FALSE;
  jpeg_set_quality(&info, quality, TRUE);
  if (progressive) jpeg_simple_progression(&info);
  if (!scans.empty()) {
    info.scan_info = scans.data();
    info.num_scans = static_cast<int>(scans.size());
  }
  jpeg_start_compress(&info, TRUE);
  std::vector<JSAMPLE> row(static_cast<std::size_t>(width) * static_cast<std::size_t>(info.input_components));
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const std::uint32_t v = pixel(x, y);
      for (int c = 0; c < info.input_components; ++c)
        row[static_cast<std::size_t>(x * info.input_components + c)] = static_cast<JSAMPLE>(v >> (8 * c));
    }
    JSAMPROW rows[] = {row.data()};
    jpeg_write_scanlines(&info, rows, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  std::vector<std::uint8_t> out(buffer, buffer + size);
  std::free(buffer);
  return out;
}

}  // namespace

std::vector<std::uint8_t> MakeJpeg(int width, int height, JpegKind kind, int quality, bool progressive,
                                   const std::function<std::uint32_t(int x, int y)>& pixel) {
  return Compress(width, height, kind, quality, progressive, {}, pixel);
}

std::vector<std::uint8_t> MakeManyScanJpeg(int width, int height, int bits) {
  std::vector<jpeg_scan_info> scans;
  // With bits = 1 this gives two DC scans: Ah 0, Al 1 sends the values without their lowest bit,
  // then Ah 1, Al 0 adds it.
  for (int al = bits; al >= 0; --al) scans.push_back({3, {0, 1, 2, 0}, 0, 0, al == bits ? 0 : al + 1, al});
  // A progressive AC scan may hold only one component, so these cannot be interleaved like the DC
  // scans.
  for (int component = 0; component < 3; ++component)
    for (int k = 1; k < 64; ++k)
      for (int al = bits; al >= 0; --al)
        scans.push_back({1, {component, 0, 0, 0}, k, k, al == bits ? 0 : al + 1, al});
  // The progressive flag stays false because the script itself makes the file progressive.
  return Compress(width, height, JpegKind::kColor, 90, false, scans, [](int x, int y) {
    return MakeColor(static_cast<std::uint8_t>(x * 9), static_cast<std::uint8_t>(y * 5), 77);
  });
}

}  // namespace korvane::test
