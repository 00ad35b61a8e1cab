#include "device/hidraw/udev_monitor.h"

#include <libudev.h>

#include <stdexcept>
#include <string_view>

namespace korvane {

void UdevHidrawMonitor::UdevDeleter::operator()(udev* u) const {
  udev_unref(u);
}
void UdevHidrawMonitor::MonitorDeleter::operator()(udev_monitor* m) const {
  udev_monitor_unref(m);
}

UdevHidrawMonitor::UdevHidrawMonitor(EventLoop& loop, NodeCallback added, NodeCallback removed)
    : loop_(loop), added_(std::move(added)), removed_(std::move(removed)), udev_(udev_new()) {
  if (!udev_) throw std::runtime_error("udev is not available");
  // Events from udev rather than from the kernel: they come after the rules have run, so the
  // node exists and carries the access the rules give it.
  monitor_.reset(udev_monitor_new_from_netlink(udev_.get(), "udev"));
  if (!monitor_) throw std::runtime_error("cannot open the udev monitor");
  if (udev_monitor_filter_add_match_subsystem_devtype(monitor_.get(), "hidraw", nullptr) < 0 ||
      udev_monitor_enable_receiving(monitor_.get()) < 0)
    throw std::runtime_error("cannot receive udev events");
  // The socket is non-blocking: ReceiveEvents stops when it is drained.
  watch_ = loop_.WatchReadable(udev_monitor_get_fd(monitor_.get()), [this] { ReceiveEvents(); });
}

UdevHidrawMonitor::~UdevHidrawMonitor() {
  loop_.Unwatch(watch_);
}

void UdevHidrawMonitor::ReceiveEvents() {
  while (udev_device* device = udev_monitor_receive_device(monitor_.get())) {
    const char* action = udev_device_get_action(device);
    const char* devnode = udev_device_get_devnode(device);
    if (action && devnode) {
      const std::string node = devnode;
      const std::string_view what = action;
      if (what == "add") {
        added_(node);
      } else if (what == "remove") {
        removed_(node);
      }
    }
    udev_device_unref(device);
  }
}

}  // namespace korvane
