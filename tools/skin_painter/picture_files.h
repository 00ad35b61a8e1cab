#pragma once

#include <QImage>
#include <QSize>
#include <filesystem>
#include <vector>

namespace korvane::painter {

// Picture files, written atomically. BMP pictures are 24-bit, as the skin engine reads them.
bool WriteBmp(const std::filesystem::path& path, const QImage& picture);
bool WriteJpeg(const std::filesystem::path& path, const QImage& picture);
bool WritePng(const std::filesystem::path& path, const QImage& picture);

// A picture of logical size `size` at `scale` pixels per logical pixel (1 or 2): painters draw on
// it in logical coordinates, and text, curves and edges get the finer pixels of the scale.
QImage Canvas(QSize size, int scale, QImage::Format format);

// An ICO file with one 32-bit image (with alpha) per picture, each stored as an uncompressed DIB.
bool WriteIco(const std::filesystem::path& path, const std::vector<QImage>& pictures);

}  // namespace korvane::painter
