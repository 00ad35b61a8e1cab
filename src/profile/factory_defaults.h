#pragma once

#include <cstddef>

#include "profile/profile_record.h"

namespace korvane {

// The factory profile of position p (0..4), checksum included.
TProfileRecord FactoryProfile(std::size_t p);

}  // namespace korvane
