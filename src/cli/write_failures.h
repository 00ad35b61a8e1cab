#pragma once

#include <string_view>

#include "cli/cli_context.h"
#include "platform/file_io.h"

namespace korvane::cli {

// Prints one line on the error stream for each file that could not be written (the file and
// the system's reason), each different line once; true when there was none.
bool ReportWriteFailures(const CliContext& ctx, std::string_view command, const FileErrors& failures);

}  // namespace korvane::cli
