#include "device/hidraw/hidraw_device.h"

#include <hidapi.h>

namespace korvane {
namespace {

struct HidDeviceCloser {
  void operator()(hid_device* device) const { hid_close(device); }
};
using HidHandle = std::unique_ptr<hid_device, HidDeviceCloser>;

// An open hidraw node. It holds two hidapi handles on the node, one for the reading thread and
// one for writes from the loop's thread: hidapi keeps per-handle state (its last error) that
// both a read and a write replace, so one handle must never be used by two threads at once.
class HidrawDevice final : public HidDevice {
 public:
  HidrawDevice(EventLoop& loop, std::shared_ptr<HidListenerSlot> listener, HidrawInterface node,
               HidHandle readHandle, HidHandle writeHandle)
      : node_(std::move(node)),
        readHandle_(std::move(readHandle)),
        writeHandle_(std::move(writeHandle)),
        reader_(loop, std::move(listener), node_.info.path, node_.usesReportIds,
                [handle = readHandle_.get()](std::span<std::uint8_t> buffer, int timeoutMs) {
                  return hid_read_timeout(handle, buffer.data(), buffer.size(), timeoutMs);
                }) {}

  const HidDeviceInfo& Info() const override { return node_.info; }

  std::optional<std::size_t> WriteOutputReport(std::span<const std::uint8_t> report) override {
    if (report.empty()) return std::nullopt;
    const int written = hid_write(writeHandle_.get(), report.data(), report.size());
    if (written < 0) return std::nullopt;
    return static_cast<std::size_t>(written);
  }

 private:
  HidrawInterface node_;
  HidHandle readHandle_;
  HidHandle writeHandle_;
  InputReportReader reader_;  // last: its thread stops before the handles close
};

}  // namespace

std::unique_ptr<HidDevice> OpenHidrawDevice(EventLoop& loop, std::shared_ptr<HidListenerSlot> listener,
                                            HidrawInterface node) {
  HidHandle readHandle(hid_open_path(node.info.path.c_str()));
  HidHandle writeHandle(hid_open_path(node.info.path.c_str()));
  if (!readHandle || !writeHandle) return nullptr;
  return std::make_unique<HidrawDevice>(loop, std::move(listener), std::move(node), std::move(readHandle),
                                        std::move(writeHandle));
}

}  // namespace korvane
