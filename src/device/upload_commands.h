#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "device/device_command.h"
#include "profile/profile_record.h"

namespace korvane {

// The commands that carry a profile to the mouse, built without any device. Every field is sent
// as its range (profile/field_ranges.h) has it shown: a value outside is sent as the nearest valid
// one (an unknown report rate code as 500 Hz, a slot with a key code outside the key table as the
// factory function of its button), so what the pages show is what the mouse gets.

// 178: level, the level's colour (dpiIndicator) or the profile colour, the DPI code.
DeviceCommand DpiLevelCommand(const TProfileRecord& profile, std::size_t level, bool dpiIndicator);
// 49: report rate, light code (with the motion wake-up flag), breathing code.
DeviceCommand RateAndLightCommand(const TProfileRecord& profile);

// The bytes of the slot from its offset 40 on, EventCount + 8 long, with the button number and
// the check byte put in and the event codes as stored (untranslated).
std::vector<std::uint8_t> ButtonDataBlock(const TButtonSlot& slot, std::size_t button);
// A button's commands in order: one 83 for a single key or for nothing to send; otherwise the
// 81 chunks of the data block (chunks from offset 8 on translated to device key codes) and 82.
std::vector<DeviceCommand> ButtonSlotCommands(const TButtonSlot& slot, std::size_t button);

// The active DPI level as the upload sends it last.
std::size_t ActiveDpiLevelOf(const TProfileRecord& profile);

}  // namespace korvane
