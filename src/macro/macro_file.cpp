#include "macro/macro_file.h"

#include <algorithm>

#include "profile/record_checksum.h"

namespace korvane {

std::uint16_t ComputeMacroChecksum(const MacroFile& file) {
  return RecordChecksum(file.Bytes().first(offsetof(MacroFile, Checksum)));
}

std::optional<MacroFile> ParseMacroFile(std::span<const std::uint8_t> bytes) {
  if (bytes.size() != kMacroFileSize) return std::nullopt;
  MacroFile file;
  std::copy(bytes.begin(), bytes.end(), file.Bytes().begin());
  if (file.Count.Get() > kMaxMacros || file.Checksum.Get() != ComputeMacroChecksum(file)) return std::nullopt;
  return file;
}

}  // namespace korvane
