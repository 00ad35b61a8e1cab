#include "app/device_setup.h"

#include "app/current_profile.h"
#include "device/battery_limits.h"
#include "device/hidraw/system_hid_backend.h"
#include "device/simulation_options.h"
#include "platform/memory_pointer_system.h"
#include "platform/x11_pointer_system.h"

namespace korvane {
namespace {

ReceiverIds IdsOf(const Settings& settings) {
  return {settings.Vid, settings.Pid};
}

}  // namespace

void ConfigureBattery(BatteryMonitor& battery, const Settings& settings) {
  battery.SetLimits(
      ComputeBatteryLimits(settings.BatteryMinVol, settings.BatteryMaxVol, settings.BatteryDetectPercent));
  battery.SetValidRange(settings.BatteryValidMin, settings.BatteryValidMax);
}

DeviceSetup::DeviceSetup(const DeviceSetupParts& parts, const DeviceSetupOptions& options)
    : parts_(parts), simulatedPointer_(options.simulate.has_value()) {
  if (options.simulate) {
    SimulationOptions simulation;
    try {
      simulation = ParseSimulationOptions(*options.simulate);
    } catch (const SimulationOptionError& e) {
      throw DeviceSetupError(DeviceSetupError::Step::SimulationOptions, e.what());
    }
    auto simulated = std::make_unique<SimulatedReceiver>(parts.loop, IdsOf(parts.settings), simulation);
    simulated_ = simulated.get();
    backend_ = std::move(simulated);
  } else {
    try {
      backend_ = CreateSystemHidBackend(parts.loop);
    } catch (const std::runtime_error& e) {
      throw DeviceSetupError(DeviceSetupError::Step::Backend, e.what());
    }
  }
  if (options.trace) {
    trace_ = std::make_unique<TracingHidBackend>(*backend_, *options.trace);
    if (!trace_->Good())
      throw DeviceSetupError(
          DeviceSetupError::Step::TraceFile,
          "cannot open the trace file " + options.trace->string() + ": " + trace_->Reason().message());
  }
  link_ = std::make_unique<DeviceLink>(parts.loop, Backend(), IdsOf(parts.settings), parts.battery,
                                       parts.host, options.timings);
}

DeviceSetup::~DeviceSetup() = default;

PointerSystem& DeviceSetup::Pointer() {
  if (!pointer_) {
    if (simulatedPointer_) {
      pointer_ = std::make_unique<MemoryPointerSystem>();
    } else {
      auto x11 = std::make_unique<X11PointerSystem>();
      pointerReachable_ = x11->Connected();
      pointer_ = std::move(x11);
    }
  }
  return *pointer_;
}

bool DeviceSetup::PointerReachable() {
  Pointer();
  return pointerReachable_;
}

ProfileUploader DeviceSetup::Uploader(TransferUi& ui) {
  return ProfileUploader(
      {parts_.table, *link_, Pointer(), ui,
       [this] { return SetCurrentProfile(-1, parts_.settings, parts_.table, parts_.folder); },
       [this] { return parts_.settings.DpiIndicator > 0; }});
}

}  // namespace korvane
