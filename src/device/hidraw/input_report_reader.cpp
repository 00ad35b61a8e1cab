#include "device/hidraw/input_report_reader.h"

#include <vector>

#include "device/hid_report_descriptor.h"
#include "device/hidraw/hidraw_interface.h"

namespace korvane {

InputReportReader::InputReportReader(EventLoop& loop, std::shared_ptr<HidListenerSlot> listener,
                                     std::string path, bool usesReportIds, ReadFunction read)
    : loop_(loop),
      listener_(std::move(listener)),
      path_(std::move(path)),
      usesReportIds_(usesReportIds),
      read_(std::move(read)),
      thread_([this] { ReadReports(); }) {}

InputReportReader::~InputReportReader() {
  stop_ = true;
  thread_.join();
  *open_ = false;  // only the loop's thread, which runs this, looks at it
}

void InputReportReader::ReadReports() {
  std::vector<std::uint8_t> buffer(kHidMaxReportBytes + 1);  // the report ID byte, then the data
  while (!stop_) {
    const int got = read_(buffer, kReadTimeoutMs);
    if (got < 0) return;  // the node failed; its removal reaches the listener from the udev monitor
    if (got == 0) continue;
    std::vector<std::uint8_t> report(buffer.begin(), buffer.begin() + got);
    loop_.Post([listener = listener_, open = open_, path = path_, usesReportIds = usesReportIds_,
                report = std::move(report)] {
      if (!*open || listener->listener == nullptr) return;
      const InputReportParts parts = SplitInputReport(report, usesReportIds);
      listener->listener->HidInputReport(path, parts.reportId, parts.data);
    });
  }
}

}  // namespace korvane
