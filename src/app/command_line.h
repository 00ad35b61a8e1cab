#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>

namespace korvane {

// What a start of the configurator was asked for.
enum class StartRequest {
  Normal,
  Destroy,  // "Destroy": end the running instance, then this start
  Hide,     // "Hide": do not show the window at the mouse's first arrival
};

struct CommandLine {
  std::optional<std::filesystem::path> dir;    // --dir DIR
  std::optional<std::string> simulate;         // --simulate (empty) or --simulate=OPTS
  std::optional<std::filesystem::path> trace;  // --trace FILE
  StartRequest request = StartRequest::Normal;
  bool help = false;     // --help: print the usage, start nothing
  bool version = false;  // --version: print the version, start nothing
};

class CommandLineError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Our own options (beginning with "--") are taken off wherever they stand; of what is left,
// exactly one argument is looked at, and only when it is the only one: "Destroy" or "Hide",
// compared exactly. Any other argument, or more than one, is ignored. Throws CommandLineError for
// an unknown "--" option or one that lacks its value.
CommandLine ParseCommandLine(std::span<const std::string> args);

// What --help prints.
extern const char* const kConfiguratorUsage;

}  // namespace korvane
