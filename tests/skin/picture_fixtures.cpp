#include "picture_fixtures.h"

#include <cstdio>
#include <cstdlib>

// clang-format off
#include <jpeglib.h>
// clang-format on

namespace korvane::testing {
namespace {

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

std::vector<std::uint8_t> MakeBmp(const BmpFile& spec) {
  const bool core = spec.headerSize == 12;
  std::vector<std::uint8_t> info;
  Put32(info, spec.headerSize);
  if (core) {
    Put16(info, static_cast<std::uint32_t>(spec.width));
    Put16(info, static_cast<std::uint32_t>(spec.height));
    Put16(info, 1);
    Put16(info, spec.bitsPerPixel);
  } else {
    Put32(info, static_cast<std::uint32_t>(spec.width));
    Put32(info, static_cast<std::uint32_t>(spec.height));
    Put16(info, 1);
    Put16(info, spec.bitsPerPixel);
    Put32(info, spec.compression);
    Put32(info, 0);  // image size: readers must not trust it
    Put32(info, 2835);
    Put32(info, 2835);
    Put32(info, spec.colorsUsed);
    Put32(info, 0);
    if (spec.headerSize > 40) {
      for (std::size_t i = 0; i < 4 && 40 + 4 * i < spec.headerSize; ++i)
        Put32(info, i < spec.masks.size() ? spec.masks[i] : 0);
    } else {
      for (const std::uint32_t m : spec.masks) Put32(info, m);
    }
    while (info.size() < spec.headerSize + (spec.headerSize > 40 ? 0 : 4 * spec.masks.size()))
      info.push_back(0);
  }
  for (const TColor c : spec.colorTable) {
    info.push_back(BlueOf(c));
    info.push_back(GreenOf(c));
    info.push_back(RedOf(c));
    if (!core) info.push_back(0);
  }

  std::vector<std::uint8_t> pixels;
  const std::size_t count = spec.rows.size();
  for (std::size_t i = 0; i < count; ++i) {
    const auto& row = spec.rows[spec.height < 0 ? i : count - 1 - i];
    pixels.insert(pixels.end(), row.begin(), row.end());
    while (pixels.size() % 4 != 0) pixels.push_back(0);
  }

  const std::uint32_t offset = spec.pixelOffset.value_or(static_cast<std::uint32_t>(14 + info.size()));
  std::vector<std::uint8_t> out{'B', 'M'};
  Put32(out, static_cast<std::uint32_t>(14 + info.size() + pixels.size()));
  Put32(out, 0);
  Put32(out, offset);
  out.insert(out.end(), info.begin(), info.end());
  out.insert(out.end(), pixels.begin(), pixels.end());
  out.resize(out.size() - std::min(spec.dropLastBytes, out.size()));
  return out;
}

std::vector<std::uint8_t> MakeJpeg(int width, int height, JpegKind kind, int quality, bool progressive,
                                   const std::function<std::uint32_t(int x, int y)>& pixel) {
  jpeg_compress_struct info{};
  jpeg_error_mgr errors{};
  info.err = jpeg_std_error(&errors);
  errors.error_exit = StopOnJpegError;
  jpeg_create_compress(&info);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = static_cast<JDIMENSION>(width);
  info.image_height = static_cast<JDIMENSION>(height);
  info.input_components = kind == JpegKind::kGrey ? 1 : kind == JpegKind::kCmyk ? 4 : 3;
  info.in_color_space = kind == JpegKind::kGrey   ? JCS_GRAYSCALE
                        : kind == JpegKind::kCmyk ? JCS_CMYK
                                                  : JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, quality, TRUE);
  if (progressive) jpeg_simple_progression(&info);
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

}  // namespace korvane::testing
