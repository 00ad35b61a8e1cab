#pragma once

#include "app/settings.h"
#include "profile/profile_table.h"

namespace korvane {

// A negative index means the profile shown for editing; 0..4 becomes CurrentProfile (the active
// profile of the table too) and is saved; other indexes are ignored. The result is the save's.
WriteResult SetCurrentProfile(int index, Settings& settings, ProfileTable& table,
                              const ProgramFolder& folder);

}  // namespace korvane
