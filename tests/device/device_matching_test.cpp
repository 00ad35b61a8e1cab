/*
 * Checks the rule that decides whether a HID interface is the receiver. Every case starts from a
 * description that matches, applies its own change and compares the verdict with the expected one,
 * so a refusal can be traced to that change.
 */
#include "device/device_matching.h"

#include <gtest/gtest.h>

#include <functional>

#include "support/fake_hid_backend.h"

namespace korvane {
namespace {

// Used both to build the device and to match it, so the ids differ only where a case alters them.
constexpr ReceiverIds kIds{0x1209, 0x0001};

struct MatchCase {
  const char* name;
  std::function<void(HidDeviceInfo&)> change;
  bool accepted;
};
// GoogleTest finds this by argument-dependent lookup; without it, failures would show the struct
// as raw bytes.
void PrintTo(const MatchCase& c, std::ostream* os) {
  *os << c.name;
}

class IsOurDeviceTest : public ::testing::TestWithParam<MatchCase> {};

TEST_P(IsOurDeviceTest, FollowsTheMatchingRule) {
  // Built anew for each case, so no change carries over to the next.
  HidDeviceInfo device = korvane::test::ReceiverInfo("/dev/hidraw0", kIds);
  GetParam().change(device);
  EXPECT_EQ(IsOurDevice(device, kIds), GetParam().accepted);
}

const MatchCase kMatchCases[] = {
    {"Receiver", [](HidDeviceInfo&) {}, true},
    {"OtherVendor", [](HidDeviceInfo& d) { d.vendorId = 0x1208; }, false},
    {"OtherProduct", [](HidDeviceInfo& d) { d.productId = 0x0002; }, false},
    {"VendorUsagePageFF00", [](HidDeviceInfo& d) { d.usagePage = 0xFF00; }, false},
    {"OtherUsage", [](HidDeviceInfo& d) { d.usage = 0x0001; }, false},
    {"InputReportOf7", [](HidDeviceInfo& d) { d.inputReportLength = 7; }, false},
    {"InputReportOf5", [](HidDeviceInfo& d) { d.inputReportLength = 5; }, false},
    {"OutputReportOf6", [](HidDeviceInfo& d) { d.outputReportLength = 6; }, false},
    {"OutputReportOf65", [](HidDeviceInfo& d) { d.outputReportLength = 65; }, false},
    // Six-byte input reports, but report ID 5 exists only for output.
    {"ReportId5OnlyForOutput", [](HidDeviceInfo& d) { d.inputValueReportIds = {1}; }, false},
    {"ReportId5OnlyForInput", [](HidDeviceInfo& d) { d.outputValueReportIds.clear(); }, false},
    // A failed capability query leaves no entries.
    {"NoCapabilities",
     [](HidDeviceInfo& d) {
       d.inputValueReportIds.clear();
       d.outputValueReportIds.clear();
     },
     false},
    {"SeveralReportIds",
     [](HidDeviceInfo& d) {
       // ID 5 is in both lists, last in one and in the middle of the other: other IDs beside it
       // must not matter.
       d.inputValueReportIds = {1, 2, 5};
       d.outputValueReportIds = {3, 5, 9};
     },
     true},
};

// Names become part of the test names, so they must be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Cases, IsOurDeviceTest, ::testing::ValuesIn(kMatchCases),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

}  // namespace
}  // namespace korvane
