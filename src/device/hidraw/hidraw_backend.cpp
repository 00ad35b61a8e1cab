#include "device/hidraw/hidraw_backend.h"

#include <hidapi.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace korvane {
namespace {

constexpr const char* kSysfsRoot = "/sys";

}  // namespace

HidrawBackend::HidrawBackend(EventLoop& loop) : loop_(loop) {
  if (hid_init() != 0) throw std::runtime_error("hidapi cannot be initialised");
  try {
    monitor_ = std::make_unique<UdevHidrawMonitor>(
        loop_, [this](const std::string& node) { NodeAdded(node); },
        [this](const std::string& node) { NodeRemoved(node); });
  } catch (const std::runtime_error&) {
    monitor_.reset();  // enumeration still works; arrivals go unnoticed
  }
}

HidrawBackend::~HidrawBackend() {
  listener_->listener = nullptr;
  monitor_.reset();
  hid_exit();
}

void HidrawBackend::SetListener(HidListener* listener) {
  listener_->listener = listener;
}

std::vector<HidDeviceInfo> HidrawBackend::Enumerate() {
  std::vector<HidDeviceInfo> devices;
  for (HidrawInterface& node : PresentNodes(nullptr)) devices.push_back(std::move(node.info));
  return devices;
}

std::unique_ptr<HidDevice> HidrawBackend::Open(const std::string& path) {
  std::vector<HidrawInterface> present = PresentNodes(&path);
  if (present.empty()) return nullptr;
  return OpenHidrawDevice(loop_, listener_, std::move(present.front()));
}

std::optional<std::string> HidrawBackend::OpenFailure(const std::string& path) {
  if (PresentNodes(&path).empty()) return "the interface is gone";
  // The access the udev rules gave the node, as the open for reading and writing needs it.
  if (::access(path.c_str(), R_OK | W_OK) != 0) return std::string(std::strerror(errno));
  return std::nullopt;
}

// hidapi lists an interface once per usage pair of its descriptor; each node is taken once.
std::vector<HidrawInterface> HidrawBackend::PresentNodes(const std::string* onlyPath) {
  std::vector<HidrawInterface> nodes;
  hid_device_info* const list = hid_enumerate(0, 0);
  for (const hid_device_info* entry = list; entry != nullptr; entry = entry->next) {
    if (entry->path == nullptr) continue;
    const std::string path = entry->path;
    if (onlyPath != nullptr && path != *onlyPath) continue;
    const bool seen = std::any_of(nodes.begin(), nodes.end(),
                                  [&](const HidrawInterface& known) { return known.info.path == path; });
    if (!seen)
      nodes.push_back(DescribeHidrawInterface(kSysfsRoot, path, entry->vendor_id, entry->product_id));
  }
  hid_free_enumeration(list);
  return nodes;
}

void HidrawBackend::NodeAdded(const std::string& devnode) {
  for (const HidrawInterface& node : PresentNodes(&devnode)) {
    // The listener may be reset by a handler; look it up for each call.
    if (listener_->listener != nullptr) listener_->listener->HidDeviceArrived(node.info);
  }
}

void HidrawBackend::NodeRemoved(const std::string& devnode) {
  if (listener_->listener != nullptr) listener_->listener->HidDeviceRemoved(devnode);
}

}  // namespace korvane
