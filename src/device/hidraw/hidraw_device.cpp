#include "device/hidraw/hidraw_device.h"

#include <hidapi.h>

#include "device/hidraw/output_report_writer.h"
#include "platform/utf.h"

namespace korvane {
namespace {

struct HidDeviceCloser {
  void operator()(hid_device* device) const { hid_close(device); }
};
using HidHandle = std::unique_ptr<hid_device, HidDeviceCloser>;

// hidapi's reason for the last failure on a handle, in UTF-8.
std::string HidErrorText(const wchar_t* text) {
  if (text == nullptr) return {};
  std::u32string wide;
  for (; *text != L'\0'; ++text) wide.push_back(static_cast<char32_t>(*text));
  return Utf32ToUtf8(wide);
}

// An open hidraw node. It holds two hidapi handles on the node, one for the reading thread and
// one for the writing thread: hidapi keeps per-handle state (its last error) that both a read
// and a write replace, so one handle must never be used by two threads at once.
class HidrawDevice final : public HidDevice {
 public:
  HidrawDevice(EventLoop& loop, std::shared_ptr<HidListenerSlot> listener, HidrawInterface node,
               HidHandle readHandle, HidHandle writeHandle)
      : node_(std::move(node)),
        readHandle_(std::move(readHandle)),
        writeHandle_(std::move(writeHandle)),
        writer_([handle = writeHandle_.get()](std::span<const std::uint8_t> report) {
          const int written = hid_write(handle, report.data(), report.size());
          // hidapi keeps the reason per handle; this thread is the only user of this one.
          if (written < 0) return ReportWrite::Failed(HidErrorText(hid_error(handle)));
          return ReportWrite::Written(static_cast<std::size_t>(written));
        }),
        reader_(loop, std::move(listener), node_.info.path, node_.usesReportIds,
                [handle = readHandle_.get()](std::span<std::uint8_t> buffer, int timeoutMs) {
                  return hid_read_timeout(handle, buffer.data(), buffer.size(), timeoutMs);
                }) {}

  const HidDeviceInfo& Info() const override { return node_.info; }

  ReportWrite WriteOutputReport(std::span<const std::uint8_t> report) override {
    if (report.empty()) return ReportWrite::Failed("an empty report");
    return writer_.Write(report);
  }

 private:
  HidrawInterface node_;
  HidHandle readHandle_;
  HidHandle writeHandle_;
  OutputReportWriter writer_;  // its thread stops before the handles close
  InputReportReader reader_;   // last: its thread stops first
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
