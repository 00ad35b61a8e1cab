#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace korvane {

// How the pointer settings of a profile sit on libinput's pointer properties.
//
// Pointer speed 1..20 (10 the neutral middle) onto "libinput Accel Speed", -1..1 (0 neutral):
// the lower half in ninths, the upper half in tenths, so both ends and the middle meet
// (1 -> -1, 10 -> 0, 20 -> 1). Speeds outside 1..20 count as the nearest end.
double AccelSpeedOfPointerSpeed(int pointerSpeed);
// The pointer speed whose accel speed lies nearest (values outside -1..1 count as the ends).
int PointerSpeedOfAccelSpeed(double accelSpeed);

// "Enhance pointer precision" onto "libinput Accel Profile Enabled" (one flag per profile:
// adaptive, flat[, custom]): on is the adaptive profile, off the flat one.
bool AccelerationOfProfileFlags(std::span<const std::uint8_t> flags);
// Flags of the same count as the device reports; nothing when it reports fewer than two.
std::vector<std::uint8_t> ProfileFlagsOfAcceleration(bool accelerated, std::size_t count);

}  // namespace korvane
