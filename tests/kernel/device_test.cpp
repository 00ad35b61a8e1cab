// The hidraw backend and the device link through the kernel: the receiver's interfaces made
// through uhid, enumerated by hidapi, described from the report descriptors in sysfs, followed
// through udev, written and read through /dev/hidraw.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "device/battery_monitor.h"
#include "device/device_link.h"
#include "device/hidraw/hidraw_backend.h"
#include "device/profile_upload.h"
#include "kernel/expected_upload.h"
#include "kernel/receiver_process.h"
#include "platform/memory_pointer_system.h"
#include "platform/poll_event_loop.h"
#include "profile/profile_table.h"
#include "support/param_name.h"
#include "support/temp_dir.h"

namespace korvane::kernel {
namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;

// Drives the device link inside the test process, on a real event loop, against kernel devices
// held by a ReceiverProcess. A test either calls link.Enumerate for devices already present or
// runs the loop with RunLoopUntil so that arrivals, removals and input reports get through. The
// link reports to RecordingHost, whose event list shows the order of connections, and
// ProfileUploader sends its commands through the same link. These ids are the ones the link looks
// for and the ones IsOurDevice is asked about.
constexpr ReceiverIds kIds{0x1209, 0x0001};
// An upper limit for events that must come. Checks that nothing happens use shorter waits of their
// own, because they last their full time whenever they pass.
constexpr seconds kEventTimeout{20};

class RecordingHost final : public DeviceLinkHost, public BatteryView, public TransferUi {
 public:
  // Tests compare the whole list, so an extra or brief connection fails them even if the final
  // state is right.
  std::vector<std::string> events;
  void DeviceConnected() override { events.push_back("connected"); }
  void DeviceDisconnected() override { events.push_back("disconnected"); }
  void ShowBattery(const BatteryDisplay&) override {}
  void SetTransferUi(bool) override {}
};

class KernelDeviceTest : public testing::Test {
 protected:
  void SetUp() override {
    if (!InKernelVm()) GTEST_SKIP() << "kernel tests run in the VM of scripts/kernel-test";
    link.SetApplicationReady(true);
  }

  // The result points into the caller's vector, which must outlive it and stay unchanged; nullptr
  // when no device has that path.
  const HidDeviceInfo* Find(const std::vector<HidDeviceInfo>& devices, const std::string& path) {
    const auto it =
        std::find_if(devices.begin(), devices.end(), [&](const auto& d) { return d.path == path; });
    return it == devices.end() ? nullptr : &*it;
  }
  bool ConnectedTo(const std::string& path) const {
    // The order matters: the device info is dereferenced only once the link is ready, so this can
    // be polled while nothing is connected.
    return link.DeviceReady() && link.ConnectedDeviceInfo()->path == path;
  }
  ProfileUploader Uploader() {
    // The link is the command sender here, so an upload goes to the real node and its failures are
    // those of the kernel device.
    return ProfileUploader({table, link, pointer, host, [] { return WriteResult{}; }, [] { return false; }});
  }

  test::TempDir dir;
  // Declared before the backend, battery monitor and link that are built on it; destruction runs
  // in reverse, so it outlives them.
  PollEventLoop loop;
  HidrawBackend backend{loop};
  RecordingHost host;
  BatteryMonitor battery{loop, host, [] { return std::uint8_t{0}; }};
  DeviceLink link{loop, backend, kIds, battery, host};
  ProfileTable table{dir / "config", [] { return -1; }};
  MemoryPointerSystem pointer;
};

TEST_F(KernelDeviceTest, EnumerationTakesTheVendorInterfaceNeverTheMouse) {
  ReceiverProcess receiver({"--tag", "enumeration"});
  const auto nodes = receiver.WaitReady();
  ASSERT_EQ(nodes.size(), 1u);
  const std::vector<HidDeviceInfo> devices = backend.Enumerate();

  const HidDeviceInfo* vendor = Find(devices, nodes[0].vendor);
  ASSERT_NE(vendor, nullptr);
  EXPECT_EQ(vendor->vendorId, 0x1209);
  EXPECT_EQ(vendor->productId, 0x0001);
  EXPECT_EQ(vendor->usagePage, 0xF1F2);
  EXPECT_EQ(vendor->usage, 0xF1F2);
  EXPECT_EQ(vendor->inputReportLength, 6u);
  // The report ID and the six bytes of a command.
  EXPECT_EQ(vendor->outputReportLength, 7u);
  EXPECT_EQ(vendor->inputValueReportIds, std::vector<std::uint8_t>{5});
  EXPECT_EQ(vendor->outputValueReportIds, std::vector<std::uint8_t>{5});
  EXPECT_TRUE(IsOurDevice(*vendor, kIds));

  // The mouse interface has the receiver's ids too, but not its collection or reports.
  const HidDeviceInfo* mouse = Find(devices, nodes[0].mouse);
  ASSERT_NE(mouse, nullptr);
  EXPECT_EQ(mouse->vendorId, 0x1209);
  EXPECT_EQ(mouse->usagePage, 0x0001);
  EXPECT_EQ(mouse->usage, 0x0002);
  EXPECT_EQ(mouse->outputReportLength, 0u);
  EXPECT_FALSE(IsOurDevice(*mouse, kIds));

  link.Enumerate();
  ASSERT_TRUE(link.DeviceReady());
  EXPECT_EQ(link.ConnectedDeviceInfo()->path, nodes[0].vendor);
}

struct ForeignCase {
  const char* name;
  const char* options;
};

class KernelForeignReceiverTest : public KernelDeviceTest, public testing::WithParamInterface<ForeignCase> {};

TEST_P(KernelForeignReceiverTest, IsNeverTakenAtEnumerationOrArrival) {
  // Arrival first: the link is there when the kernel makes the device.
  ReceiverProcess receiver({"--tag", "foreign", std::string("--simulate=") + GetParam().options});
  ASSERT_EQ(receiver.WaitReady().size(), 1u);
  // Running the loop gives the arrival a chance to be handled; the Enumerate below then tries the
  // other way in, with the device already present.
  EXPECT_FALSE(RunLoopUntil(
      loop, [&] { return link.DeviceReady(); }, milliseconds(1500)));
  link.Enumerate();
  EXPECT_FALSE(link.DeviceReady());
  // Catches a link that connected and let go again, which the DeviceReady checks could miss.
  EXPECT_TRUE(host.events.empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, KernelForeignReceiverTest,
                         testing::Values(ForeignCase{"UsagePageFF00", "usage-page=ff00"},
                                         ForeignCase{"ReportId5OnlyForOutput", "no-input-id"}),
                         [](const auto& c) { return test::ParamName(std::string_view(c.param.name)); });

TEST_F(KernelDeviceTest, ArrivalAndRemovalComeThroughUdevAndReportsThroughHidraw) {
  // Finding nothing first proves that the later connection comes from the arrival and not from
  // this scan.
  link.Enumerate();
  ASSERT_FALSE(link.DeviceReady());
  // Held by pointer so that reset() can take the device away in mid-test while the link and loop
  // live on.
  auto receiver = std::make_unique<ReceiverProcess>(std::vector<std::string>{"--tag", "arrival"});
  const auto nodes = receiver->WaitReady();
  ASSERT_EQ(nodes.size(), 1u);
  ASSERT_TRUE(RunLoopUntil(
      loop, [&] { return ConnectedTo(nodes[0].vendor); }, kEventTimeout));

  // A command written to the node is acknowledged by the firmware behind the kernel device.
  EXPECT_TRUE(link.SendDeviceCommand({0xB2, 0, 9, 9, 0, 5}));
  receiver->Send("battery 230");
  EXPECT_TRUE(RunLoopUntil(
      loop, [&] { return battery.Level() == 230; }, kEventTimeout));

  receiver.reset();
  EXPECT_TRUE(RunLoopUntil(
      loop, [&] { return !link.DeviceReady(); }, kEventTimeout));
  EXPECT_EQ(host.events, (std::vector<std::string>{"connected", "disconnected"}));
}

TEST_F(KernelDeviceTest, TwoReceiversTheFirstAcceptedIsUsedAndTheOtherTakesOverAtItsRemoval) {
  ReceiverProcess receivers({"--tag", "two", "--simulate=two"});
  const auto nodes = receivers.WaitReady();
  ASSERT_EQ(nodes.size(), 2u);
  link.Enumerate();
  ASSERT_TRUE(link.DeviceReady());
  // Either node may be accepted first. If the link's path is not nodes[0], first becomes 1 and
  // other 0; the assertion below then rejects a path that is neither.
  const std::size_t first = link.ConnectedDeviceInfo()->path == nodes[0].vendor ? 0 : 1;
  const std::size_t other = 1 - first;
  ASSERT_EQ(link.ConnectedDeviceInfo()->path, nodes[first].vendor);
  // The other one's arrival while connected changes nothing; its removal neither.
  EXPECT_FALSE(RunLoopUntil(
      loop, [&] { return !ConnectedTo(nodes[first].vendor); }, milliseconds(500)));

  receivers.Send("remove " + std::to_string(first));
  // The test does not enumerate again: the link must move to the remaining receiver by itself
  // while the loop runs.
  ASSERT_TRUE(RunLoopUntil(
      loop, [&] { return ConnectedTo(nodes[other].vendor); }, kEventTimeout));
  EXPECT_TRUE(link.SendDeviceCommand({0xB2, 1, 9, 9, 0, 4}));
  EXPECT_EQ(host.events, (std::vector<std::string>{"connected", "disconnected", "connected"}));
}

TEST_F(KernelDeviceTest, UnplugInTheMiddleOfAnUploadFailsAtThatCommandAndTheNextReceiverIsTaken) {
  std::mt19937 random = ProfileRandom();
  const TProfileRecord profile = RandomProfile(random);
  // Selects the table entry first, since Edited() on the next line refers to the selected one.
  table.SetEditedIndex(0);
  table.Edited() = profile;
  const std::vector<DeviceCommand> expected = ExpectedUpload(profile, false);
  // Counted from 1, and the same number as in the option below. Command 10 is expected[9], the
  // third after the six DPI levels and rate and light.
  constexpr unsigned kUnplugAt = 10;

  ReceiverProcess first(
      {"--tag", "unplugged", "--simulate=unplug=10", "--log", (dir / "first.log").string()});
  ASSERT_EQ(first.WaitReady().size(), 1u);
  link.Enumerate();
  ASSERT_TRUE(link.DeviceReady());
  const UploadResult result = Uploader().UploadProfile(false);
  ASSERT_TRUE(result.failure.has_value());
  EXPECT_EQ(result.failure->command, expected[kUnplugAt - 1]);
  EXPECT_EQ(result.failure->failure, CommandFailure::Removed) << result.failure->Message();
  EXPECT_TRUE(first.WaitForLine("removed 0", kEventTimeout));
  // The upload has already failed by now; the link's own change to disconnected is waited for
  // separately, with the loop running.
  EXPECT_TRUE(RunLoopUntil(
      loop, [&] { return !link.DeviceReady(); }, kEventTimeout));
  // The kernel device got the commands up to the one it went with, and nothing after.
  const auto sent = ExpectedReports(expected);
  // Ten lines, the failed command included: the device logged it before going away.
  EXPECT_EQ(ReadLines(dir / "first.log"), std::vector<std::string>(sent.begin(), sent.begin() + kUnplugAt));

  ReceiverProcess next({"--tag", "next", "--log", (dir / "next.log").string()});
  const auto nodes = next.WaitReady();
  ASSERT_EQ(nodes.size(), 1u);
  ASSERT_TRUE(RunLoopUntil(
      loop, [&] { return ConnectedTo(nodes[0].vendor); }, kEventTimeout));
  const UploadResult again = Uploader().UploadProfile(false);
  EXPECT_FALSE(again.failure.has_value()) << again.failure->Message();
  // The second upload starts again from the first command, so the new device's log holds the full
  // sequence and not just the remainder.
  EXPECT_EQ(ReadLines(dir / "next.log"), sent);
}

}  // namespace
}  // namespace korvane::kernel
