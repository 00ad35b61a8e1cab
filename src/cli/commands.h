#pragma once

#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "cli/cli_context.h"

namespace korvane::cli {

// One entry of the help: a command (or one of its subcommands), its arguments and what it does.
struct Usage {
  std::string_view subcommand;   // empty for a command without subcommands
  std::string_view arguments;    // after the (sub)command's name
  std::string_view description;  // may take several lines
  // More for the help of this one (sub)command, as the list of profile set's fields.
  std::string (*details)() = nullptr;
};

struct Command {
  std::string_view name;
  std::span<const Usage> usage;
  int (*run)(CliContext& ctx, CommandArgs args);
};

std::span<const Command> Commands();
const Command* FindCommand(std::string_view name);

// The help of a command, or of one of its subcommands when `subcommand` names one.
void PrintCommandHelp(std::ostream& os, const Command& command, std::string_view subcommand = {});
// The help of the program: synopsis, options, every command.
void PrintHelp(std::ostream& os);
// "profile, macros, ...": the names of the commands.
std::string CommandNames();

int RunProfileCommand(CliContext& ctx, CommandArgs args);
int RunMacrosCommand(CliContext& ctx, CommandArgs args);
int RunKeysCommand(CliContext& ctx, CommandArgs args);
int RunStringsCommand(CliContext& ctx, CommandArgs args);
int RunStatusCommand(CliContext& ctx, CommandArgs args);
int RunBatteryCommand(CliContext& ctx, CommandArgs args);
int RunUploadCommand(CliContext& ctx, CommandArgs args);
// The upload of profile `number` (0..4; the current one when nothing) through korvane-cli's own
// receiver, its messages under the command's name.
int UploadProfileNumber(CliContext& ctx, std::string_view command, std::optional<int> number);
int RunSkinCommand(CliContext& ctx, CommandArgs args);
int RunBindCommand(CliContext& ctx, CommandArgs args);

}  // namespace korvane::cli
