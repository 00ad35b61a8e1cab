#include "cli/device_session.h"

#include <filesystem>
#include <ostream>

#include "app/current_profile.h"
#include "app/follow_availability.h"
#include "cli/write_failures.h"

namespace korvane::cli {
namespace {

std::unique_ptr<DeviceSetup> MakeDevices(const DeviceSetupParts& parts, const CliContext& ctx) {
  try {
    return std::make_unique<DeviceSetup>(
        parts,
        DeviceSetupOptions{ctx.simulate, ctx.trace, {}, IsWaylandSession(SessionEnvironment::Current())});
  } catch (const DeviceSetupError& e) {
    if (e.FailedStep() == DeviceSetupError::Step::SimulationOptions) throw UsageError{e.what()};
    throw;
  }
}

}  // namespace

DeviceSession::DeviceSession(CliContext& ctx)
    : ctx_(ctx),
      settings_(ReadSettings(ctx.folder, &loadProblems_)),
      table_(ctx.folder.ConfigDir(), [&ctx] { return ReadCurrentDpi(ctx.folder); }),
      battery_(loop_, *this, [this] { return table_.Edited().BatteryLowLevel; }),
      devices_(MakeDevices({loop_, settings_, table_, ctx.folder, battery_, *this}, ctx)) {
  table_.SetActiveIndex(settings_.CurrentProfile);
  table_.SetEditedIndex(settings_.CurrentProfile);
  table_.ReadProfiles(-1);
  ReportWriteFailures(ctx_, "settings", loadProblems_);
  ConfigureBattery(battery_, settings_);
  devices_->Link().SetApplicationReady(true);
}

DeviceSession::~DeviceSession() = default;

FileErrors DeviceSession::UnreadableFiles() const {
  FileErrors unreadable;
  std::error_code ec;
  if (std::filesystem::exists(ctx_.folder.userDir, ec) &&
      !std::filesystem::is_directory(ctx_.folder.userDir, ec))
    return {FileError{ctx_.folder.userDir, std::make_error_code(std::errc::not_a_directory), true}};
  std::vector<std::filesystem::path> files{ctx_.folder.CurrentDpiFile()};
  for (int n = 0; n < static_cast<int>(kProfileCount); ++n) files.push_back(table_.ProfileFilePath(n));
  for (const auto& file : files) {
    // A missing file is a first start, an oversized one an invalid profile: both are replaced
    // as the configurator replaces them. Anything else is a file the upload would write over.
    std::error_code reason;
    if (ReadFileText(file, kProfileRecordSize + 1, reason) ||
        reason == std::errc::no_such_file_or_directory || reason == std::errc::file_too_large)
      continue;
    unreadable.push_back({file, reason, true});
  }
  return unreadable;
}

bool DeviceSession::Connect() {
  devices_->Link().Enumerate();
  return devices_->Link().DeviceReady();
}

UploadResult DeviceSession::Upload() {
  // The settings file is made as the configurator's start makes it (the template copied, the
  // missing keys written), so that saving the current profile does not leave a settings file
  // with nothing else in it.
  FileErrors prepared;
  LoadSettings(ctx_.folder, &prepared);
  if (!prepared.empty()) return {std::move(prepared), std::nullopt};
  if (devices_->PointerTarget() == PointerDesktop::NoDisplay)
    ctx_.err << "korvane-cli: no X display: the pointer settings are not applied\n";
  ProfileUploader uploader = devices_->Uploader(*this);
  const auto failed = uploader.UploadProfile(true);
  pointerReport_ = uploader.PointerReport();
  return failed;
}

void DeviceSession::Run(std::chrono::milliseconds duration) {
  bool over = false;
  const auto timer = loop_.StartTimer(duration, false, [&over] { over = true; });
  loop_.WaitUntil([&over] { return over; });
  loop_.StopTimer(timer);
}

bool DeviceSession::TraceWritten() {
  if (devices_->TraceGood()) return true;
  ctx_.err << "korvane-cli: the trace file " << ctx_.trace->string()
           << " could not be written: " << devices_->TraceReason().message() << "\n";
  return false;
}

void DeviceSession::DeviceDisconnected() {
  ctx_.err << "korvane-cli: the receiver was removed\n";
}

}  // namespace korvane::cli
