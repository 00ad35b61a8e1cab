// korvane-cli: the configurator's core for scripts, headless machines and diagnosis.
#include <exception>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/own_files.h"
#include "app/settings.h"
#include "cli/commands.h"
#include "platform/instance_lock.h"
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

bool IsHelp(std::string_view arg) {
  return arg == "--help" || arg == "-h";
}

// A wrong command line: the message and where the help is, not the whole help.
int WrongCommandLine(std::string_view where, const std::string& message, std::string_view helpFor) {
  std::cerr << "korvane-cli" << where << ": " << message << "\n(see korvane-cli" << helpFor << " --help)\n";
  return kExitUsage;
}

// The help of a command's arguments when they ask for it: "--help" (or "-h") anywhere, after the
// subcommand it is about, if any.
bool AnswerCommandHelp(const Command& command, CommandArgs args) {
  for (const auto& a : args) {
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
  } catch (const SettingsError& e) {
    std::cerr << "korvane-cli: " << e.what() << "\n";
    return kExitFailure;
  }
}

int Main(std::vector<std::string> args) {
  std::optional<std::filesystem::path> dir;
  std::optional<std::string> simulate;
  std::optional<std::filesystem::path> trace;
  std::size_t i = 0;
  for (; i < args.size() && args[i].starts_with("-"); ++i) {
    const std::string& a = args[i];
    const bool hasValue = i + 1 < args.size();
    if (IsHelp(a)) {
      PrintHelp(std::cout);
      return kExitOk;
    } else if (a == "--version" || a == "-v") {
      std::cout << "korvane-cli " << KORVANE_VERSION << "\n";
      return kExitOk;
    } else if (a == "--dir" || a == "--trace") {
      if (!hasValue)
        return WrongCommandLine("", "option " + a + (a == "--dir" ? " needs a folder" : " needs a file"), "");
      (a == "--dir" ? dir : trace) = args[++i];
    } else if (a == "--simulate") {
      simulate = "";
    } else if (a.starts_with("--simulate=")) {
      simulate = a.substr(std::string_view("--simulate=").size());
    } else {
      return WrongCommandLine("", "unknown option " + a, "");
    }
  }
  if (i == args.size()) return WrongCommandLine("", "no command given; the commands: " + CommandNames(), "");

  std::string name = args[i];
  std::vector<std::string> rest(args.begin() + static_cast<std::ptrdiff_t>(i) + 1, args.end());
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

  if (dir && dir->empty()) return WrongCommandLine("", "option --dir needs a folder, not an empty name", "");

  CliContext ctx{ResolveProgramFolder(CurrentProgramFolderInputs(dir)), simulate, trace, std::cout,
                 std::cerr};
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
