#include "skin/skin_path.h"

#include <string>

namespace korvane {

std::optional<std::filesystem::path> FileInFolder(const std::filesystem::path& folder,
                                                  std::string_view name) {
  if (name.empty()) return std::nullopt;
  std::string portable(name);
  for (char& c : portable) {
    if (c == '\\') c = '/';
  }
  const std::filesystem::path relative(portable);
  if (relative.has_root_path() || (portable.size() >= 2 && portable[1] == ':')) return std::nullopt;
  for (const auto& part : relative) {
    if (part == "..") return std::nullopt;
  }
  return folder / relative;
}

}  // namespace korvane
