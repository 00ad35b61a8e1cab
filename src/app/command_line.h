#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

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
  // The toolkit's own options ("-platform offscreen", "-display :1", ...), in their order, for the
  // application object.
  std::vector<std::string> toolkitArguments;
  // Everything that shapes this start, as given ("--dir X", "Hide", "-platform offscreen"): what
  // a start that hands over to the running instance cannot pass on.
  std::vector<std::string> startOptions;
};

class CommandLineError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// GNU-style options (getopt_long: "--dir DIR" or "--dir=DIR", "-h", "-V", "--" ends them),
// wherever they stand, and the toolkit's documented single-dash options, which are set apart for
// it. Of the words left, exactly one is looked at, and only when it is the only one: "Destroy" or
// "Hide", compared exactly; any other word, or more than one, is ignored. Throws
// CommandLineError for an option that is not ours nor the toolkit's, or one that lacks its value.
CommandLine ParseCommandLine(std::span<const std::string> args);

// What --help prints.
extern const char* const kConfiguratorUsage;

}  // namespace korvane
