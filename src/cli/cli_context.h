#pragma once

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/program_folder.h"

namespace korvane::cli {

// Exit statuses of korvane-cli.
enum ExitStatus : int {
  kExitOk = 0,
  kExitFailure = 1,
  kExitUsage = 2,
  kExitNoReceiver = 3,
  kExitInvalidProfile = 4,
  kExitUploadStopped = 5,
  kExitSkinIncomplete = 6,
};

// What every command gets: the global options and the streams to write to.
struct CliContext {
  ProgramFolder folder;
  std::optional<std::string> simulate;  // --simulate[=OPTS]: the options text, empty for none
  std::optional<std::filesystem::path> trace;
  std::ostream& out;
  std::ostream& err;
};

using CommandArgs = std::span<const std::string>;

// Thrown by a command for a wrong command line; main prints the message and the usage.
struct UsageError {
  std::string message;
};

// A command with subcommands runs the one its first argument names, with the arguments after it;
// a missing or unknown subcommand throws UsageError.
struct Subcommand {
  std::string_view name;
  int (*run)(CliContext& ctx, CommandArgs args);
};
int RunSubcommand(CliContext& ctx, CommandArgs args, std::span<const Subcommand> subcommands);

// Parses a profile number 0..4 or throws UsageError.
int ParseProfileNumber(std::string_view text);

}  // namespace korvane::cli
