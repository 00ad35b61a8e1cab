#pragma once

#include <memory>
#include <string>
#include <vector>

#include "device/hid_backend.h"
#include "device/hidraw/hidraw_device.h"
#include "device/hidraw/hidraw_interface.h"
#include "device/hidraw/udev_monitor.h"
#include "platform/event_loop.h"

namespace korvane {

// The machine's HID interfaces through hidapi's hidraw backend: hidapi enumerates, opens and
// writes; each interface is described by our own parse of its report descriptor in sysfs; a udev
// monitor watched by the event loop reports arrival and removal; each open device has a reading
// thread that posts its input reports to the loop's thread.
//
// The loop must outlive the backend and every device it opened.
class HidrawBackend final : public HidBackend {
 public:
  // Throws std::runtime_error when hidapi cannot be initialised. Without udev (a container, a
  // chroot) the backend still enumerates and opens, but notices no arrival or removal.
  explicit HidrawBackend(EventLoop& loop);
  ~HidrawBackend() override;
  HidrawBackend(const HidrawBackend&) = delete;
  HidrawBackend& operator=(const HidrawBackend&) = delete;

  void SetListener(HidListener* listener) override;
  std::vector<HidDeviceInfo> Enumerate() override;
  std::unique_ptr<HidDevice> Open(const std::string& path) override;
  // The system's reason when this process may not read and write the node (no udev rule gives
  // it access), or the node is not there.
  std::optional<std::string> OpenFailure(const std::string& path) override;

 private:
  std::vector<HidrawInterface> PresentNodes(const std::string* onlyPath);
  void NodeAdded(const std::string& devnode);
  void NodeRemoved(const std::string& devnode);

  EventLoop& loop_;
  std::shared_ptr<HidListenerSlot> listener_ = std::make_shared<HidListenerSlot>();
  std::unique_ptr<UdevHidrawMonitor> monitor_;
};

}  // namespace korvane
