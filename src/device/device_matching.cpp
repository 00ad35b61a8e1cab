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
  return device.VendorId == ids.VendorId && device.ProductId == ids.ProductId;
}

bool IsOurDevice(const HidDeviceInfo& device, const ReceiverIds& ids) {
  return HasReceiverIds(device, ids) && device.UsagePage == kReceiverUsagePage &&
         device.Usage == kReceiverUsage && device.InputReportLength == kReceiverInputReportLength &&
         device.OutputReportLength == kReceiverOutputReportLength &&
         HasReportId(device.InputValueReportIds, kDeviceReportId) &&
         HasReportId(device.OutputValueReportIds, kDeviceReportId);
}

}  // namespace korvane
