#include "skin/jpeg_decoder.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

// jpeglib.h needs the definitions of <cstdio> (FILE, size_t) before it.
// clang-format off
#include <jpeglib.h>
// clang-format on

namespace korvane {
namespace {

// A progressive file may hold any number of scans, each of which costs a pass over the whole
// picture; real pictures have a dozen or so.
constexpr int kMaxScans = 500;

// Memory taken for the decoded rows before the file has shown that it holds more of them.
constexpr std::size_t kFirstRowsBytes = std::size_t{8} << 20;

// The library reports errors through this manager. It never prints and never ends the program:
// an error, and any warning about corrupt data, jumps back to the decoding function.
struct ErrorManager {
  jpeg_error_mgr base;
  std::jmp_buf jump;
};

[[noreturn]] void FailDecoding(j_common_ptr info) {
  std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->jump, 1);
}

void OnMessage(j_common_ptr info, int level) {
  if (level < 0) FailDecoding(info);  // a warning: the data is corrupt or truncated
}

void DiscardMessage(j_common_ptr) {}

void CheckScanCount(j_common_ptr info) {
  if (reinterpret_cast<j_decompress_ptr>(info)->input_scan_number > kMaxScans) FailDecoding(info);
}

// CMYK as the library hands it out: Adobe's files store the inks inverted (255 = no ink).
void CmykRowToBgr(const JSAMPLE* cmyk, std::uint8_t* bgr, JDIMENSION width, bool inverted) {
  for (JDIMENSION x = 0; x < width; ++x, cmyk += 4, bgr += 3) {
    const unsigned k = inverted ? cmyk[3] : 255u - cmyk[3];
    for (int i = 0; i < 3; ++i) {
      const unsigned ink = inverted ? cmyk[i] : 255u - cmyk[i];
      bgr[2 - i] = static_cast<std::uint8_t>((ink * k + 127) / 255);  // C, M, Y give R, G, B
    }
  }
}

// The decoding proper. The jump target is set here, and every object with a destructor lives in
// the caller, so a jump out of the library skips no destructor.
bool DecodeInto(jpeg_decompress_struct& info, ErrorManager& errors, std::span<const std::uint8_t> file,
                ByteBuffer& rows, std::vector<JSAMPLE>& cmykRow, std::optional<Bitmap>& picture) {
  if (setjmp(errors.jump) != 0) return false;

  jpeg_mem_src(&info, file.data(), static_cast<unsigned long>(file.size()));
  if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK) return false;
  if (!IsAcceptedBitmapSize(info.image_width, info.image_height)) return false;

  bool cmyk = false;
  switch (info.jpeg_color_space) {
    case JCS_GRAYSCALE:
    case JCS_YCbCr:
    case JCS_RGB:
      info.out_color_space = JCS_EXT_BGR;  // straight into the bitmap's rows
      break;
    case JCS_CMYK:
    case JCS_YCCK:
      info.out_color_space = JCS_CMYK;
      cmyk = true;
      break;
    default:
      return false;
  }
  info.dct_method = JDCT_ISLOW;
  info.do_fancy_upsampling = TRUE;
  info.do_block_smoothing = TRUE;
  info.quantize_colors = FALSE;
  info.scale_num = 1;
  info.scale_denom = 1;

  if (!jpeg_start_decompress(&info)) return false;
  const int components = cmyk ? 4 : 3;
  if (info.output_width != info.image_width || info.output_height != info.image_height ||
      info.output_components != components)
    return false;
  const auto width = static_cast<int>(info.output_width);
  const auto height = static_cast<int>(info.output_height);
  if (cmyk) cmykRow.resize(static_cast<std::size_t>(width) * 4);

  // The rows grow as they are decoded, in steps of at least kFirstRowsBytes and then doubling,
  // so that a small file claiming a large picture fails on its missing data before the memory
  // for the whole picture is taken, while a picture of window size needs one allocation.
  const std::size_t stride = Bitmap::StrideFor(width);
  const std::size_t allRows = stride * static_cast<std::size_t>(height);
  const std::size_t padding = stride - static_cast<std::size_t>(width) * 3;
  while (info.output_scanline < info.output_height) {
    const std::size_t line = info.output_scanline;
    const std::size_t needed = (line + 1) * stride;
    if (rows.size() < needed)
      rows.resize(std::min(allRows, std::max({needed, kFirstRowsBytes, rows.size() * 2})));
    JSAMPROW row = cmyk ? cmykRow.data() : rows.data() + line * stride;
    if (jpeg_read_scanlines(&info, &row, 1) != 1) return false;
    if (cmyk)
      CmykRowToBgr(cmykRow.data(), rows.data() + line * stride, info.output_width,
                   info.saw_Adobe_marker != 0);
    // The rows grow without being zero-filled: the padding is written here.
    if (padding != 0) std::memset(rows.data() + line * stride + stride - padding, 0, padding);
  }
  if (!jpeg_finish_decompress(&info)) return false;
  picture = Bitmap::FromRows(width, height, std::move(rows));
  return picture.has_value();
}

}  // namespace

std::optional<Bitmap> DecodeJpeg(std::span<const std::uint8_t> file) {
  if (file.empty()) return std::nullopt;
  jpeg_decompress_struct info{};
  ErrorManager errors{};
  jpeg_progress_mgr progress{};
  ByteBuffer rows;
  std::vector<JSAMPLE> cmykRow;
  std::optional<Bitmap> picture;

  info.err = jpeg_std_error(&errors.base);
  errors.base.error_exit = FailDecoding;
  errors.base.emit_message = OnMessage;
  errors.base.output_message = DiscardMessage;
  progress.progress_monitor = CheckScanCount;

  // Creating the decompressor can fail too (out of memory); it reports through the manager.
  if (setjmp(errors.jump) != 0) {
    jpeg_destroy_decompress(&info);
    return std::nullopt;
  }
  jpeg_create_decompress(&info);
  info.progress = &progress;

  const bool decoded = DecodeInto(info, errors, file, rows, cmykRow, picture);
  jpeg_destroy_decompress(&info);
  if (!decoded) return std::nullopt;
  return picture;
}

}  // namespace korvane
