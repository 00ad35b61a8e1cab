#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "profile/button_slot.h"
#include "profile/little_endian.h"

namespace korvane {

constexpr std::size_t kMaxMacros = 100;
constexpr std::size_t kMacroFileSize = 8804;

// The macro file "config/macro.qvd", byte for byte: the number of macros in use, 100 record
// places (those past the count are zero or stale and kept as they are), and a checksum.
struct MacroFile {
  LittleEndian<std::uint16_t> Count;
  std::array<TMacroRecord, kMaxMacros> Records{};
  LittleEndian<std::uint16_t> Checksum;

  std::span<std::uint8_t, kMacroFileSize> Bytes() {
    return std::span<std::uint8_t, kMacroFileSize>(reinterpret_cast<std::uint8_t*>(this), kMacroFileSize);
  }
  std::span<const std::uint8_t, kMacroFileSize> Bytes() const {
    return std::span<const std::uint8_t, kMacroFileSize>(reinterpret_cast<const std::uint8_t*>(this),
                                                         kMacroFileSize);
  }
};

static_assert(sizeof(MacroFile) == kMacroFileSize && alignof(MacroFile) == 1);
static_assert(offsetof(MacroFile, Records) == 2);
static_assert(offsetof(MacroFile, Checksum) == 8802);

// 0x3851 plus the bytes at offsets 0..8801, modulo 65536.
std::uint16_t ComputeMacroChecksum(const MacroFile& file);

// The image of a valid macro file: exactly 8804 bytes, a count of at most 100 and a matching
// checksum. Nothing otherwise.
std::optional<MacroFile> ParseMacroFile(std::span<const std::uint8_t> bytes);

}  // namespace korvane
