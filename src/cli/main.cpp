// korvane-cli: the configurator's core for scripts, headless machines and diagnosis.
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "app/settings.h"
#include "cli/commands.h"

namespace korvane::cli {
namespace {

void PrintUsage(std::ostream& os) {
  os << "usage: korvane-cli [--dir DIR] [--simulate[=OPTS]] [--trace FILE] COMMAND ...\n\ncommands:\n";
  for (const auto& c : Commands()) os << "  " << c.usage << "\n";
}

int Main(std::vector<std::string> args) {
  std::optional<std::filesystem::path> dir;
  std::optional<std::string> simulate;
  std::optional<std::filesystem::path> trace;
  std::size_t i = 0;
  for (; i < args.size() && args[i].starts_with("--"); ++i) {
    const std::string& a = args[i];
    if (a == "--help") {
      PrintUsage(std::cout);
      return kExitOk;
    } else if (a == "--dir" && i + 1 < args.size()) {
      dir = args[++i];
    } else if (a == "--trace" && i + 1 < args.size()) {
      trace = args[++i];
    } else if (a == "--simulate") {
      simulate = "";
    } else if (a.starts_with("--simulate=")) {
      simulate = a.substr(11);
    } else {
      std::cerr << "korvane-cli: unknown option " << a << "\n";
      PrintUsage(std::cerr);
      return kExitUsage;
    }
  }
  if (i == args.size()) {
    PrintUsage(std::cerr);
    return kExitUsage;
  }
  const std::string name = args[i];
  const std::vector<std::string> rest(args.begin() + static_cast<std::ptrdiff_t>(i) + 1, args.end());
  for (const auto& c : Commands()) {
    if (c.name != name) continue;
    CliContext ctx{ResolveProgramFolder(CurrentProgramFolderInputs(dir)), simulate, trace, std::cout,
                   std::cerr};
    try {
      return c.run(ctx, rest);
    } catch (const UsageError& e) {
      std::cerr << "korvane-cli " << name << ": " << e.message << "\nusage: korvane-cli " << c.usage << "\n";
      return kExitUsage;
    } catch (const SettingsError& e) {
      std::cerr << "korvane-cli: " << e.what() << "\n";
      return kExitFailure;
    }
  }
  std::cerr << "korvane-cli: unknown command " << name << "\n";
  PrintUsage(std::cerr);
  return kExitUsage;
}

}  // namespace
}  // namespace korvane::cli

int main(int argc, char** argv) {
  try {
    return korvane::cli::Main(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const std::exception& e) {
    std::cerr << "korvane-cli: " << e.what() << "\n";
    return korvane::cli::kExitFailure;
  }
}
