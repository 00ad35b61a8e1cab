// Feeds arbitrary bytes to the report-descriptor parser. Besides the sanitizers' checks it
// traps when a result breaks what callers rely on.
#include <cstddef>
#include <cstdint>
#include <span>

#include "device/hid_report_descriptor.h"

namespace {

void Require(bool condition) {
  if (!condition) __builtin_trap();
}

void CheckReports(const korvane::HidReports& reports) {
  for (std::size_t i = 0; i < reports.Reports.size(); ++i) {
    const auto& report = reports.Reports[i];
    Require(report.ByteLength >= 2 && report.ByteLength <= korvane::kHidMaxReportBytes + 1);
    Require(i == 0 || reports.Reports[i - 1].Id < report.Id);
  }
  for (std::size_t i = 0; i < reports.ValueReportIds.size(); ++i) {
    Require(i == 0 || reports.ValueReportIds[i - 1] < reports.ValueReportIds[i]);
    Require(reports.ByteLength(reports.ValueReportIds[i]) > 0);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto descriptor = korvane::ParseHidReportDescriptor(std::span(data, size));
  if (descriptor.Error != korvane::HidDescriptorError::kNone) Require(descriptor.Collections.empty());
  for (const auto& collection : descriptor.Collections) {
    CheckReports(collection.Input);
    CheckReports(collection.Output);
    CheckReports(collection.Feature);
  }
  return 0;
}
