#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>

#include "device/command_trace.h"
#include "device/device_matching.h"
#include "device/hid_backend.h"
#include "device/simulated_receiver.h"
#include "device/simulation_options.h"
#include "platform/event_loop.h"
#include "platform/pointer_system.h"

namespace korvane {

class DeviceSetupError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The configurator's way to the receiver: the simulated receiver with --simulate (its pointer
// settings held in memory, so the desktop is left alone), otherwise the machine's HID devices and
// the X server's pointer settings; with --trace every command written is appended to the file.
class AppDevices {
 public:
  // Throws DeviceSetupError when there is no backend or the trace file cannot be opened.
  AppDevices(EventLoop& loop, const ReceiverIds& ids, const std::optional<SimulationOptions>& simulation,
             const std::optional<std::filesystem::path>& trace);
  ~AppDevices();

  HidBackend& Backend() { return trace_ ? static_cast<HidBackend&>(*trace_) : *backend_; }
  PointerSystem& Pointer() { return *pointer_; }
  // The simulated receiver, when that is the backend.
  SimulatedReceiver* Simulated() { return simulated_; }

 private:
  std::unique_ptr<HidBackend> backend_;
  SimulatedReceiver* simulated_ = nullptr;
  std::unique_ptr<TracingHidBackend> trace_;
  std::unique_ptr<PointerSystem> pointer_;
};

}  // namespace korvane
