#include "app/command_line.h"

#include <vector>

namespace korvane {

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
      if (!hasValue) throw CommandLineError("option " + a + " needs a value");
      if (a == "--dir")
        result.dir = args[++i];
      else
        result.trace = args[++i];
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
