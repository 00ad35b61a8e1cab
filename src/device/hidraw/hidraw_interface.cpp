/*
 * Builds the description of a hidraw node from its report descriptor in sysfs, and splits input
 * reports into ID and data. The description starts with the path and ids it was given, and a step
 * that yields nothing usable returns it as it stands. The usesReportIds found here later tells the
 * split whether the first byte is an ID.
 */
#include "device/hidraw/hidraw_interface.h"

#include <algorithm>
#include <cctype>

#include "device/hid_report_descriptor.h"
#include "platform/file_io.h"

namespace korvane {
namespace {

// The kernel's limit for a report descriptor.
constexpr std::uintmax_t kMaxDescriptorBytes = 4096;

// "hidraw" and a number, nothing else: the only names looked up below sysfs.
bool IsHidrawNodeName(const std::string& name) {
  constexpr std::string_view kPrefix = "hidraw";
  // "hidraw12" passes; "hidraw" alone, with no number, does not.
  if (name.size() <= kPrefix.size() || !name.starts_with(kPrefix)) return false;
  return std::all_of(name.begin() + kPrefix.size(), name.end(),
                     [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; });
}

}  // namespace

HidrawInterface DescribeHidrawInterface(const std::filesystem::path& sysfsRoot, const std::string& devnode,
                                        std::uint16_t vendorId, std::uint16_t productId) {
  HidrawInterface result;
  result.info.path = devnode;
  result.info.vendorId = vendorId;
  result.info.productId = productId;

  const std::string node = std::filesystem::path(devnode).filename().string();
  if (!IsHidrawNodeName(node)) return result;
  const auto bytes = ReadFileBytes(sysfsRoot / "class" / "hidraw" / node / "device" / "report_descriptor",
                                   kMaxDescriptorBytes);
  if (!bytes) return result;
  const HidReportDescriptor descriptor = ParseHidReportDescriptor(*bytes);
  if (descriptor.collections.empty()) return result;

  const HidTopLevelCollection& first = descriptor.collections.front();
  // This flag covers the whole descriptor, while the fields below come from its first collection
  // alone.
  result.usesReportIds = descriptor.usesReportIds;
  result.info.usagePage = first.usagePage;
  result.info.usage = first.usage;
  result.info.inputReportLength = first.input.MaxByteLength();
  result.info.outputReportLength = first.output.MaxByteLength();
  result.info.inputValueReportIds = first.input.valueReportIds;
  result.info.outputValueReportIds = first.output.valueReportIds;
  return result;
}

InputReportParts SplitInputReport(std::span<const std::uint8_t> report, bool usesReportIds) {
  // The empty test keeps report[0] within bounds. With IDs in use, 05 10 20 gives ID 5 and a view
  // of 10 20, valid as long as the caller's buffer.
  if (!usesReportIds || report.empty()) return {0, report};
  return {report[0], report.subspan(1)};
}

}  // namespace korvane
