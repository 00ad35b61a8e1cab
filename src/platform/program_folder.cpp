#include "platform/program_folder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>
#include <vector>

#ifndef KORVANE_DATA_DIR_FROM_BIN
#error "KORVANE_DATA_DIR_FROM_BIN must name the installed data folder relative to the programs' folder"
#endif

namespace korvane {
namespace {

bool HoldsSkins(const std::filesystem::path& dir) {
  std::error_code ec;
  return std::filesystem::is_directory(dir / "skins", ec);
}

std::filesystem::path ShippedDataDir(const ProgramFolderInputs& inputs) {
  return HoldsSkins(inputs.executableDir) ? inputs.executableDir : inputs.installedDataDir;
}

std::optional<std::string> Environment(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr || *value == '\0') return std::nullopt;
  return std::string(value);
}

bool IsAbsolute(const std::optional<std::string>& path) {
  return path && std::filesystem::path(*path).is_absolute();
}

// The home folder the account database gives, for a process started without HOME.
std::optional<std::string> AccountHome() {
  const long hint = ::sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> buffer(hint > 0 ? static_cast<std::size_t>(hint) : 16384);
  passwd entry{};
  passwd* found = nullptr;
  if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr ||
      found->pw_dir == nullptr || *found->pw_dir == '\0')
    return std::nullopt;
  return std::string(found->pw_dir);
}

}  // namespace

ProgramFolder ResolveProgramFolder(const ProgramFolderInputs& inputs) {
  std::optional<std::filesystem::path> chosen = inputs.dirOption;
  if (!chosen && inputs.homeVariable) chosen = std::filesystem::path(*inputs.homeVariable);
  if (chosen) {
    // An empty name is no folder; absolute() would fail on it with a library message.
    if (chosen->empty())
      throw ProgramFolderError(std::string(inputs.dirOption ? "--dir" : "KORVANE_HOME") +
                               " names no folder: the name is empty");
    const auto dir = std::filesystem::absolute(*chosen);
    return {dir, HoldsSkins(dir) ? dir : ShippedDataDir(inputs)};
  }
  if (HoldsSkins(inputs.executableDir)) return {inputs.executableDir, inputs.executableDir};

  std::filesystem::path config;
  if (IsAbsolute(inputs.xdgConfigHome)) {
    config = *inputs.xdgConfigHome;
  } else if (IsAbsolute(inputs.home)) {
    config = std::filesystem::path(*inputs.home) / ".config";
  } else {
    throw ProgramFolderError(
        "no folder for the settings and profiles: HOME is not set and the account has no home folder; "
        "set XDG_CONFIG_HOME or HOME to an absolute folder, or give --dir DIR");
  }
  return {config / "korvane", inputs.installedDataDir};
}

std::filesystem::path InstalledDataDir(const std::filesystem::path& executableDir) {
  return (executableDir / KORVANE_DATA_DIR_FROM_BIN).lexically_normal();
}

ProgramFolderInputs CurrentProgramFolderInputs(std::optional<std::filesystem::path> dirOption) {
  ProgramFolderInputs inputs;
  inputs.dirOption = std::move(dirOption);
  inputs.homeVariable = Environment("KORVANE_HOME");
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  inputs.executableDir = ec ? std::filesystem::current_path() : exe.parent_path();
  inputs.xdgConfigHome = Environment("XDG_CONFIG_HOME");
  inputs.home = Environment("HOME");
  if (!IsAbsolute(inputs.home)) inputs.home = AccountHome();
  inputs.installedDataDir = InstalledDataDir(inputs.executableDir);
  return inputs;
}

}  // namespace korvane
