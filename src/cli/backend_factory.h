#pragma once

#include <memory>
#include <optional>
#include <string>

#include "device/device_matching.h"
#include "device/hid_backend.h"
#include "device/simulation_options.h"
#include "platform/event_loop.h"
#include "platform/pointer_system.h"

namespace korvane::cli {

// The HID backend of the command-line tool: the simulated receiver with --simulate, otherwise
// the machine's hardware. Nothing (with the reason in `error`) when it cannot be had.
std::unique_ptr<HidBackend> CreateHidBackend(EventLoop& loop, const ReceiverIds& ids,
                                             const std::optional<SimulationOptions>& simulation,
                                             std::string& error);

// The pointer settings the upload applies: in memory with --simulate (the desktop is left
// alone), otherwise the X server's. `note` says when the system's settings cannot be reached.
std::unique_ptr<PointerSystem> CreatePointerSystem(bool simulated, std::string& note);

}  // namespace korvane::cli
