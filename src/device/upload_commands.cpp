#include "device/upload_commands.h"

#include <algorithm>

#include "device/translation_tables.h"

namespace korvane {
namespace {

// Offset of the button data block in the slot: ButtonIndex, EventCount, CheckByte, down bits, codes.
constexpr std::size_t kBlockSlotOffset = offsetof(TButtonSlot, ButtonIndex);
constexpr std::size_t kBlockHeaderSize = 8;
constexpr std::size_t kChunkSize = 4;
constexpr std::uint8_t kEndButtonDataFlag = 0x80;
constexpr std::uint8_t kKeyMarker1 = 0xFF;
constexpr std::uint8_t kKeyMarker2 = 0xA5;

constexpr std::uint8_t kLastTableIndex = 3;
constexpr std::uint8_t kLastDpiIndex = kDpiLevelCount - 1;

std::uint8_t Byte(std::size_t v) {
  return static_cast<std::uint8_t>(v);
}

}  // namespace

DeviceCommand DpiLevelCommand(const TProfileRecord& profile, std::size_t level, bool dpiIndicator) {
  const TDpiLevel& dpi = profile.DpiLevels[std::min<std::size_t>(level, kLastDpiIndex)];
  const Rgb9& color = dpiIndicator ? dpi.LevelColor : profile.ProfileColor;
  return {device_code::kSetDpiLevel,
          Byte(std::min<std::size_t>(level, kLastDpiIndex)),
          color.Red,
          color.Green,
          color.Blue,
          kDpiCodes[std::min(dpi.DpiIndex, kLastDpiIndex)]};
}

DeviceCommand RateAndLightCommand(const TProfileRecord& profile) {
  std::uint8_t lightIndex = std::min(profile.Brightness, kLastTableIndex);
  std::uint8_t breathingIndex = 0;
  if (profile.BreathingMode != 0 && profile.BreathingSpeed != 0) {
    lightIndex = kLastTableIndex;
    breathingIndex = std::min(profile.BreathingSpeed, kLastTableIndex);
  }
  const auto light = static_cast<std::uint8_t>(kLightCodes[lightIndex] +
                                               (profile.MotionWakeup != 0 ? kMotionWakeupFlag : 0));
  return {device_code::kSetRateAndLight, profile.ReportRate, light, kBreathingCodes[breathingIndex], 0, 0};
}

std::vector<std::uint8_t> ButtonDataBlock(const TButtonSlot& slot, std::size_t button) {
  const auto eventCount = Byte(slot.UsableEventCount());
  const auto bytes = slot.Bytes();
  std::vector<std::uint8_t> block(bytes.begin() + kBlockSlotOffset,
                                  bytes.begin() + kBlockSlotOffset + kBlockHeaderSize + eventCount);
  block[0] = Byte(button);
  block[1] = eventCount;
  block[2] = CheckByteFor(eventCount);
  return block;
}

std::vector<DeviceCommand> ButtonSlotCommands(const TButtonSlot& slot, std::size_t button) {
  const std::uint8_t j = Byte(button);
  if (slot.SingleKeyCode != 0)
    return {{device_code::kSetButtonKey, j, kKeyMarker1, kKeyMarker2, DeviceKeyCode(slot.SingleKeyCode), 0}};
  if (slot.EventCount == 0) return {{device_code::kSetButtonKey, j, 0, 0, 0, 0}};

  const std::vector<std::uint8_t> block = ButtonDataBlock(slot, button);
  std::vector<DeviceCommand> commands;
  for (std::size_t offset = 0; offset < block.size(); offset += kChunkSize) {
    DeviceCommand chunk{device_code::kWriteButtonData, Byte(offset), 0, 0, 0, 0};
    for (std::size_t i = 0; i < kChunkSize && offset + i < block.size(); ++i) {
      const std::uint8_t b = block[offset + i];
      chunk[2 + i] = offset >= kBlockHeaderSize ? DeviceKeyCode(b) : b;
    }
    commands.push_back(chunk);
  }
  commands.push_back({device_code::kEndButtonData, kEndButtonDataFlag, 0, 0, 0, 0});
  return commands;
}

std::size_t ActiveDpiLevelOf(const TProfileRecord& profile) {
  return std::min<std::size_t>(profile.ActiveDpiLevel, kLastDpiIndex);
}

}  // namespace korvane
