#include "profile/profile_record.h"

#include <algorithm>
#include <optional>

namespace korvane {

std::uint16_t ComputeProfileChecksum(const TProfileRecord& record) {
  std::uint32_t sum = 14417;
  for (std::size_t i = 0; i < offsetof(TProfileRecord, ProfileChecksum); ++i) sum += record.Bytes()[i];
  return static_cast<std::uint16_t>(sum & 0xFFFF);
}

std::optional<TProfileRecord> ParseProfileRecord(std::span<const std::uint8_t> bytes) {
  if (bytes.size() != kProfileRecordSize) return std::nullopt;
  TProfileRecord record;
  std::copy(bytes.begin(), bytes.end(), record.Bytes().begin());
  if (!HasValidChecksum(record)) return std::nullopt;
  return record;
}

}  // namespace korvane
