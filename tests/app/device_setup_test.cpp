/*
 * Builds a DeviceSetup from a fixture's parts and varying options, then checks which devices and
 * pointer desktop it ends up with. A string as the first option selects the simulated receiver,
 * which runs on virtual time; without one the machine's HID layer is used and needs a real event
 * loop. Construction is the step that can fail, and its error names the step concerned.
 */
#include "app/device_setup.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/poll_event_loop.h"
#include "profile/factory_defaults.h"
#include "support/param_name.h"
#include "support/temp_dir.h"
#include "support/virtual_event_loop.h"

namespace korvane {
namespace {

// Stands in for all three interfaces the setup and battery monitor need; only connections are
// counted, the other calls are ignored.
class Host final : public DeviceLinkHost, public BatteryView, public TransferUi {
 public:
  void DeviceConnected() override { ++connected; }
  void DeviceDisconnected() override {}
  void ShowBattery(const BatteryDisplay&) override {}
  void SetTransferUi(bool) override {}
  int connected = 0;
};

class DeviceSetupTest : public testing::Test {
 protected:
  DeviceSetupParts Parts() { return {loop, settings, table, folder, battery, host}; }

  // Members are built in this order: the folder must precede the table, and the loop and host must
  // precede the battery monitor, because they are used to construct them.
  test::TempDir dir;
  ProgramFolder folder{dir.Path(), dir.Path()};
  test::VirtualEventLoop loop;
  Host host;
  Settings settings;
  ProfileTable table{folder.ConfigDir(), [] { return 0; }};
  BatteryMonitor battery{loop, host, [] { return std::uint8_t{0}; }};
};

TEST_F(DeviceSetupTest, SimulatedReceiverIsFoundWithItsPointerSettingsInMemory) {
  DeviceSetup devices(Parts(), {std::string(), std::nullopt, {}});
  ASSERT_NE(devices.Simulated(), nullptr);
  EXPECT_TRUE(devices.PointerReachable());
  // The application is declared ready before the receiver is looked for; after that one
  // enumeration the host must have heard of exactly one connection.
  devices.Link().SetApplicationReady(true);
  devices.Link().Enumerate();
  EXPECT_TRUE(devices.Link().DeviceReady());
  EXPECT_EQ(host.connected, 1);
  EXPECT_TRUE(devices.TraceGood());
}

TEST_F(DeviceSetupTest, TraceGetsEveryCommandWritten) {
  DeviceSetup devices(Parts(), {std::string(), dir / "trace.txt", {}});
  devices.Link().SetApplicationReady(true);
  devices.Link().Enumerate();
  ASSERT_TRUE(devices.Link().SendDeviceCommand({0x51, 0, 0, 0, 0, 0}));
  // The file is read while the setup still exists, so the command must have reached it without
  // waiting for a destructor. Being the first line, it also shows that enumeration left nothing in
  // the trace.
  std::ifstream trace(dir / "trace.txt");
  std::string line;
  std::getline(trace, line);
  EXPECT_EQ(line, "51 00 00 00 00 00");
}

TEST_F(DeviceSetupTest, OnWaylandThePointerSettingsAreNotApplied) {
  // The machine's HID layer watches its udev monitor: a real loop.
  PollEventLoop systemLoop;
  // The fixture's monitor is tied to the virtual loop, so this test needs one on the real loop.
  BatteryMonitor systemBattery{systemLoop, host, [] { return std::uint8_t{0}; }};
  // Held by pointer so that construction can fail inside the try block while the object outlives
  // it.
  std::unique_ptr<DeviceSetup> devices;
  try {
    devices = std::make_unique<DeviceSetup>(
        DeviceSetupParts{systemLoop, settings, table, folder, systemBattery, host},
        DeviceSetupOptions{std::nullopt, std::nullopt, {}, true});
  } catch (const DeviceSetupError& e) {
    // A machine without a usable HID layer skips the test instead of failing it.
    GTEST_SKIP() << "no HID backend here: " << e.what();
  }
  EXPECT_EQ(devices->PointerTarget(), PointerDesktop::Wayland);
  EXPECT_FALSE(devices->PointerReachable());
  TProfileRecord profile = FactoryProfile(0);
  const PointerApplyReport report = ApplyPointerSettingsReported(profile, devices->Pointer());
  for (const PointerOutcome outcome : report.outcomes) EXPECT_EQ(outcome, PointerOutcome::Lacking);
}

// The last option is true here as in the Wayland test, yet the simulation decides the target.
TEST_F(DeviceSetupTest, TheSimulationsDesktopIsNamedAsSuch) {
  DeviceSetup devices(Parts(), {std::string(), std::nullopt, {}, true});
  EXPECT_EQ(devices.PointerTarget(), PointerDesktop::Simulated);
}

// The options that make construction fail, and the step the error must name.
struct FailureCase {
  const char* what;
  std::optional<std::string> simulate;
  bool unwritableTrace;
  DeviceSetupError::Step step;
};

// The base fixture is already a testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second one.
class DeviceSetupFailureTest : public DeviceSetupTest, public testing::WithParamInterface<FailureCase> {};

TEST_P(DeviceSetupFailureTest, SaysWhichStepFailed) {
  const FailureCase& c = GetParam();
  // A file cannot be created in a folder that does not exist, which makes the trace fail.
  const DeviceSetupOptions options{
      c.simulate, c.unwritableTrace ? std::optional(dir / "no-such-folder" / "trace.txt") : std::nullopt, {}};
  try {
    DeviceSetup devices(Parts(), options);
    FAIL() << "no error";
  } catch (const DeviceSetupError& e) {
    EXPECT_EQ(e.FailedStep(), c.step);
    EXPECT_NE(std::string(e.what()), "");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DeviceSetupFailureTest,
    testing::Values(FailureCase{"bad simulation option", "fast", false,
                                DeviceSetupError::Step::SimulationOptions},
                    FailureCase{"trace in a missing folder", "", true, DeviceSetupError::Step::TraceFile}),
    [](const testing::TestParamInfo<FailureCase>& p) { return test::ParamName(p.param.what); });

}  // namespace
}  // namespace korvane
