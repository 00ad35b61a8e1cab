#include "macro/macro_file.h"

#include <algorithm>

namespace korvane {

std::uint16_t ComputeMacroChecksum(const TMacroFile& file) {
  std::uint32_t sum = kMacroChecksumStart;
  for (std::size_t i = 0; i < offsetof(TMacroFile, Checksum); ++i) sum += file.Bytes()[i];
  return static_cast<std::uint16_t>(sum & 0xFFFF);
}

std::optional<TMacroFile> ParseMacroFile(std::span<const std::uint8_t> bytes) {
  if (bytes.size() != kMacroFileSize) return std::nullopt;
  TMacroFile file;
  std::copy(bytes.begin(), bytes.end(), file.Bytes().begin());
  if (file.Count.Get() > kMaxMacros || file.Checksum.Get() != ComputeMacroChecksum(file)) return std::nullopt;
  return file;
}

}  // namespace korvane
