#pragma once

#include <memory>

#include "device/hid_backend.h"
#include "platform/event_loop.h"

namespace korvane {

// The HID interfaces of this machine, through the platform's own backend (on Linux hidraw with
// a udev monitor). Throws std::runtime_error when the platform's HID layer cannot be set up. The
// loop must outlive the backend.
std::unique_ptr<HidBackend> CreateSystemHidBackend(EventLoop& loop);

}  // namespace korvane
