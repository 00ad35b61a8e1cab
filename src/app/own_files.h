#pragma once

#include <cstddef>
#include <filesystem>
#include <vector>

#include "platform/program_folder.h"

namespace korvane {

// The files the program writes in its folder: the settings, the current DPI, the macro file, the
// bindings of programs to profiles and the five profile files.
std::vector<std::filesystem::path> OwnFiles(const ProgramFolder& folder);

// Removes what killed writes of the program's own files left (beside each file, and beside the
// file a symbolic link in its place leads to), but only while nothing may be writing them: no
// configurator holds the instance lock (`holdsInstanceLock`: the caller is the configurator) and
// no korvane-cli holds the tool lock (a korvane-cli calls this before it takes the tool lock
// shared for the rest of its run). Both locks are held while the files are removed. Returns how
// many were removed.
std::size_t RemoveStaleTemporariesWhenAlone(const std::filesystem::path& runtimeDir,
                                            const ProgramFolder& folder, bool holdsInstanceLock);

}  // namespace korvane
