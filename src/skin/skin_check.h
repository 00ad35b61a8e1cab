#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace korvane {

// What checking a skin folder found: problems make the skin set unusable for some window;
// notes name optional buttons and pictures that are absent.
struct TSkinCheckReport {
  std::vector<std::string> problems;
  std::vector<std::string> notes;
  bool Ok() const { return problems.empty(); }
};

// Checks every window's skin file in folder: it exists; its Normal, Over and Down pictures (and
// Disable and Mask when named) load and have the size of Normal; the thumb picture, the battery
// pictures and the mouse pictures load; and every button name the window looks up is defined.
TSkinCheckReport CheckSkinFolder(const std::filesystem::path& folder);

}  // namespace korvane
