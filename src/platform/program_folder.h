#pragma once

#include <filesystem>
#include <optional>
#include <stdexcept>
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
  std::optional<std::string> home;           // HOME, or the home folder of the user's account
  std::filesystem::path installedDataDir;
};

// No folder the user's files may go to: no --dir, KORVANE_HOME, usable XDG_CONFIG_HOME or home.
class ProgramFolderError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Resolution order: --dir, then KORVANE_HOME (user files there; shipped files there too when it
// holds skins/, otherwise from where the program finds them), then the executable's folder when
// it holds skins/ (portable layout, also the build tree), then the XDG layout: user files in
// $XDG_CONFIG_HOME/korvane when that is absolute, else in <home>/.config/korvane. Throws
// ProgramFolderError when the XDG layout applies and there is no absolute home folder: the files
// never go to a folder other users share.
ProgramFolder ResolveProgramFolder(const ProgramFolderInputs& inputs);

// The installed data folder of a program in executableDir: the same path from bin/ to
// share/korvane as in the installed tree (../share/korvane), so an install under any prefix, or
// a staged copy of one, finds its own files.
std::filesystem::path InstalledDataDir(const std::filesystem::path& executableDir);

// The inputs of this process: environment, executable location, the home folder of the account
// when HOME is unset or relative.
ProgramFolderInputs CurrentProgramFolderInputs(std::optional<std::filesystem::path> dirOption);

}  // namespace korvane
