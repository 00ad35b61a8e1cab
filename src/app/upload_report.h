#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "device/pointer_settings.h"
#include "device/profile_upload.h"
#include "platform/file_io.h"

namespace korvane {

// What korvane-cli says of a command and the status it exits with, whether the command ran in
// korvane-cli itself or in the running configurator that carried it out for it.
struct CommandReport {
  int status = 0;
  std::string out;
  std::string err;
};

// The exit statuses of korvane-cli that an upload or a save ends with.
inline constexpr int kReportOk = 0;
inline constexpr int kReportFailure = 1;
inline constexpr int kReportNoReceiver = 3;
inline constexpr int kReportUploadStopped = 5;

// "korvane-cli COMMAND: " before each line of what went wrong.
std::string CommandPrefix(std::string_view command);

// The files that could not be written, each reason once; empty when there are none.
std::string WriteFailureText(std::string_view command, const FileErrors& failures);

// An upload of profile `shown` (1..5): which pointer settings the desktop took (the simulation's
// desktop named as such; on Wayland none, and said so), the unsaved files, the command that
// failed, or "profile N uploaded".
CommandReport UploadReport(std::string_view command, std::size_t shown, const UploadResult& result,
                           const PointerApplyReport& pointer, PointerDesktop desktop);

// No receiver: the upload did not happen and nothing was changed.
CommandReport NoReceiverReport(std::string_view command);

}  // namespace korvane
