#include "skin/skin_path.h"

#include <algorithm>
#include <string>
#include <system_error>

#include "platform/message_quote.h"

namespace korvane {
namespace {

bool IsWithin(const std::filesystem::path& path, const std::filesystem::path& folder) {
  return std::mismatch(folder.begin(), folder.end(), path.begin(), path.end()).first == folder.end();
}

}  // namespace

SkinFileLookup LookUpSkinFile(const std::filesystem::path& folder, std::string_view name) {
  if (name.empty()) return {std::nullopt, "has no name"};
  std::string portable(name);
  std::replace(portable.begin(), portable.end(), '\\', '/');
  const std::filesystem::path relative(portable);
  const bool climbs =
      std::any_of(relative.begin(), relative.end(), [](const auto& part) { return part == ".."; });
  if (relative.has_root_path() || (portable.size() >= 2 && portable[1] == ':') || climbs)
    return {std::nullopt, "is not a name inside the skin folder"};

  const std::filesystem::path candidate = folder / relative;
  std::error_code ec;
  const std::filesystem::path base = std::filesystem::weakly_canonical(folder, ec);
  const std::filesystem::path resolved = ec ? candidate : std::filesystem::weakly_canonical(candidate, ec);
  // What cannot be resolved (a folder on the way without access) is left to the reading, which
  // then says why it cannot read the file.
  if (ec) return {candidate, {}};
  if (!IsWithin(resolved, base))
    return {std::nullopt, "leads outside the skin folder (to " + QuoteForMessage(resolved.string()) + ")"};
  // A link whose target does not exist stays unresolved; it must not lead anywhere once its
  // target appears.
  if (std::filesystem::is_symlink(resolved, ec))
    return {std::nullopt, "is a link to a file that does not exist"};
  return {resolved, {}};
}

std::optional<std::filesystem::path> FileInFolder(const std::filesystem::path& folder,
                                                  std::string_view name) {
  return LookUpSkinFile(folder, name).path;
}

}  // namespace korvane
