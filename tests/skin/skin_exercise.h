#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "skin/skin.h"

namespace korvane::test {

// A picture whose every pixel differs from its neighbours and from the same pixel of the other
// states' pictures, so a pixel taken from the wrong place or picture shows.
Bitmap GradientPicture(int width, int height, int state);

// Writes the skin file "skin.ini" into folder with gradient pictures of width x height for Normal,
// Over, Down and Disable, the thumb picture, and the BUTTONPOS values.
void WriteGradientSkin(const std::filesystem::path& folder, int width, int height, const Bitmap& thumb,
                       const std::vector<std::string>& buttonLines);

// The name of a button that covers a whole skin picture and is never drawn: with it in a skin
// file, every state picture is kept whole, so the skin paints as if no picture were cut to its
// buttons' zones.
inline constexpr std::string_view kWholePictureButton = "kept whole picture";

// Copies the skin file iniFile of folder into target with kWholePictureButton added (width x
// height at 0, 0) and hard-links (or copies) every other file of folder into target.
void WriteWholePictureSkin(const std::filesystem::path& folder, const std::string& iniFile,
                           const std::filesystem::path& target, int width, int height);

// Drives every button of the skin (but kWholePictureButton, which it makes a picture first)
// through the states, kinds and values the engine paints: hover, press, release, disabled,
// checked, spin, level, slider (arc sliders over their whole range), swatch, and own pictures
// standing in from the skin's pictures. Returns a fingerprint of the back buffer after each step.
std::vector<std::uint64_t> ExerciseSkin(TSkin& skin);

}  // namespace korvane::test
