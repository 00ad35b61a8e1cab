#pragma once

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <system_error>

#include "platform/option_parser.h"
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

// The folder of the settings and profiles as the user named it, and how ("--dir", "KORVANE_HOME").
struct GivenFolder {
  std::filesystem::path path;
  std::string_view how;
};

// What every command gets: the global options and the streams to write to.
struct CliContext {
  ProgramFolder folder;
  std::optional<std::string> simulate;  // --simulate[=OPTS]: the options text, empty for none
  std::optional<std::filesystem::path> trace;
  std::ostream& out;
  std::ostream& err;
  std::optional<GivenFolder> given;  // nothing: the default folder
};

// Thrown by a command that only looks when the folder the user named is not there: a mistyped
// --dir must not read as a folder of factory profiles. main says so, exit 1.
struct MissingFolder {
  GivenFolder folder;
  std::error_code reason;
  // "--dir /x/y: No such file or directory"
  std::string Message() const;
};
// Throws MissingFolder when the user named a folder that is not a folder.
void RequireGivenFolder(const CliContext& ctx);

using CommandArgs = std::span<const std::string>;

// Thrown by a command for a wrong command line; main prints the message and where the help is.
struct UsageError {
  std::string message;
};

// The arguments of a command after its name (and subcommand), GNU style: its options anywhere
// among the operands, as "--opt VALUE" or "--opt=VALUE", and "--" ends them (an operand may then
// begin with "-"). Throws UsageError for an option it does not take or one without its value.
ParsedArguments ParseCommandArguments(CommandArgs args, std::span<const OptionDefinition> options = {});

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
