#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace korvane {

// The file a skin names, inside folder. Skin files are data anyone can edit and were written with
// backslashes as separators: those become the platform's separators, and a name that is absolute
// or climbs out of the folder ("..") names no file.
std::optional<std::filesystem::path> FileInFolder(const std::filesystem::path& folder, std::string_view name);

}  // namespace korvane
