#include "platform/program_folder.h"

#include <cstdlib>
#include <system_error>

#ifndef KORVANE_INSTALLED_DATA_DIR
#error "KORVANE_INSTALLED_DATA_DIR must name the installed data folder"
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

}  // namespace

ProgramFolder ResolveProgramFolder(const ProgramFolderInputs& inputs) {
  std::optional<std::filesystem::path> chosen = inputs.dirOption;
  if (!chosen && inputs.homeVariable) chosen = std::filesystem::path(*inputs.homeVariable);
  if (chosen) {
    const auto dir = std::filesystem::absolute(*chosen);
    return {dir, HoldsSkins(dir) ? dir : ShippedDataDir(inputs)};
  }
  if (HoldsSkins(inputs.executableDir)) return {inputs.executableDir, inputs.executableDir};

  std::filesystem::path config;
  if (inputs.xdgConfigHome && std::filesystem::path(*inputs.xdgConfigHome).is_absolute()) {
    config = *inputs.xdgConfigHome;
  } else {
    config = std::filesystem::path(inputs.home.value_or("/tmp")) / ".config";
  }
  return {config / "korvane", inputs.installedDataDir};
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
  inputs.installedDataDir = KORVANE_INSTALLED_DATA_DIR;
  return inputs;
}

}  // namespace korvane
