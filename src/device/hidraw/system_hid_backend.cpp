/*
 * Hands the caller a hidraw backend bound to the given loop, typed as the platform-neutral
 * HidBackend.
 */
#include "device/hidraw/system_hid_backend.h"

#include "device/hidraw/hidraw_backend.h"

namespace korvane {

std::unique_ptr<HidBackend> CreateSystemHidBackend(EventLoop& loop) {
  return std::make_unique<HidrawBackend>(loop);
}

}  // namespace korvane
