#include "app/current_profile.h"

namespace korvane {

WriteResult SetCurrentProfile(int index, Settings& settings, ProfileTable& table,
                              const ProgramFolder& folder) {
  if (index < 0) index = static_cast<int>(table.EditedIndex());
  if (index >= static_cast<int>(kProfileCount)) return {};
  settings.CurrentProfile = index;
  table.SetActiveIndex(index);
  return SaveProfileSettings(folder, settings);
}

}  // namespace korvane
