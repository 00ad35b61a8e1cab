#pragma once

#include <span>
#include <string_view>

#include "cli/cli_context.h"

namespace korvane::cli {

struct Command {
  std::string_view name;
  std::string_view usage;  // the lines of the help text, after the command name
  int (*run)(CliContext& ctx, CommandArgs args);
};

std::span<const Command> Commands();

int RunProfileCommand(CliContext& ctx, CommandArgs args);
int RunStatusCommand(CliContext& ctx, CommandArgs args);
int RunBatteryCommand(CliContext& ctx, CommandArgs args);
int RunUploadCommand(CliContext& ctx, CommandArgs args);
int RunMacrosCommand(CliContext& ctx, CommandArgs args);
int RunKeysCommand(CliContext& ctx, CommandArgs args);
int RunStringsCommand(CliContext& ctx, CommandArgs args);
int RunSkinCommand(CliContext& ctx, CommandArgs args);

}  // namespace korvane::cli
