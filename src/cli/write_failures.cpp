#include "cli/write_failures.h"

#include <ostream>
#include <set>
#include <string>

namespace korvane::cli {

bool ReportWriteFailures(const CliContext& ctx, std::string_view command, const FileErrors& failures) {
  // Five profiles behind one missing folder fail for one reason: it is said once.
  std::set<std::string> told;
  for (const FileError& failure : failures) {
    if (told.insert(failure.Message()).second)
      ctx.err << "korvane-cli " << command << ": " << failure.Message() << "\n";
  }
  return failures.empty();
}

}  // namespace korvane::cli
