#include "cli/backend_factory.h"

#include <stdexcept>

#include "device/hidraw/system_hid_backend.h"
#include "device/simulated_receiver.h"
#include "platform/memory_pointer_system.h"
#include "platform/x11_pointer_system.h"

namespace korvane::cli {

std::unique_ptr<HidBackend> CreateHidBackend(EventLoop& loop, const ReceiverIds& ids,
                                             const std::optional<SimulationOptions>& simulation,
                                             std::string& error) {
  if (simulation) return std::make_unique<SimulatedReceiver>(loop, ids, *simulation);
  try {
    return CreateSystemHidBackend(loop);
  } catch (const std::runtime_error& e) {
    error = e.what();
    return nullptr;
  }
}

std::unique_ptr<PointerSystem> CreatePointerSystem(bool simulated, std::string& note) {
  if (simulated) return std::make_unique<MemoryPointerSystem>();
  auto x11 = std::make_unique<X11PointerSystem>();
  if (!x11->Connected()) note = "no X display: the pointer settings are not applied";
  return x11;
}

}  // namespace korvane::cli
