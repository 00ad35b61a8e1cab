// korvane-cli bind list | add PROGRAM N | remove PROGRAM
#include <ostream>
#include <string>

#include "app/program_bindings.h"
#include "app/settings.h"
#include "cli/cli_context.h"
#include "cli/commands.h"
#include "cli/instance_forwarding.h"
#include "cli/write_failures.h"

namespace korvane::cli {
namespace {

constexpr std::string_view kCommand = "bind";

// The name as the user typed it, without the blanks around it.
std::string ProgramArgument(const std::string& text) {
  std::string program = TrimmedProgramName(text);
  if (const std::string_view problem = ProgramNameProblem(program); !problem.empty())
    throw UsageError{std::string(problem)};
  return program;
}

int List(CliContext& ctx, CommandArgs args) {
  if (!args.empty()) throw UsageError{"list takes no arguments"};
  const auto file = BindingsFile(ctx.folder);
  std::error_code reason;
  const auto bindings = ReadBindings(file, reason);
  if (!bindings) {
    ctx.err << "korvane-cli bind: " << FileError{file, reason, true}.Message() << "\n";
    return kExitFailure;
  }
  for (const ProgramBinding& binding : *bindings)
    ctx.out << binding.program << '\t' << ProfileNumber(static_cast<std::size_t>(binding.profile)) << "\n";
  FileErrors unreadable;
  const Settings settings = ReadSettings(ctx.folder, &unreadable);
  ctx.out << "*\t" << ProfileNumber(static_cast<std::size_t>(settings.CurrentProfile)) << "\n";
  return ReportWriteFailures(ctx, kCommand, unreadable) ? kExitOk : kExitFailure;
}

int Add(CliContext& ctx, CommandArgs args) {
  if (args.size() != 2) throw UsageError{"add takes a program and a profile number"};
  const std::string program = ProgramArgument(args[0]);
  const int profile = ParseProfileNumber(args[1]);
  // A running configurator writes the file itself, so one process changes it at a time.
  if (const auto status = CarriedOutByInstance(ctx, kCommand, {"bind", program, std::to_string(profile)}))
    return *status;
  // Before the configurator's first start the folder of the user's files may not be there yet.
  std::error_code made;
  std::filesystem::create_directories(ctx.folder.userDir, made);
  WriteResult written = made ? WriteResult(FileError{ctx.folder.userDir, made}) : WriteResult();
  if (written) written = BindProgram(BindingsFile(ctx.folder), program, profile);
  return ReportWriteFailures(ctx, kCommand, written ? FileErrors{} : FileErrors{written.Error()})
             ? kExitOk
             : kExitFailure;
}

int Remove(CliContext& ctx, CommandArgs args) {
  if (args.size() != 1) throw UsageError{"remove takes a program"};
  const std::string program = ProgramArgument(args[0]);
  if (const auto status = CarriedOutByInstance(ctx, kCommand, {"unbind", program})) return *status;
  bool removed = false;
  const WriteResult written = UnbindProgram(BindingsFile(ctx.folder), program, &removed);
  if (!written) {
    ReportWriteFailures(ctx, kCommand, {written.Error()});
    return kExitFailure;
  }
  if (!removed) {
    ctx.err << "korvane-cli bind: " << program << " has no binding\n";
    return kExitFailure;
  }
  return kExitOk;
}

constexpr Subcommand kSubcommands[] = {{"list", List}, {"add", Add}, {"remove", Remove}};

}  // namespace

int RunBindCommand(CliContext& ctx, CommandArgs args) {
  return RunSubcommand(ctx, args, kSubcommands);
}

}  // namespace korvane::cli
