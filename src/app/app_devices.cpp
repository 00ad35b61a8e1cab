#include "app/app_devices.h"

#include "platform/memory_pointer_system.h"

namespace korvane {

AppDevices::AppDevices(EventLoop& loop, const ReceiverIds& ids,
                       const std::optional<SimulationOptions>& simulation,
                       const std::optional<std::filesystem::path>& trace) {
  if (!simulation) throw DeviceSetupError("this build has no hardware HID backend; start it with --simulate");
  auto simulated = std::make_unique<SimulatedReceiver>(loop, ids, *simulation);
  simulated_ = simulated.get();
  backend_ = std::move(simulated);
  pointer_ = std::make_unique<MemoryPointerSystem>();
  if (trace) {
    trace_ = std::make_unique<TracingHidBackend>(*backend_, *trace);
    if (!trace_->Good()) throw DeviceSetupError("cannot open the trace file " + trace->string());
  }
}

AppDevices::~AppDevices() = default;

}  // namespace korvane
