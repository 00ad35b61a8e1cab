#include "app/command_line.h"

#include <vector>

namespace korvane {

const char* const kConfiguratorUsage =
    "usage: korvane [--dir DIR] [--simulate[=OPTS]] [--trace FILE] [Destroy | Hide]\n"
    "       korvane --help | --version\n"
    "\n"
    "The configurator of the KORVANE wireless gaming mouse; it lives in the tray.\n"
    "  Destroy            end the running instance\n"
    "  Hide               keep the window hidden when the receiver first arrives\n"
    "  --dir DIR          settings and profiles in DIR (also KORVANE_HOME)\n"
    "  --simulate[=OPTS]  the built-in simulated receiver (options: see korvane-cli(1))\n"
    "  --trace FILE       append every command sent to the mouse to FILE\n";

CommandLine ParseCommandLine(std::span<const std::string> args) {
  CommandLine result;
  std::vector<std::string> rest;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (!a.starts_with("--")) {
      rest.push_back(a);
      continue;
    }
    const bool hasValue = i + 1 < args.size();
    if (a == "--dir" || a == "--trace") {
      if (!hasValue)
        throw CommandLineError("option " + a + (a == "--dir" ? " needs a folder" : " needs a file"));
      if (a == "--dir")
        result.dir = args[++i];
      else
        result.trace = args[++i];
    } else if (a == "--help") {
      result.help = true;
    } else if (a == "--version") {
      result.version = true;
    } else if (a == "--simulate") {
      result.simulate = "";
    } else if (a.starts_with("--simulate=")) {
      result.simulate = a.substr(std::string_view("--simulate=").size());
    } else {
      throw CommandLineError("unknown option " + a);
    }
  }
  if (rest.size() == 1) {
    if (rest[0] == "Destroy") result.request = StartRequest::Destroy;
    if (rest[0] == "Hide") result.request = StartRequest::Hide;
  }
  return result;
}

}  // namespace korvane
