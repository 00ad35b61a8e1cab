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

// Thrown by a command for a wrong command line; main prints the message and where the help is.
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

// Profiles are numbered 1 to 5 on the command line and in what the tool prints, as the
// configurator's window shows them (PROFILE 1 is "Default1.pro", index 0 of the profile table).
inline constexpr std::size_t kProfileNumbers = 5;
inline std::size_t ProfileNumber(std::size_t index) {
  return index + 1;
}
// Parses a profile number 1..5 into its index 0..4, or throws UsageError (with a message of its
// own for 0).
int ParseProfileNumber(std::string_view text);

}  // namespace korvane::cli
