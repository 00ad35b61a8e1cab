#include "device/device_matching.h"

#include <algorithm>

#include "device/device_command.h"

namespace korvane {
namespace {

bool HasReportId(const std::vector<std::uint8_t>& ids, std::uint8_t id) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

}  // namespace

bool HasReceiverIds(const HidDeviceInfo& device, const ReceiverIds& ids) {
  return device.vendorId == ids.vendorId && device.productId == ids.productId;
}

bool IsOurDevice(const HidDeviceInfo& device, const ReceiverIds& ids) {
  return HasReceiverIds(device, ids) && device.usagePage == kReceiverUsagePage &&
         device.usage == kReceiverUsage && device.inputReportLength == kReceiverInputReportLength &&
         device.outputReportLength == kReceiverOutputReportLength &&
         HasReportId(device.inputValueReportIds, kDeviceReportId) &&
         HasReportId(device.outputValueReportIds, kDeviceReportId);
}

}  // namespace korvane
