#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>

#include "skin/bitmap.h"
#include "skin/zoned_picture.h"

namespace korvane {

// The picture of a skin file as a 24-bit bitmap. A file name ending in ".jpg" or ".jpeg" (lower
// case, compared exactly) is decoded as JPEG, any other as a Windows bitmap. Nothing for an empty
// path, a missing, unreadable or damaged file, or a picture without pixels.
std::optional<Bitmap> LoadPicture(const std::filesystem::path& path);

// Why LoadPicture(path) gives nothing, in words that follow the picture's name in a message ("is
// missing", "is truncated: it has 70 bytes, its pixels need 86"); empty when the picture loads.
std::string PictureProblem(const std::filesystem::path& path);
// The same for a file read as a Windows bitmap whatever its name (a mask).
std::string BitmapFileProblem(const std::filesystem::path& path);

// The part of a picture inside rect, as a new bitmap of the rectangle's size; what of the
// rectangle lies outside the picture stays black. Nothing when the file does not load or the
// rectangle is empty or larger than any accepted picture.
// Only the zones of the picture LoadPicture gives (see ZonedPicture). Of a 24-bit bitmap file each
// piece is read when it is first wanted (the file must stay as it is); other files are decoded
// whole at once and cut to the zones.
std::optional<ZonedPicture> LoadPictureZones(const std::filesystem::path& path, std::span<const Rect> zones);

std::optional<Bitmap> LoadPictureCropped(const std::filesystem::path& path, const Rect& rect);

}  // namespace korvane
