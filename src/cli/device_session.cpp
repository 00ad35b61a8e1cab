#include "cli/device_session.h"

#include <ostream>

#include "app/current_profile.h"
#include "cli/backend_factory.h"
#include "cli/write_failures.h"
#include "device/simulation_options.h"

namespace korvane::cli {
namespace {

std::optional<SimulationOptions> SimulationOf(const CliContext& ctx) {
  if (!ctx.simulate) return std::nullopt;
  try {
    return ParseSimulationOptions(*ctx.simulate);
  } catch (const SimulationOptionError& e) {
    throw UsageError{e.what()};
  }
}

ReceiverIds IdsOf(const Settings& settings) {
  return {settings.Vid, settings.Pid};
}

std::unique_ptr<HidBackend> MakeHardware(EventLoop& loop, const CliContext& ctx, const Settings& settings) {
  std::string error;
  auto backend = CreateHidBackend(loop, IdsOf(settings), SimulationOf(ctx), error);
  if (!backend) throw DeviceSetupError{error};
  return backend;
}

}  // namespace

DeviceSession::DeviceSession(CliContext& ctx)
    : ctx_(ctx),
      settings_(LoadSettings(ctx.folder, &loadProblems_)),
      table_(ctx.folder.ConfigDir(), [&ctx] { return LoadCurrentDpi(ctx.folder); }),
      hardware_(MakeHardware(loop_, ctx, settings_)),
      trace_(ctx.trace ? std::make_unique<TracingHidBackend>(*hardware_, *ctx.trace) : nullptr),
      battery_(loop_, *this, [this] { return table_.Edited().BatteryLowLevel; }),
      link_(loop_, Backend(), IdsOf(settings_), battery_, *this) {
  if (trace_ && !trace_->Good()) throw DeviceSetupError{"cannot open the trace file " + ctx.trace->string()};
  table_.SetActiveIndex(settings_.CurrentProfile);
  table_.SetEditedIndex(settings_.CurrentProfile);
  for (auto& error : table_.LoadProfiles(-1)) loadProblems_.push_back(std::move(error));
  ReportWriteFailures(ctx_, "settings and profiles", loadProblems_);
  battery_.SetLimits(
      ComputeBatteryLimits(settings_.BatteryMinVol, settings_.BatteryMaxVol, settings_.BatteryDetectPercent));
  battery_.SetValidRange(settings_.BatteryValidMin, settings_.BatteryValidMax);
  link_.SetApplicationReady(true);
}

DeviceSession::~DeviceSession() = default;

HidBackend& DeviceSession::Backend() {
  return trace_ ? *trace_ : *hardware_;
}

bool DeviceSession::Connect() {
  link_.Enumerate();
  return link_.DeviceReady();
}

UploadResult DeviceSession::Upload() {
  std::string note;
  pointer_ = CreatePointerSystem(ctx_.simulate.has_value(), note);
  if (!note.empty()) ctx_.err << "korvane-cli: " << note << "\n";
  ProfileUploader uploader({table_, link_, *pointer_, *this,
                            [this] { return SetCurrentProfile(-1, settings_, table_, ctx_.folder); },
                            [this] { return settings_.DpiIndicator > 0; }});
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
  if (!trace_ || trace_->Good()) return true;
  ctx_.err << "korvane-cli: the trace file " << ctx_.trace->string() << " could not be written\n";
  return false;
}

void DeviceSession::DeviceDisconnected() {
  ctx_.err << "korvane-cli: the receiver was removed\n";
}

}  // namespace korvane::cli
