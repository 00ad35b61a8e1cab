#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/event_loop.h"

struct udev;
struct udev_monitor;

namespace korvane {

// Follows the arrival and removal of hidraw nodes through udev. The monitor's socket is watched
// by the event loop, so nothing polls: the callbacks run on the loop's thread when udev has
// finished with a node (its access rules applied), and an idle program sleeps.
class UdevHidrawMonitor {
 public:
  using NodeCallback = std::function<void(const std::string& devnode)>;

  // Throws std::runtime_error when udev cannot be reached (no netlink socket).
  UdevHidrawMonitor(EventLoop& loop, NodeCallback added, NodeCallback removed);
  ~UdevHidrawMonitor();
  UdevHidrawMonitor(const UdevHidrawMonitor&) = delete;
  UdevHidrawMonitor& operator=(const UdevHidrawMonitor&) = delete;

 private:
  // Takes every event the socket holds; called when it is readable.
  void ReceiveEvents();

  struct UdevDeleter {
    void operator()(udev* u) const;
  };
  struct MonitorDeleter {
    void operator()(udev_monitor* m) const;
  };

  EventLoop& loop_;
  NodeCallback added_;
  NodeCallback removed_;
  std::unique_ptr<udev, UdevDeleter> udev_;
  std::unique_ptr<udev_monitor, MonitorDeleter> monitor_;
  EventLoop::WatchId watch_ = 0;
};

}  // namespace korvane
