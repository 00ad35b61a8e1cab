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
  for (std::size_t i = 0; i < reports.reports.size(); ++i) {
    const auto& report = reports.reports[i];
    Require(report.byteLength >= 2 && report.byteLength <= korvane::kHidMaxReportBytes + 1);
    Require(i == 0 || reports.reports[i - 1].id < report.id);
  }
  for (std::size_t i = 0; i < reports.valueReportIds.size(); ++i) {
    Require(i == 0 || reports.valueReportIds[i - 1] < reports.valueReportIds[i]);
    Require(reports.ByteLength(reports.valueReportIds[i]) > 0);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto descriptor = korvane::ParseHidReportDescriptor(std::span(data, size));
  if (descriptor.error != korvane::HidDescriptorError::kNone) Require(descriptor.collections.empty());
  for (const auto& collection : descriptor.collections) {
    CheckReports(collection.input);
    CheckReports(collection.output);
    CheckReports(collection.feature);
  }
  return 0;
}
