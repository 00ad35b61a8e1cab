#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace korvane {

// The private-profile file functions: each call reads the file afresh, and a write rewrites the
// file (atomically) with only that key's line changed. A missing file reads as empty and is
// created by the first write.
std::optional<std::string> ReadPrivateProfileValue(const std::filesystem::path& file,
                                                   std::string_view section, std::string_view key);
bool WritePrivateProfileValue(const std::filesystem::path& file, std::string_view section,
                              std::string_view key, std::string_view value);

}  // namespace korvane
