#pragma once

#include <cstdint>
#include <span>

namespace korvane {

// The check sum of the profile and macro files: the bytes before the stored sum, added as unsigned
// values to 0x3851, modulo 65536. It only detects damage.
constexpr std::uint16_t kRecordChecksumStart = 0x3851;

inline std::uint16_t RecordChecksum(std::span<const std::uint8_t> bytesBeforeTheSum) {
  std::uint32_t sum = kRecordChecksumStart;
  for (const std::uint8_t b : bytesBeforeTheSum) sum += b;
  return static_cast<std::uint16_t>(sum & 0xFFFF);
}

}  // namespace korvane
