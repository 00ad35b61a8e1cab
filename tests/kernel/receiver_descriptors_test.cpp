/*
 * Checks that the descriptors built for the kernel devices describe the same receiver as the
 * simulation. Each parameterised case turns an option string into a simulated receiver, builds its
 * vendor descriptor, parses that back and compares the result with the simulation's own device
 * info. Both are then put to IsOurDevice, which must give the same expected answer. Two plain
 * tests cover the refused report lengths and the mouse descriptor.
 */
#include "kernel/receiver_descriptors.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "device/device_matching.h"
#include "device/hid_report_descriptor.h"
#include "device/simulated_receiver.h"
#include "support/virtual_event_loop.h"

namespace korvane::kernel {
namespace {

constexpr ReceiverIds kIds{0x1209, 0x0001};

struct DescriptorCase {
  const char* name;
  const char* options;
  // The answer IsOurDevice must give, both for the simulated info and for what the descriptor
  // declares.
  bool ours;
};

class ReceiverDescriptorsTest : public ::testing::TestWithParam<DescriptorCase> {};

// The kernel device is made from this descriptor: what the kernel reads from it must be the
// receiver the simulation presents, so the matching rule judges both alike.
TEST_P(ReceiverDescriptorsTest, TheVendorDescriptorDeclaresWhatTheSimulationPresents) {
  test::VirtualEventLoop loop;
  SimulatedReceiver simulation(loop, kIds, ParseSimulationOptions(GetParam().options));
  const HidDeviceInfo simulated = simulation.Enumerate().at(0);

  const HidReportDescriptor d = ParseHidReportDescriptor(VendorInterfaceDescriptor(simulated));
  ASSERT_EQ(d.error, HidDescriptorError::kNone);
  // Asserted rather than expected, because the next line indexes the first collection.
  ASSERT_EQ(d.collections.size(), 1u);
  const HidTopLevelCollection& c = d.collections[0];
  EXPECT_EQ(c.usagePage, simulated.usagePage);
  EXPECT_EQ(c.usage, simulated.usage);
  EXPECT_EQ(c.input.MaxByteLength(), simulated.inputReportLength);
  EXPECT_EQ(c.output.MaxByteLength(), simulated.outputReportLength);
  EXPECT_EQ(c.output.valueReportIds, simulated.outputValueReportIds);
  // Only the presence of the device's report ID is compared: with "no-input-id" the simulation
  // lists no input IDs, while the descriptor still has input fields under another ID.
  EXPECT_EQ(c.input.HasValueReportId(kDeviceReportId), !simulated.inputValueReportIds.empty());

  // Starts as a copy because a report descriptor carries no vendor or product ID; the fields it
  // does declare are then overwritten with the parsed ones.
  HidDeviceInfo declared = simulated;
  declared.usagePage = c.usagePage;
  declared.usage = c.usage;
  declared.inputReportLength = c.input.MaxByteLength();
  declared.outputReportLength = c.output.MaxByteLength();
  declared.inputValueReportIds = c.input.valueReportIds;
  declared.outputValueReportIds = c.output.valueReportIds;
  EXPECT_EQ(IsOurDevice(declared, kIds), GetParam().ours);
  EXPECT_EQ(IsOurDevice(simulated, kIds), GetParam().ours);
}

INSTANTIATE_TEST_SUITE_P(Simulations, ReceiverDescriptorsTest,
                         ::testing::Values(DescriptorCase{"Receiver", "", true},
                                           DescriptorCase{"OtherUsagePage", "usage-page=FF00", false},
                                           DescriptorCase{"InputWithoutItsReportId", "no-input-id", false}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(ReceiverDescriptors, ReportsOfOtherLengthsThanTheTablesAreRefused) {
  HidDeviceInfo info;
  // The input length is the accepted one, so the output length, 9 instead of 7, is what causes the
  // refusal.
  info.inputReportLength = 6;
  info.outputReportLength = 9;
  EXPECT_THROW(VendorInterfaceDescriptor(info), std::invalid_argument);
}

TEST(ReceiverDescriptors, TheMouseInterfaceIsABootMouseWithoutOutput) {
  const HidReportDescriptor d = ParseHidReportDescriptor(BootMouseDescriptor());
  ASSERT_EQ(d.collections.size(), 1u);
  // Usage page 1 with usage 2 is Generic Desktop, Mouse.
  EXPECT_EQ(d.collections[0].usagePage, 0x0001);
  EXPECT_EQ(d.collections[0].usage, 0x0002);
  EXPECT_FALSE(d.usesReportIds);
  EXPECT_EQ(d.collections[0].output.MaxByteLength(), 0u);
}

}  // namespace
}  // namespace korvane::kernel
