#include "picture_files.h"

#include <QBuffer>
#include <cstdint>

#include "platform/file_io.h"

namespace korvane::painter {
namespace {

void PutLe(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

bool WriteEncoded(const std::filesystem::path& path, const QImage& picture, const char* format, int quality) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (!picture.save(&buffer, format, quality)) return false;
  return WriteFileAtomically(path,
                             std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

}  // namespace

QImage Canvas(QSize size, int scale, QImage::Format format) {
  QImage picture(size * scale, format);
  picture.setDevicePixelRatio(scale);
  return picture;
}

bool WriteBmp(const std::filesystem::path& path, const QImage& picture) {
  const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
  const auto width = static_cast<std::uint32_t>(rgb.width());
  const auto height = static_cast<std::uint32_t>(rgb.height());
  const std::uint32_t rowBytes = (width * 3 + 3) & ~3u;
  const std::uint32_t pixelBytes = rowBytes * height;
  std::vector<std::uint8_t> out;
  out.reserve(54 + pixelBytes);
  out.push_back('B');
  out.push_back('M');
  PutLe(out, 54 + pixelBytes, 4);
  PutLe(out, 0, 4);
  PutLe(out, 54, 4);
  PutLe(out, 40, 4);  // BITMAPINFOHEADER
  PutLe(out, width, 4);
  PutLe(out, height, 4);  // positive: rows bottom-up
  PutLe(out, 1, 2);
  PutLe(out, 24, 2);
  PutLe(out, 0, 4);  // no compression
  PutLe(out, pixelBytes, 4);
  PutLe(out, 2835, 4);  // 72 dpi
  PutLe(out, 2835, 4);
  PutLe(out, 0, 4);
  PutLe(out, 0, 4);
  for (int y = rgb.height() - 1; y >= 0; --y) {
    const uchar* row = rgb.constScanLine(y);
    for (std::uint32_t x = 0; x < width; ++x) {
      out.push_back(row[3 * x + 2]);  // B, G, R
      out.push_back(row[3 * x + 1]);
      out.push_back(row[3 * x]);
    }
    for (std::uint32_t pad = width * 3; pad < rowBytes; ++pad) out.push_back(0);
  }
  return WriteFileAtomically(path, out);
}

bool WriteJpeg(const std::filesystem::path& path, const QImage& picture) {
  return WriteEncoded(path, picture.convertToFormat(QImage::Format_RGB32), "JPG", 95);
}

bool WritePng(const std::filesystem::path& path, const QImage& picture) {
  return WriteEncoded(path, picture, "PNG", -1);
}

bool WriteIco(const std::filesystem::path& path, const std::vector<QImage>& pictures) {
  std::vector<std::uint8_t> out;
  PutLe(out, 0, 2);
  PutLe(out, 1, 2);  // icon
  PutLe(out, static_cast<std::uint32_t>(pictures.size()), 2);
  std::vector<std::vector<std::uint8_t>> images;
  for (const QImage& source : pictures) {
    const QImage argb = source.convertToFormat(QImage::Format_ARGB32);
    const auto side = static_cast<std::uint32_t>(argb.width());
    const std::uint32_t maskRow = ((side + 31) / 32) * 4;
    std::vector<std::uint8_t> dib;
    PutLe(dib, 40, 4);
    PutLe(dib, side, 4);
    PutLe(dib, side * 2, 4);  // colour rows plus mask rows
    PutLe(dib, 1, 2);
    PutLe(dib, 32, 2);
    PutLe(dib, 0, 4);
    PutLe(dib, side * side * 4 + maskRow * side, 4);
    for (int i = 0; i < 4; ++i) PutLe(dib, 0, 4);
    for (int y = argb.height() - 1; y >= 0; --y) {
      const auto* row = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
      for (std::uint32_t x = 0; x < side; ++x) PutLe(dib, row[x], 4);  // B, G, R, A in memory order
    }
    dib.insert(dib.end(), static_cast<std::size_t>(maskRow) * side, 0);  // alpha decides; mask all opaque
    images.push_back(std::move(dib));
  }
  std::uint32_t offset = 6 + 16 * static_cast<std::uint32_t>(pictures.size());
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    const auto side = static_cast<std::uint32_t>(pictures[i].width());
    out.push_back(static_cast<std::uint8_t>(side >= 256 ? 0 : side));
    out.push_back(static_cast<std::uint8_t>(side >= 256 ? 0 : side));
    out.push_back(0);
    out.push_back(0);
    PutLe(out, 1, 2);
    PutLe(out, 32, 2);
    PutLe(out, static_cast<std::uint32_t>(images[i].size()), 4);
    PutLe(out, offset, 4);
    offset += static_cast<std::uint32_t>(images[i].size());
  }
  for (const auto& image : images) out.insert(out.end(), image.begin(), image.end());
  return WriteFileAtomically(path, out);
}

}  // namespace korvane::painter
