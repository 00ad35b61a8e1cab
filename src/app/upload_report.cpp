#include "app/upload_report.h"

#include <array>
#include <set>

namespace korvane {
namespace {

// One line per outcome that has settings: which pointer settings the desktop took, had already,
// or refused, or has no place for (they stay in the profile).
std::string PointerReportText(const PointerApplyReport& report) {
  struct Line {
    PointerOutcome outcome;
    const char* text;
  };
  static constexpr std::array<Line, 4> kLines = {{
      {PointerOutcome::Applied, "pointer settings applied"},
      {PointerOutcome::Unchanged, "pointer settings already in place"},
      {PointerOutcome::Failed, "pointer settings the desktop refused"},
      {PointerOutcome::Lacking, "pointer settings the desktop has no place for (kept in the profile)"},
  }};
  std::string text;
  for (const Line& line : kLines) {
    std::string names;
    for (std::size_t i = 0; i < kPointerSettingCount; ++i) {
      if (report.outcomes[i] != line.outcome) continue;
      if (!names.empty()) names += ", ";
      names += PointerSettingName(static_cast<PointerSetting>(i));
    }
    if (!names.empty()) text += std::string(line.text) + ": " + names + "\n";
  }
  return text;
}

}  // namespace

std::string CommandPrefix(std::string_view command) {
  return "korvane-cli " + std::string(command) + ": ";
}

std::string WriteFailureText(std::string_view command, const FileErrors& failures) {
  // Five profiles behind one missing folder fail for one reason: it is said once.
  std::set<std::string> told;
  std::string text;
  for (const FileError& failure : failures) {
    if (told.insert(failure.Message()).second) text += CommandPrefix(command) + failure.Message() + "\n";
  }
  return text;
}

CommandReport UploadReport(std::string_view command, std::size_t shown, const UploadResult& result,
                           const PointerApplyReport& pointer) {
  CommandReport report{kReportOk, PointerReportText(pointer), {}};
  const auto& failed = result.failure;
  if (!result.unsaved.empty()) {
    report.err =
        WriteFailureText(command, result.unsaved) + CommandPrefix(command) + "the files above were not saved";
    if (!failed) report.err += "; the mouse got profile " + std::to_string(shown);
    report.err += "\n";
    report.status = kReportFailure;
    return report;
  }
  if (failed) {
    report.err = CommandPrefix(command) + "the upload stopped at " + failed->Message() + "; profile " +
                 std::to_string(shown) + " was saved and made current, the mouse did not get all of it\n";
    report.status = kReportUploadStopped;
    return report;
  }
  report.out += "profile " + std::to_string(shown) + " uploaded\n";
  return report;
}

CommandReport NoReceiverReport(std::string_view command) {
  return {kReportNoReceiver, {}, CommandPrefix(command) + "no receiver found; nothing was changed\n"};
}

}  // namespace korvane
