#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace korvane {

// Where the program's files are. The user's files (settings, "currentDpi.ini", profiles and
// macros under config/) live in userDir; the files shipped with the program (skins/, the
// "config-set.ini" template, the icons) are read from dataDir. In the portable layout both are
// the program's own folder.
struct ProgramFolder {
  std::filesystem::path userDir;
  std::filesystem::path dataDir;

  std::filesystem::path SettingsFile() const { return userDir / "config.ini"; }
  std::filesystem::path SettingsTemplate() const { return dataDir / "config-set.ini"; }
  std::filesystem::path CurrentDpiFile() const { return userDir / "currentDpi.ini"; }
  std::filesystem::path ConfigDir() const { return userDir / "config"; }
  std::filesystem::path SkinDir() const { return dataDir / "skins"; }
};

struct ProgramFolderInputs {
  std::optional<std::filesystem::path> dirOption;  // --dir DIR
  std::optional<std::string> homeVariable;         // KORVANE_HOME
  std::filesystem::path executableDir;
  std::optional<std::string> xdgConfigHome;  // XDG_CONFIG_HOME
  std::optional<std::string> home;           // HOME
  std::filesystem::path installedDataDir;
};

// Resolution order: --dir, then KORVANE_HOME (user files there; shipped files there too when it
// holds skins/, otherwise from where the program finds them), then the executable's folder when
// it holds skins/ (portable layout, also the build tree), then the XDG layout.
ProgramFolder ResolveProgramFolder(const ProgramFolderInputs& inputs);

// The inputs of this process: environment, executable location and the compiled-in data folder.
ProgramFolderInputs CurrentProgramFolderInputs(std::optional<std::filesystem::path> dirOption);

}  // namespace korvane
