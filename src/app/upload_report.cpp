#include "app/upload_report.h"

#include <array>
#include <set>

namespace korvane {
namespace {

// One line per outcome that has settings: which pointer settings the desktop took, had already,
// or refused, or has no place for (they stay in the profile). The simulation's desktop is named
// as such; on Wayland nothing was applied, and that is the one line.
std::string PointerReportText(const PointerApplyReport& report, PointerDesktop desktop) {
  if (desktop == PointerDesktop::Wayland)
    return "pointer settings not applied: on Wayland they are the desktop's own settings, which this "
           "program does not change (they stay in the profile)\n";
  struct Line {
    PointerOutcome outcome;
    const char* text;
    const char* note;  // said in parentheses, beside the simulated desktop's name
  };
  static constexpr std::array<Line, 4> kLines = {{
      {PointerOutcome::Applied, "pointer settings applied", ""},
      {PointerOutcome::Unchanged, "pointer settings already in place", ""},
      {PointerOutcome::Failed, "pointer settings the desktop refused", ""},
      {PointerOutcome::Lacking, "pointer settings the desktop has no place for", "kept in the profile"},
  }};
  std::string text;
  for (const Line& line : kLines) {
    std::string names;
    for (std::size_t i = 0; i < kPointerSettingCount; ++i) {
      if (report.outcomes[i] != line.outcome) continue;
      if (!names.empty()) names += ", ";
      names += PointerSettingName(static_cast<PointerSetting>(i));
    }
    std::string note = desktop == PointerDesktop::Simulated ? "simulated desktop" : "";
    if (*line.note != '\0') note += (note.empty() ? "" : "; ") + std::string(line.note);
    if (!note.empty()) note = " (" + note + ")";
    if (!names.empty()) text += std::string(line.text) + note + ": " + names + "\n";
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
                           const PointerApplyReport& pointer, PointerDesktop desktop) {
  CommandReport report{kReportOk, PointerReportText(pointer, desktop), {}};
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
