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

// A desktop whose pointer settings this program does not reach: nothing can be read or set, so
// the upload leaves every setting alone and reports it as kept in the profile only.
class AbsentPointerSystem final : public PointerSystem {
 public:
  std::optional<MouseParameters> GetMouse() override { return std::nullopt; }
  bool SetMouse(const MouseParameters&) override { return false; }
  std::optional<int> GetMouseSpeed() override { return std::nullopt; }
  bool SetMouseSpeed(int) override { return false; }
  std::optional<int> GetWheelScrollLines() override { return std::nullopt; }
  bool SetWheelScrollLines(int) override { return false; }
  std::optional<int> GetMouseTrails() override { return std::nullopt; }
  bool SetMouseTrails(int) override { return false; }
};

}  // namespace

void ConfigureBattery(BatteryMonitor& battery, const Settings& settings) {
  battery.SetLimits(
      ComputeBatteryLimits(settings.BatteryMinVol, settings.BatteryMaxVol, settings.BatteryDetectPercent));
  battery.SetValidRange(settings.BatteryValidMin, settings.BatteryValidMax);
}

DeviceSetup::DeviceSetup(const DeviceSetupParts& parts, const DeviceSetupOptions& options)
    : parts_(parts),
      simulatedPointer_(options.simulate.has_value()),
      waylandSession_(options.waylandSession) {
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
    } else if (waylandSession_) {
      pointer_ = std::make_unique<AbsentPointerSystem>();
      pointerReachable_ = false;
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

PointerDesktop DeviceSetup::PointerTarget() {
  if (simulatedPointer_) return PointerDesktop::Simulated;
  if (waylandSession_) return PointerDesktop::Wayland;
  return PointerReachable() ? PointerDesktop::X11 : PointerDesktop::NoDisplay;
}

ProfileUploader DeviceSetup::Uploader(TransferUi& ui) {
  return ProfileUploader(
      {parts_.table, *link_, Pointer(), ui,
       [this] { return SetCurrentProfile(-1, parts_.settings, parts_.table, parts_.folder); },
       [this] { return parts_.settings.DpiIndicator > 0; }});
}

}  // namespace korvane
