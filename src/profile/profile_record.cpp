#include "profile/profile_record.h"

#include <algorithm>
#include <optional>

#include "profile/record_checksum.h"

namespace korvane {

std::uint16_t ComputeProfileChecksum(const TProfileRecord& record) {
  return RecordChecksum(record.Bytes().first(offsetof(TProfileRecord, ProfileChecksum)));
}

std::optional<TProfileRecord> ParseProfileRecord(std::span<const std::uint8_t> bytes) {
  if (bytes.size() != kProfileRecordSize) return std::nullopt;
  TProfileRecord record;
  std::copy(bytes.begin(), bytes.end(), record.Bytes().begin());
  if (!HasValidChecksum(record)) return std::nullopt;
  return record;
}

}  // namespace korvane
