#include "app/app_devices.h"

#include <stdexcept>

#include "device/hidraw/system_hid_backend.h"
#include "platform/memory_pointer_system.h"
#include "platform/x11_pointer_system.h"

namespace korvane {

AppDevices::AppDevices(EventLoop& loop, const ReceiverIds& ids,
                       const std::optional<SimulationOptions>& simulation,
                       const std::optional<std::filesystem::path>& trace) {
  if (simulation) {
    auto simulated = std::make_unique<SimulatedReceiver>(loop, ids, *simulation);
    simulated_ = simulated.get();
    backend_ = std::move(simulated);
    pointer_ = std::make_unique<MemoryPointerSystem>();
  } else {
    try {
      backend_ = CreateSystemHidBackend(loop);
    } catch (const std::runtime_error& e) {
      throw DeviceSetupError(e.what());
    }
    pointer_ = std::make_unique<X11PointerSystem>();
  }
  if (trace) {
    trace_ = std::make_unique<TracingHidBackend>(*backend_, *trace);
    if (!trace_->Good()) throw DeviceSetupError("cannot open the trace file " + trace->string());
  }
}

AppDevices::~AppDevices() = default;

}  // namespace korvane
