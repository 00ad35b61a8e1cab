#pragma once

#include <memory>

#include "device/hid_backend.h"
#include "device/hidraw/hidraw_interface.h"
#include "device/hidraw/input_report_reader.h"
#include "platform/event_loop.h"

namespace korvane {

// Opens the hidraw node at node.info.path through hidapi and starts its reading thread, which
// hands each input report to the slot's listener on the loop's thread until the device is
// destroyed. Nothing when the node cannot be opened. Only give it a node that hidapi has just
// listed: hidapi is not safe with a path that is not a hidraw node. The loop must outlive the
// device.
std::unique_ptr<HidDevice> OpenHidrawDevice(EventLoop& loop, std::shared_ptr<HidListenerSlot> listener,
                                            HidrawInterface node);

}  // namespace korvane
