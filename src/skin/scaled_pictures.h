#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "skin/bitmap.h"

namespace korvane {

// A rectangle of the skin's logical pixels in the pixels of a picture of that scale.
Rect ScaledRect(const Rect& rect, int scale);
std::vector<Rect> ScaledRects(std::span<const Rect> rects, int scale);

// The picture with every pixel repeated scale x scale times.
Bitmap Enlarged(const Bitmap& picture, int scale);

// A picture the skin names, in the set of `scale` (see ScaledPictureName). When the skin has no
// picture of that scale, its 1x picture enlarged: a skin whose 2x set lacks a few pictures still
// shows them at their places, only not sharper.
std::optional<Bitmap> LoadScaledPicture(const std::filesystem::path& folder, std::string_view name,
                                        int scale);

}  // namespace korvane
