#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace korvane {

// What checking a skin folder found: problems make the skin set unusable for some window;
// notes name optional buttons and pictures that are absent.
struct SkinCheckReport {
  std::vector<std::string> problems;
  std::vector<std::string> notes;
  bool Ok() const { return problems.empty(); }
};

// Checks every window's skin file in folder: it exists; its Normal, Over and Down pictures (and
// Disable and Mask when named) load and have the size of Normal; the thumb picture, the battery
// pictures and the mouse pictures load; and every button name the window looks up is defined.
SkinCheckReport CheckSkinFolder(const std::filesystem::path& folder);

// Why the picture a skin file names does not load, in words that follow its quoted name ("is
// missing", "leads outside the skin folder", "is truncated: ..."); empty when it loads. A mask is
// read as a Windows bitmap whatever its name.
std::string SkinPictureProblem(const std::filesystem::path& folder, std::string_view name, bool mask = false);

}  // namespace korvane
