/*
 * Turns stored profile data into six-byte commands for the mouse. Stored values go through InRange
 * or InRangeSlot before they index a table or enter a command. The level and light builders each
 * return one command, while ButtonSlotCommands returns a sequence whose order matters: it has
 * ButtonDataBlock lay out the slot, then cuts the bytes into chunks. No state is kept between
 * calls.
 */
#include "device/upload_commands.h"

#include <algorithm>

#include "device/translation_tables.h"
#include "profile/field_ranges.h"

namespace korvane {
namespace {

// The button data block is the slot from ButtonIndex on: ButtonIndex, EventCount, CheckByte, down
// bits, codes.
static_assert(offsetof(TButtonSlot, EventDownBits) - offsetof(TButtonSlot, ButtonIndex) == 3);
// The bytes before the event codes. A multiple of kChunkSize, so no chunk mixes header bytes with
// codes.
constexpr std::size_t kBlockHeaderSize = 8;
constexpr std::size_t kChunkSize = 4;
constexpr std::uint8_t kEndButtonDataFlag = 0x80;
constexpr std::uint8_t kKeyMarker1 = 0xFF;
constexpr std::uint8_t kKeyMarker2 = 0xA5;

std::uint8_t Byte(std::size_t v) {
  return static_cast<std::uint8_t>(v);
}

// A stored byte as the pages show it and the mouse gets it.
std::uint8_t InRange(const FieldRange& range, std::uint8_t stored) {
  return static_cast<std::uint8_t>(range.InRange(stored));
}

}  // namespace

DeviceCommand DpiLevelCommand(const TProfileRecord& profile, std::size_t level, bool dpiIndicator) {
  // Capped before narrowing: 256 would otherwise wrap to level 0 instead of going to the range as
  // 255.
  const std::uint8_t shownLevel = InRange(kDpiLevelRange, Byte(std::min<std::size_t>(level, 0xFF)));
  const TDpiLevel& dpi = profile.DpiLevels[shownLevel];
  const Rgb9& color = dpiIndicator ? dpi.LevelColor : profile.ProfileColor;
  return {device_code::kSetDpiLevel,
          shownLevel,
          InRange(kColorLevelRange, color.Red),
          InRange(kColorLevelRange, color.Green),
          InRange(kColorLevelRange, color.Blue),
          kDpiCodes[InRange(kDpiIndexRange, dpi.DpiIndex)]};
}

DeviceCommand RateAndLightCommand(const TProfileRecord& profile) {
  std::uint8_t lightIndex = InRange(kLightStepRange, profile.Brightness);
  std::uint8_t breathingIndex = 0;
  // Breathing needs both the mode and a non-zero speed; with speed 0 the brightness is sent with
  // breathing code 0x00.
  if (InRange(kFlagRange, profile.BreathingMode) != 0 && profile.BreathingSpeed != 0) {
    lightIndex = kBreathingLightIndex;
    breathingIndex = InRange(kLightStepRange, profile.BreathingSpeed);
  }
  const bool motionWakeup = InRange(kFlagRange, profile.MotionWakeup) != 0;
  // No light code uses the flag's bit, so adding sets it: breathing with wake-up gives 4 + 8 = 12.
  const auto light =
      static_cast<std::uint8_t>(kLightCodes[lightIndex] + (motionWakeup ? kMotionWakeupFlag : 0));
  return {device_code::kSetRateAndLight,
          InRange(kReportRateRange, profile.ReportRate),
          light,
          kBreathingCodes[breathingIndex],
          0,
          0};
}

std::vector<std::uint8_t> ButtonDataBlock(const TButtonSlot& stored, std::size_t button) {
  const TButtonSlot slot = InRangeSlot(stored, button);
  const std::uint8_t eventCount = slot.EventCount;
  std::vector<std::uint8_t> block = {Byte(button), eventCount, CheckByteFor(eventCount)};
  block.insert(block.end(), slot.EventDownBits.begin(), slot.EventDownBits.end());
  block.insert(block.end(), slot.EventCodes.begin(), slot.EventCodes.begin() + eventCount);
  return block;
}

std::vector<DeviceCommand> ButtonSlotCommands(const TButtonSlot& stored, std::size_t button) {
  const TButtonSlot slot = InRangeSlot(stored, button);
  const std::uint8_t j = Byte(button);
  // A single key takes precedence: events in the same slot are then not sent.
  if (slot.SingleKeyCode != 0)
    return {{device_code::kSetButtonKey, j, kKeyMarker1, kKeyMarker2, DeviceKeyCode(slot.SingleKeyCode), 0}};
  if (slot.EventCount == 0) return {{device_code::kSetButtonKey, j, 0, 0, 0, 0}};

  const std::vector<std::uint8_t> block = ButtonDataBlock(slot, button);
  std::vector<DeviceCommand> commands;
  // With 3 events the block has 11 bytes, so chunks start at 0, 4 and 8; the last carries three
  // codes and a zero.
  for (std::size_t offset = 0; offset < block.size(); offset += kChunkSize) {
    DeviceCommand chunk{device_code::kWriteButtonData, Byte(offset), 0, 0, 0, 0};
    for (std::size_t i = 0; i < kChunkSize && offset + i < block.size(); ++i) {
      const std::uint8_t b = block[offset + i];
      // Tests the chunk's start: the header must go out raw, since its count and bits are not key
      // codes.
      chunk[2 + i] = offset >= kBlockHeaderSize ? DeviceKeyCode(b) : b;
    }
    commands.push_back(chunk);
  }
  commands.push_back({device_code::kEndButtonData, kEndButtonDataFlag, 0, 0, 0, 0});
  return commands;
}

// The same range as in DpiLevelCommand, so both settle on the same level.
std::size_t ActiveDpiLevelOf(const TProfileRecord& profile) {
  return InRange(kDpiLevelRange, profile.ActiveDpiLevel);
}

}  // namespace korvane
