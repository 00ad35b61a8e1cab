// korvane-cli: the configurator's core for scripts, headless machines and diagnosis.
#include <cstdlib>
#include <exception>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/own_files.h"
#include "app/settings.h"
#include "cli/commands.h"
#include "device/simulation_options.h"
#include "platform/instance_lock.h"
#include "platform/option_parser.h"
#include "platform/tool_lock.h"

#ifndef KORVANE_VERSION
#error "KORVANE_VERSION must name the project version"
#endif

namespace korvane::cli {
namespace {

// Removes what killed runs left half-written when nothing else may be writing, then marks this
// run as one that may write (the tool lock held shared until it ends). Nothing without a private
// runtime folder: then no lock can be trusted, and nothing is removed.
std::unique_ptr<ToolLock> MarkRunning(const ProgramFolder& folder) {
  const RuntimeDirChoice runtime = ChooseRuntimeDir(CurrentRuntimeDirInputs());
  if (!runtime.dir) return nullptr;
  RemoveStaleTemporariesWhenAlone(*runtime.dir, folder, false);
  return ToolLock::Shared(*runtime.dir / kToolLockFileName);
}

using Value = OptionDefinition::Value;

// The options before the command; the first word that is not one names the command.
constexpr OptionDefinition kGlobalOptions[] = {
    {"dir", 0, Value::Required, "a folder"}, {"simulate", 0, Value::Optional},
    {"trace", 0, Value::Required, "a file"}, {"help", 'h', Value::None},
    {"version", 'V', Value::None},
};

bool IsHelp(std::string_view arg) {
  return arg == "--help" || arg == "-h";
}

// A wrong command line: the message and where the help is, not the whole help.
int WrongCommandLine(std::string_view where, const std::string& message, std::string_view helpFor) {
  std::cerr << "korvane-cli" << where << ": " << message << "\n(see korvane-cli" << helpFor << " --help)\n";
  return kExitUsage;
}

// The help of a command's arguments when they ask for it: "--help" (or "-h") anywhere before a
// "--", after the subcommand it is about, if any.
bool AnswerCommandHelp(const Command& command, CommandArgs args) {
  for (const auto& a : args) {
    if (a == "--") return false;
    if (!IsHelp(a)) continue;
    PrintCommandHelp(std::cout, command, args.empty() || IsHelp(args[0]) ? "" : args[0]);
    return true;
  }
  return false;
}

int RunCommand(const Command& command, CliContext& ctx, CommandArgs args) {
  try {
    return command.run(ctx, args);
  } catch (const UsageError& e) {
    std::string where = " ";
    where.append(command.name);
    for (const Usage& u : command.usage) {
      if (!args.empty() && !u.subcommand.empty() && u.subcommand == args[0]) {
        where.append(" ").append(args[0]);
        break;
      }
    }
    return WrongCommandLine(where, e.message, where);
  } catch (const MissingFolder& e) {
    std::cerr << "korvane-cli " << command.name << ": " << e.Message() << "\n";
    return kExitFailure;
  } catch (const SettingsError& e) {
    std::cerr << "korvane-cli: " << e.what() << "\n";
    return kExitFailure;
  }
}

// The folder the user named for the settings and profiles, and how: --dir or KORVANE_HOME.
std::optional<GivenFolder> NamedFolder(const ParsedArguments& global) {
  if (const ParsedOption* dir = global.Last("dir")) return GivenFolder{*dir->value, "--dir"};
  if (const char* home = std::getenv("KORVANE_HOME"); home != nullptr && *home != '\0')
    return GivenFolder{home, "KORVANE_HOME"};
  return std::nullopt;
}

int Main(const std::vector<std::string>& args) {
  ParsedArguments global;
  try {
    global = ParseOptions(args, kGlobalOptions, OptionOrder::BeforeOperands);
  } catch (const OptionError& e) {
    return WrongCommandLine("", e.what(), "");
  }
  if (global.Has("help")) {
    PrintHelp(std::cout);
    return kExitOk;
  }
  if (global.Has("version")) {
    std::cout << "korvane-cli " << KORVANE_VERSION << "\n";
    return kExitOk;
  }
  std::optional<std::string> simulate;
  if (const ParsedOption* option = global.Last("simulate")) simulate = option->value.value_or("");
  // A bad simulation is a wrong command line of the program, whatever the command.
  if (simulate) {
    try {
      ParseSimulationOptions(*simulate);
    } catch (const SimulationOptionError& e) {
      return WrongCommandLine("", std::string("--simulate: ") + e.what(), "");
    }
  }
  std::optional<std::filesystem::path> trace;
  if (const ParsedOption* option = global.Last("trace")) trace = *option->value;

  std::vector<std::string>& words = global.operands;
  if (words.empty()) return WrongCommandLine("", "no command given; the commands: " + CommandNames(), "");
  std::string name = words.front();
  std::vector<std::string> rest(words.begin() + 1, words.end());
  // "help [COMMAND [SUBCOMMAND]]" is "--help" said as a command.
  if (name == "help") {
    if (rest.empty()) {
      PrintHelp(std::cout);
      return kExitOk;
    }
    name = rest.front();
    rest.erase(rest.begin());
    rest.push_back("--help");
  }
  const Command* command = FindCommand(name);
  if (command == nullptr)
    return WrongCommandLine("", "unknown command \"" + name + "\"; the commands: " + CommandNames(), "");
  if (AnswerCommandHelp(*command, rest)) return kExitOk;

  std::optional<std::filesystem::path> dir;
  if (const ParsedOption* option = global.Last("dir")) dir = *option->value;
  if (dir && dir->empty()) return WrongCommandLine("", "option --dir needs a folder, not an empty name", "");
  CliContext ctx{ResolveProgramFolder(CurrentProgramFolderInputs(dir)),
                 simulate,
                 trace,
                 std::cout,
                 std::cerr,
                 NamedFolder(global)};
  const std::unique_ptr<ToolLock> running = MarkRunning(ctx.folder);
  return RunCommand(*command, ctx, rest);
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
