#pragma once

#include <filesystem>
#include <optional>
#include <span>

#include "skin/bitmap.h"
#include "skin/zoned_picture.h"

namespace korvane {

// The common case of the skins' pictures made cheap: a 24-bit uncompressed bitmap file (bottom-up
// or top-down) is read straight into the rows of the Bitmap, after its headers have passed the
// same checks as BmpPixels::Decode, with no buffer for the file and no zero-filling. Nothing when
// the file is not such a bitmap or cannot be read this way (missing, damaged, truncated, too
// large, Not a regular file); the caller then decodes it the general way, which gives the same
// picture for every file this one reads.
std::optional<Bitmap> LoadBmp24Direct(const std::filesystem::path& path);

// The zones of such a file, each piece read from the file (a few rows at a time) only when it is
// first wanted, so neither the whole picture nor the pieces never used are ever in memory. Nothing
// for the files LoadBmp24Direct refuses; a piece whose file no longer reads as it did stays out.
std::optional<ZonedPicture> OpenBmp24Zones(const std::filesystem::path& path, std::span<const Rect> zones);

}  // namespace korvane
