#include "cli/device_session.h"

#include <ostream>

#include "app/current_profile.h"
#include "cli/write_failures.h"

namespace korvane::cli {
namespace {

std::unique_ptr<DeviceSetup> MakeDevices(const DeviceSetupParts& parts, const CliContext& ctx) {
  try {
    return std::make_unique<DeviceSetup>(parts, DeviceSetupOptions{ctx.simulate, ctx.trace, {}});
  } catch (const DeviceSetupError& e) {
    if (e.FailedStep() == DeviceSetupError::Step::SimulationOptions) throw UsageError{e.what()};
    throw;
  }
}

}  // namespace

DeviceSession::DeviceSession(CliContext& ctx)
    : ctx_(ctx),
      settings_(LoadSettings(ctx.folder, &loadProblems_)),
      table_(ctx.folder.ConfigDir(), [&ctx] { return LoadCurrentDpi(ctx.folder); }),
      battery_(loop_, *this, [this] { return table_.Edited().BatteryLowLevel; }),
      devices_(MakeDevices({loop_, settings_, table_, ctx.folder, battery_, *this}, ctx)) {
  table_.SetActiveIndex(settings_.CurrentProfile);
  table_.SetEditedIndex(settings_.CurrentProfile);
  for (auto& error : table_.LoadProfiles(-1)) loadProblems_.push_back(std::move(error));
  ReportWriteFailures(ctx_, "settings and profiles", loadProblems_);
  ConfigureBattery(battery_, settings_);
  devices_->Link().SetApplicationReady(true);
}

DeviceSession::~DeviceSession() = default;

bool DeviceSession::Connect() {
  devices_->Link().Enumerate();
  return devices_->Link().DeviceReady();
}

UploadResult DeviceSession::Upload() {
  if (!devices_->PointerReachable())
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
  ctx_.err << "korvane-cli: the trace file " << ctx_.trace->string() << " could not be written\n";
  return false;
}

void DeviceSession::DeviceDisconnected() {
  ctx_.err << "korvane-cli: the receiver was removed\n";
}

}  // namespace korvane::cli
