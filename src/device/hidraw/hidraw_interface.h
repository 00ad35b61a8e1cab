#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

#include "device/hid_backend.h"

namespace korvane {

// What the hidraw backend knows of one hidraw node: the description the matching rule sees and
// whether the device numbers its reports (which decides how an input report is split).
struct HidrawInterface {
  HidDeviceInfo info;
  bool usesReportIds = false;
};

// Describes the hidraw node `devnode` ("/dev/hidrawN") of a device with the given ids from its
// report descriptor in sysfs (`sysfsRoot`/class/hidraw/hidrawN/device/report_descriptor). The
// usage and report fields are those of the descriptor's first top-level collection; they stay
// empty when the descriptor cannot be read or is malformed, and when devnode is not a hidraw
// node's name (so that no other file is ever read).
HidrawInterface DescribeHidrawInterface(const std::filesystem::path& sysfsRoot, const std::string& devnode,
                                        std::uint16_t vendorId, std::uint16_t productId);

// An input report as hidraw reads it: the report ID first when the device numbers its reports,
// otherwise the data alone (report ID 0).
struct InputReportParts {
  std::uint8_t reportId = 0;
  std::span<const std::uint8_t> data;
};
InputReportParts SplitInputReport(std::span<const std::uint8_t> report, bool usesReportIds);

}  // namespace korvane
