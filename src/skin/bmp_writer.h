#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "skin/bitmap.h"

namespace korvane {

// The picture as a Windows bitmap file: 24 bits per pixel, uncompressed, rows bottom-up, with a
// 40-byte info header and no colour table.
std::vector<std::uint8_t> EncodeBmp24(const Bitmap& picture);

// Writes EncodeBmp24 of the picture to the file (atomically); false when the write fails.
bool SaveBmp24(const std::filesystem::path& path, const Bitmap& picture);

}  // namespace korvane
