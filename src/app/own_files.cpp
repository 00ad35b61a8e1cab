#include "app/own_files.h"

#include <string>

#include "app/program_bindings.h"
#include "macro/macro_table.h"
#include "platform/file_io.h"
#include "platform/instance_lock.h"
#include "platform/tool_lock.h"
#include "profile/profile_table.h"

namespace korvane {

std::vector<std::filesystem::path> OwnFiles(const ProgramFolder& folder) {
  std::vector<std::filesystem::path> files{folder.SettingsFile(), folder.CurrentDpiFile(),
                                           MacroTable(folder.ConfigDir()).FilePath(), BindingsFile(folder)};
  const ProfileTable table(folder.ConfigDir(), [] { return -1; });
  for (int n = 0; n < static_cast<int>(kProfileCount); ++n) files.push_back(table.ProfileFilePath(n));
  return files;
}

std::size_t RemoveStaleTemporariesWhenAlone(const std::filesystem::path& runtimeDir,
                                            const ProgramFolder& folder, bool holdsInstanceLock) {
  // No korvane-cli may be writing while this one holds the tool lock exclusively.
  const auto tools = ToolLock::TryExclusive(runtimeDir / kToolLockFileName);
  if (!tools) return 0;
  std::unique_ptr<InstanceLock> instance;
  if (!holdsInstanceLock) {
    InstanceLock::Attempt attempt = InstanceLock::Acquire(runtimeDir / kInstanceLockFileName);
    if (attempt.outcome != InstanceLock::Outcome::Acquired) return 0;
    instance = std::move(attempt.lock);
  }
  return RemoveStaleTemporaries(OwnFiles(folder));
}

}  // namespace korvane
