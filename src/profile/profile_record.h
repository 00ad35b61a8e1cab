#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "profile/button_slot.h"
#include "profile/little_endian.h"
#include "profile/utf16_field.h"

namespace korvane {

constexpr std::size_t kProfileCount = 5;
constexpr std::size_t kDpiLevelCount = 6;
constexpr std::size_t kButtonCount = 13;
constexpr std::size_t kProfileNameChars = 20;
constexpr std::size_t kProfileRecordSize = 2289;

// Colour components are stored on a 0..9 scale (9 = full).
struct Rgb9 {
  std::uint8_t Red = 0;
  std::uint8_t Green = 0;
  std::uint8_t Blue = 0;
  friend bool operator==(const Rgb9&, const Rgb9&) = default;
};
static_assert(sizeof(Rgb9) == 3);

struct TDpiLevel {
  std::uint8_t LevelEnabled = 0;
  Rgb9 LevelColor;
  std::uint8_t DpiIndex = 0;
  friend bool operator==(const TDpiLevel&, const TDpiLevel&) = default;
};
static_assert(sizeof(TDpiLevel) == 5);

// Report rate codes.
enum class ReportRateCode : std::uint8_t { Hz125 = 1, Hz250 = 2, Hz500 = 4, Hz1000 = 8 };

// One profile: 2289 bytes, the in-memory form, the profile file and the source of an upload.
struct TProfileRecord {
  Utf16Field<21> ProfileName;  // 20 characters and a terminator word at offset 40
  std::array<std::uint8_t, 1042> Reserved{};
  std::array<TButtonSlot, kButtonCount> ButtonSlots{};
  std::uint8_t ReportRate = 0;
  std::uint8_t ActiveDpiLevel = 0;
  std::uint8_t MotionWakeup = 0;
  std::uint8_t BatteryLowLevel = 0;
  std::uint8_t BreathingMode = 0;
  std::uint8_t BreathingSpeed = 0;
  std::uint8_t Brightness = 0;
  Rgb9 ProfileColor;
  std::array<TDpiLevel, kDpiLevelCount> DpiLevels{};
  LittleEndian<std::int32_t> PointerSpeed;
  std::uint8_t EnhancePrecision = 0;
  LittleEndian<std::int32_t> DoubleClickTime;
  LittleEndian<std::int32_t> WheelLines;
  std::uint8_t WheelOnePage = 0;
  LittleEndian<std::int32_t> TrailLength;
  std::uint8_t TrailsOn = 0;
  LittleEndian<std::uint16_t> ProfileChecksum;

  std::u16string Name() const { return ProfileName.Get(); }
  void SetName(const std::u16string& name) { ProfileName.Set(name, kProfileNameChars); }

  std::span<std::uint8_t, kProfileRecordSize> Bytes() {
    return std::span<std::uint8_t, kProfileRecordSize>(reinterpret_cast<std::uint8_t*>(this),
                                                       kProfileRecordSize);
  }
  std::span<const std::uint8_t, kProfileRecordSize> Bytes() const {
    return std::span<const std::uint8_t, kProfileRecordSize>(reinterpret_cast<const std::uint8_t*>(this),
                                                             kProfileRecordSize);
  }

  friend bool operator==(const TProfileRecord& a, const TProfileRecord& b) {
    return std::equal(a.Bytes().begin(), a.Bytes().end(), b.Bytes().begin());
  }
};

static_assert(sizeof(TProfileRecord) == kProfileRecordSize && alignof(TProfileRecord) == 1);
static_assert(offsetof(TProfileRecord, Reserved) == 42);
static_assert(offsetof(TProfileRecord, ButtonSlots) == 1084);
static_assert(offsetof(TProfileRecord, ReportRate) == 2228);
static_assert(offsetof(TProfileRecord, BatteryLowLevel) == 2231);
static_assert(offsetof(TProfileRecord, Brightness) == 2234);
static_assert(offsetof(TProfileRecord, ProfileColor) == 2235);
static_assert(offsetof(TProfileRecord, DpiLevels) == 2238);
static_assert(offsetof(TProfileRecord, PointerSpeed) == 2268);
static_assert(offsetof(TProfileRecord, EnhancePrecision) == 2272);
static_assert(offsetof(TProfileRecord, DoubleClickTime) == 2273);
static_assert(offsetof(TProfileRecord, WheelLines) == 2277);
static_assert(offsetof(TProfileRecord, WheelOnePage) == 2281);
static_assert(offsetof(TProfileRecord, TrailLength) == 2282);
static_assert(offsetof(TProfileRecord, TrailsOn) == 2286);
static_assert(offsetof(TProfileRecord, ProfileChecksum) == 2287);

// Sum of bytes 0..2286 starting from 14417, modulo 65536.
std::uint16_t ComputeProfileChecksum(const TProfileRecord& record);
inline void StoreProfileChecksum(TProfileRecord& record) {
  record.ProfileChecksum.Set(ComputeProfileChecksum(record));
}
inline bool HasValidChecksum(const TProfileRecord& record) {
  return record.ProfileChecksum.Get() == ComputeProfileChecksum(record);
}

// A record from exactly 2289 bytes with a matching checksum; nothing otherwise.
std::optional<TProfileRecord> ParseProfileRecord(std::span<const std::uint8_t> bytes);

}  // namespace korvane
