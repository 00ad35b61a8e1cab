#include "skin/skin_path.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <map>
#include <mutex>
#include <string>
#include <system_error>

#include "platform/message_quote.h"

namespace korvane {
namespace {

bool IsWithin(const std::filesystem::path& path, const std::filesystem::path& folder) {
  return std::mismatch(folder.begin(), folder.end(), path.begin(), path.end()).first == folder.end();
}

// The resolved form of each skin folder asked for. Resolving a path costs a readlink of every
// component from the root down, and every picture of a skin lies in the same folder: the folder
// is resolved once, only the names inside it are looked at each time.
std::optional<std::filesystem::path> ResolvedFolder(const std::filesystem::path& folder) {
  static std::mutex mutex;
  static std::map<std::filesystem::path, std::filesystem::path> resolved;
  const std::lock_guard lock(mutex);
  if (const auto it = resolved.find(folder); it != resolved.end()) return it->second;
  std::error_code ec;
  std::filesystem::path base = std::filesystem::weakly_canonical(folder, ec);
  if (ec) return std::nullopt;
  // A folder that is not there yet (or cannot be looked at) is resolved again next time.
  if (!std::filesystem::is_directory(base, ec)) return base;
  return resolved.emplace(folder, std::move(base)).first->second;
}

enum class Walk { Plain, Missing, Other };

// Whether base/relative leads, one plain component after the other, to what it names with no
// link on the way: then it is already the resolved path (Plain), or nothing of it exists from
// some component on (Missing). Anything else (a link, a component that is "." or empty, a
// component that cannot be looked at) is Other, for the full resolution to judge.
Walk WalkPlainComponents(const std::filesystem::path& base, const std::filesystem::path& relative) {
  std::filesystem::path at = base;
  for (const auto& part : relative) {
    if (part.empty() || part == "." || part == "..") return Walk::Other;
    at /= part;
    struct stat info {};
    if (::lstat(at.c_str(), &info) != 0) return errno == ENOENT ? Walk::Missing : Walk::Other;
    if (S_ISLNK(info.st_mode)) return Walk::Other;
  }
  return Walk::Plain;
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
  const std::optional<std::filesystem::path> base = ResolvedFolder(folder);
  // The usual name: plain components inside the resolved folder, none of them a link.
  if (base && WalkPlainComponents(*base, relative) != Walk::Other) return {*base / relative, {}};

  std::error_code ec;
  const std::filesystem::path resolved = !base ? candidate : std::filesystem::weakly_canonical(candidate, ec);
  // What cannot be resolved (a folder on the way without access) is left to the reading, which
  // then says why it cannot read the file.
  if (!base || ec) return {candidate, {}};
  if (!IsWithin(resolved, *base))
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
