#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "device/device_matching.h"
#include "device/hid_backend.h"

namespace korvane::test {

// The receiver's interface as the matching rule wants it.
inline HidDeviceInfo ReceiverInfo(std::string path, const ReceiverIds& ids) {
  HidDeviceInfo info;
  info.path = std::move(path);
  info.vendorId = static_cast<std::uint16_t>(ids.vendorId);
  info.productId = static_cast<std::uint16_t>(ids.productId);
  info.usagePage = 0xF1F2;
  info.usage = 0xF1F2;
  info.inputReportLength = 6;
  info.outputReportLength = 7;
  info.inputValueReportIds = {5};
  info.outputValueReportIds = {5};
  return info;
}

// A HidBackend under the test's control: it lists the devices the test put in, records every
// output report, and answers a write as onWrite says (by default: all bytes written). The test
// delivers arrivals, removals and input reports itself.
class FakeHidBackend final : public HidBackend {
 public:
  struct Write {
    std::string path;
    std::vector<std::uint8_t> report;
  };

  std::vector<HidDeviceInfo> devices;
  std::vector<Write> writes;
  std::vector<std::string> opened;
  // Paths that are listed but may not be opened, with the system's reason.
  std::map<std::string, std::string> refused;
  std::function<ReportWrite(const Write&)> onWrite;

  void SetListener(HidListener* l) override { listener = l; }
  std::vector<HidDeviceInfo> Enumerate() override { return devices; }
  std::unique_ptr<HidDevice> Open(const std::string& path) override {
    if (refused.contains(path)) return nullptr;
    for (const auto& d : devices) {
      if (d.path == path) {
        opened.push_back(path);
        return std::make_unique<Device>(*this, d);
      }
    }
    return nullptr;
  }

  std::optional<std::string> OpenFailure(const std::string& path) override {
    const auto it = refused.find(path);
    if (it == refused.end()) return std::nullopt;
    return it->second;
  }

  void Arrive(const HidDeviceInfo& device) {
    devices.push_back(device);
    listener->HidDeviceArrived(device);
  }
  void Remove(const std::string& path) {
    std::erase_if(devices, [&](const HidDeviceInfo& d) { return d.path == path; });
    listener->HidDeviceRemoved(path);
  }
  void Input(const std::string& path, std::uint8_t reportId, std::vector<std::uint8_t> data) {
    listener->HidInputReport(path, reportId, data);
  }

  HidListener* listener = nullptr;

 private:
  class Device final : public HidDevice {
   public:
    Device(FakeHidBackend& owner, HidDeviceInfo info) : owner_(owner), info_(std::move(info)) {}
    const HidDeviceInfo& Info() const override { return info_; }
    ReportWrite WriteOutputReport(std::span<const std::uint8_t> report) override {
      owner_.writes.push_back({info_.path, {report.begin(), report.end()}});
      if (owner_.onWrite) return owner_.onWrite(owner_.writes.back());
      return ReportWrite::Written(report.size());
    }

   private:
    FakeHidBackend& owner_;
    HidDeviceInfo info_;
  };
};

}  // namespace korvane::test
