#pragma once

#include "platform/pointer_system.h"
#include "profile/profile_record.h"

namespace korvane {

// Writes the profile's pointer settings (enhanced precision, pointer speed 1..20, wheel lines
// 1..10, trails) into the system, each only when it differs from what the system has; a value the
// system cannot read is left alone. The result is that of the trails: true when they needed no
// change or were set.
bool ApplyPointerSettings(const TProfileRecord& profile, PointerSystem& system);

}  // namespace korvane
