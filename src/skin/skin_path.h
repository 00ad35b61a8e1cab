#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace korvane {

// The file a skin names, or why it names none.
struct SkinFileLookup {
  std::optional<std::filesystem::path> path;
  std::string problem;  // without a path: what is wrong with the name, for a message
};

// The file a skin names, inside folder. Skin files are data anyone can edit and were written with
// backslashes as separators: those become the platform's separators. A name that is empty,
// absolute, or climbs out of the folder ("..") names no file; nor does one that leads out of the
// folder through a symbolic link (of the file or of a folder on its way): the path is resolved,
// then checked to be inside the (resolved) folder, and the resolved path is what is given.
SkinFileLookup LookUpSkinFile(const std::filesystem::path& folder, std::string_view name);

// The path of LookUpSkinFile, without the reason.
std::optional<std::filesystem::path> FileInFolder(const std::filesystem::path& folder, std::string_view name);

}  // namespace korvane
