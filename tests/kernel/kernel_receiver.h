#pragma once

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "device/device_matching.h"
#include "device/simulated_receiver.h"
#include "device/simulation_options.h"
#include "kernel/uhid_device.h"
#include "platform/event_loop.h"

namespace korvane::kernel {

// The simulated receiver behind real kernel devices: each receiver of the simulation (two with
// the option "two") becomes a vendor interface and a boot mouse made through uhid, with the
// configured ids. What is written to the vendor interface's hidraw node reaches the simulated
// firmware, and its acknowledgements and battery reports go back as input reports, so the
// firmware behaviour tested through the kernel is the one tested everywhere else. A receiver the
// firmware unplugs (option unplug=K) is destroyed in the kernel, as pulling it out would.
class KernelReceiver final : private HidListener {
 public:
  struct Node {
    std::string vendor;  // the hidraw node of the vendor interface
    std::string mouse;   // that of the boot mouse
  };

  // tag names the devices (HID_UNIQ "<tag>-<receiver>"); every output report is appended to
  // log when given, one line of lower-case hexadecimal bytes, report ID first. Throws
  // std::system_error when uhid refuses.
  KernelReceiver(EventLoop& loop, const ReceiverIds& ids, const SimulationOptions& options, std::string tag,
                 std::optional<std::filesystem::path> log);
  ~KernelReceiver() override;
  KernelReceiver(const KernelReceiver&) = delete;
  KernelReceiver& operator=(const KernelReceiver&) = delete;

  std::size_t Count() const { return receivers_.size(); }
  // The hidraw nodes of receiver i once the kernel made them (nothing yet, or when it is gone).
  std::optional<Node> Nodes(std::size_t i) const;
  // A battery report from every receiver present.
  void SendBatteryReport(std::uint8_t reading) { simulation_.SendBatteryReport(reading); }
  // Receiver i goes, as if pulled out.
  void Remove(std::size_t i);
  bool AnyPresent() const;
  // Called with the receiver's number when the firmware unplugged it.
  void OnRemoved(std::function<void(std::size_t)> removed) { removed_ = std::move(removed); }

 private:
  struct Receiver {
    std::string simulatedPath;
    std::unique_ptr<HidDevice> firmware;
    std::unique_ptr<UhidDevice> vendor;
    std::unique_ptr<UhidDevice> mouse;
    EventLoop::WatchId vendorWatch = 0;
    EventLoop::WatchId mouseWatch = 0;
  };

  void HidDeviceArrived(const HidDeviceInfo&) override {}
  void HidDeviceRemoved(const std::string& path) override;
  void HidInputReport(const std::string& path, std::uint8_t reportId,
                      std::span<const std::uint8_t> data) override;
  void VendorEvents(std::size_t i);
  void MouseEvents(std::size_t i);
  std::optional<std::size_t> ReceiverOf(const std::string& simulatedPath) const;

  EventLoop& loop_;
  SimulatedReceiver simulation_;
  std::vector<Receiver> receivers_;
  std::optional<std::ofstream> log_;
  std::function<void(std::size_t)> removed_;
};

// The hidraw node ("/dev/hidrawN") of the HID device with this HID_UNIQ and HID_PHYS, from sysfs.
std::optional<std::string> FindHidrawNode(const std::string& uniq, const std::string& phys);

}  // namespace korvane::kernel
