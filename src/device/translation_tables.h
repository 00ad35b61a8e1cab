#pragma once

#include <array>
#include <cstdint>

#include "profile/field_ranges.h"

namespace korvane {

// DPI code of each DpiIndex 0..5, the DPI values of kDpiValueTable.
constexpr std::array<std::uint8_t, 6> kDpiCodes = {5, 4, 0, 1, 2, 3};
static_assert(kDpiCodes.size() == kDpiValueTable.size());
// Light code of each light index 0..3 (brightness levels, 3 = breathing).
constexpr std::array<std::uint8_t, 4> kLightCodes = {0, 1, 2, 4};
// The light index of breathing light.
constexpr std::uint8_t kBreathingLightIndex = 3;
// Breathing code of each breathing index 0..3 (0 = steady, else the breathing speed).
constexpr std::array<std::uint8_t, 4> kBreathingCodes = {0x00, 0x10, 0x20, 0x40};
// Added to the light code when the mouse wakes up on motion.
constexpr std::uint8_t kMotionWakeupFlag = 0x08;

constexpr std::uint8_t kLastKeyCode = static_cast<std::uint8_t>(kKeyCodeRange.Max());
// The mouse's code of each key code 0..142: keyboard keys by their position number on the
// standard PC keyboard, browser and media keys 150..167, the mouse buttons 181..185.
extern const std::array<std::uint8_t, kLastKeyCode + 1> kDeviceKeyCodes;

// The device code of a key code of the key table. The upload never passes one outside it (such a
// slot is sent as its button's factory function); a code above 142 still gives 0 ("no key").
std::uint8_t DeviceKeyCode(std::uint8_t keyCode);

}  // namespace korvane
