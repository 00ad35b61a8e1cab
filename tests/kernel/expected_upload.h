#pragma once

#include <array>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include "device/command_trace.h"
#include "device/upload_commands.h"
#include "profile/factory_defaults.h"
#include "profile/function_records.h"

namespace korvane::kernel {

// The commands of an upload of `profile`, in the order of the upload tests: the six DPI levels,
// rate and light, the 13 buttons, the active level again.
inline std::vector<DeviceCommand> ExpectedUpload(const TProfileRecord& profile, bool dpiIndicator) {
  std::vector<DeviceCommand> commands;
  for (std::size_t level = 0; level < kDpiLevelCount; ++level)
    commands.push_back(DpiLevelCommand(profile, level, dpiIndicator));
  commands.push_back(RateAndLightCommand(profile));
  for (std::size_t button = 0; button < kButtonCount; ++button) {
    for (const DeviceCommand& c : ButtonSlotCommands(profile.ButtonSlots[button], button))
      commands.push_back(c);
  }
  commands.push_back(DpiLevelCommand(profile, ActiveDpiLevelOf(profile), dpiIndicator));
  return commands;
}

// The output reports of those commands as uhid_receiver logs them: report ID 5 first, lower-case
// hexadecimal.
inline std::vector<std::string> ExpectedReports(const std::vector<DeviceCommand>& commands) {
  std::vector<std::string> lines;
  for (const DeviceCommand& c : commands) {
    char line[32];
    std::snprintf(line, sizeof line, "05 %02x %02x %02x %02x %02x %02x", c[0], c[1], c[2], c[3], c[4], c[5]);
    lines.emplace_back(line);
  }
  return lines;
}

// The seed of a test's random profile: KORVANE_PROFILE_SEED when set (to repeat a run), else a
// fresh one; printed, so that a failure can be repeated.
inline std::mt19937 ProfileRandom() {
  const char* given = std::getenv("KORVANE_PROFILE_SEED");
  const unsigned seed =
      given != nullptr ? static_cast<unsigned>(std::strtoul(given, nullptr, 10)) : std::random_device{}();
  std::cout << "random profile of KORVANE_PROFILE_SEED=" << seed << std::endl;
  return std::mt19937(seed);
}

// The lines --trace writes for those commands.
inline std::vector<std::string> ExpectedTrace(const std::vector<DeviceCommand>& commands) {
  std::vector<std::string> lines;
  for (const DeviceCommand& c : commands) {
    const std::array<std::uint8_t, 7> report{kDeviceReportId, c[0], c[1], c[2], c[3], c[4], c[5]};
    lines.push_back(CommandTraceLine(report));
  }
  return lines;
}

// A valid profile with every uploaded field drawn at random within its range, and each button
// given one of the button menu's functions.
inline TProfileRecord RandomProfile(std::mt19937& random) {
  const auto pick = [&random](int low, int high) {
    return static_cast<std::uint8_t>(std::uniform_int_distribution<int>(low, high)(random));
  };
  TProfileRecord p = FactoryProfile(0);
  constexpr std::uint8_t kRates[] = {1, 2, 4, 8};
  p.ReportRate = kRates[pick(0, 3)];
  p.ActiveDpiLevel = pick(0, 5);
  p.MotionWakeup = pick(0, 1);
  p.BreathingMode = pick(0, 1);
  p.BreathingSpeed = pick(0, 3);
  p.Brightness = pick(0, 3);
  p.ProfileColor = {pick(0, 9), pick(0, 9), pick(0, 9)};
  for (auto& level : p.DpiLevels) level = {pick(0, 1), {pick(0, 9), pick(0, 9), pick(0, 9)}, pick(0, 5)};
  p.DpiLevels[p.ActiveDpiLevel].LevelEnabled = 1;
  for (auto& slot : p.ButtonSlots) ApplyFunctionRecord(slot, pick(0, kFunctionRecordCount - 1));
  StoreProfileChecksum(p);
  return p;
}

}  // namespace korvane::kernel
