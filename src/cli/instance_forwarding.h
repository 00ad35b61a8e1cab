#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/upload_report.h"
#include "cli/cli_context.h"

namespace korvane::cli {

// The commands that change the profiles or the mouse are carried out by the running
// configurator when one runs for this user on the same program folder, so that one process owns
// the receiver and what the window shows stays what the files hold. `words` is the request
// (instance_request.h: the operation and its arguments); the command's name goes into the
// instance's messages. The instance's reply is printed and its status comes back; nothing when
// korvane-cli is to work alone: no instance, one on another folder or one that does not take
// requests, or --simulate or --trace, which ask for a receiver of korvane-cli's own.
std::optional<int> CarriedOutByInstance(CliContext& ctx, std::string_view command,
                                        std::vector<std::string> words);

// Prints a report (out to standard output, err to standard error) and gives its status.
int PrintReport(CliContext& ctx, const CommandReport& report);

}  // namespace korvane::cli
