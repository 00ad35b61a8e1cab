/*
 * Drives the simulated receiver on a virtual clock and checks what it lists, what its writes
 * return and what its listener hears. A test has the fixture build a receiver, often from option
 * text, opens "sim:0", writes seven-byte reports and moves the loop forward. Echoes, battery
 * reports and removals land as text in one ordered list. Time passes only through Advance, so
 * delays are checked to the millisecond.
 */
#include "device/simulated_receiver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/virtual_event_loop.h"

namespace korvane {
namespace {

using korvane::test::VirtualEventLoop;
using std::chrono::milliseconds;

constexpr ReceiverIds kIds{0x1209, 0x0001};

class RecordingListener : public HidListener {
 public:
  std::vector<std::string> events;
  void HidDeviceArrived(const HidDeviceInfo& d) override { events.push_back("arrived " + d.path); }
  void HidDeviceRemoved(const std::string& path) override { events.push_back("removed " + path); }
  // The bytes are written in decimal after the report id, so an echo of 0xB2 under id 5 reads "5
  // 178 0 0 0 0".
  void HidInputReport(const std::string& path, std::uint8_t id, std::span<const std::uint8_t> data) override {
    std::string e = "input " + path + " " + std::to_string(id);
    for (const auto b : data) e.append(" ").append(std::to_string(b));
    events.push_back(e);
  }
};

class SimulatedReceiverTest : public ::testing::Test {
 protected:
  // Each call destroys the receiver of the call before, so references to that one dangle, and the
  // new one needs the listener set again.
  SimulatedReceiver& Make(const SimulationOptions& options) {
    receiver.emplace(loop, kIds, options);
    receiver->SetListener(&listener);
    return *receiver;
  }
  // Since the filler 1 to 5 is nonzero, the zeros in an echo show that only the code comes back.
  static std::vector<std::uint8_t> Report(std::uint8_t code) { return {5, code, 1, 2, 3, 4, 5}; }

  // Members are destroyed in reverse order: the receiver goes first, while the loop and listener
  // it was given still exist.
  VirtualEventLoop loop;
  RecordingListener listener;
  std::optional<SimulatedReceiver> receiver;
};

TEST_F(SimulatedReceiverTest, PresentsTheReceiverAsTheMatchingRuleWantsIt) {
  auto& sim = Make({});
  const auto devices = sim.Enumerate();
  ASSERT_EQ(devices.size(), 1u);
  EXPECT_TRUE(IsOurDevice(devices[0], kIds));
  EXPECT_EQ(Make(ParseSimulationOptions("two")).Enumerate().size(), 2u);
}

TEST_F(SimulatedReceiverTest, FaultyDescriptorOptionsAreNotAccepted) {
  EXPECT_FALSE(IsOurDevice(Make(ParseSimulationOptions("usage-page=FF00")).Enumerate()[0], kIds));
  EXPECT_FALSE(IsOurDevice(Make(ParseSimulationOptions("no-input-id")).Enumerate()[0], kIds));
  // With two receivers only the first is faulty.
  const auto two = Make(ParseSimulationOptions("usage-page=FF00,two")).Enumerate();
  EXPECT_FALSE(IsOurDevice(two[0], kIds));
  EXPECT_TRUE(IsOurDevice(two[1], kIds));
}

TEST_F(SimulatedReceiverTest, EchoesTheCodeAfterTheLatency) {
  auto device = Make(ParseSimulationOptions("latency=4")).Open("sim:0");
  ASSERT_TRUE(device);
  EXPECT_EQ(device->WriteOutputReport(Report(0xB2)).written, 7u);
  loop.Advance(milliseconds(3));
  EXPECT_TRUE(listener.events.empty());
  loop.Advance(milliseconds(1));
  EXPECT_EQ(listener.events, (std::vector<std::string>{"input sim:0 5 178 0 0 0 0"}));
}

TEST_F(SimulatedReceiverTest, RefusesReportsThatAreNotItsOwn) {
  auto device = Make({}).Open("sim:0");
  EXPECT_EQ(device->WriteOutputReport(std::vector<std::uint8_t>{5, 0xB2, 0}).written, std::nullopt);
  EXPECT_EQ(device->WriteOutputReport(std::vector<std::uint8_t>{4, 0xB2, 0, 0, 0, 0, 0}).written,
            std::nullopt);
  EXPECT_EQ(receiver->CommandsWritten(), 0u);
}

TEST_F(SimulatedReceiverTest, FaultsHitTheNumberedCommand) {
  // Faults count written commands from 1, so each of the first four writes meets a different one.
  auto device = Make(ParseSimulationOptions("drop=1,wrong-echo=2,short-write=3,unplug=4")).Open("sim:0");
  EXPECT_EQ(device->WriteOutputReport(Report(0xB2)).written, 7u);  // dropped
  EXPECT_EQ(device->WriteOutputReport(Report(0xB2)).written, 7u);  // wrong echo
  EXPECT_EQ(device->WriteOutputReport(Report(0xB2)).written, 6u);  // short
  EXPECT_EQ(device->WriteOutputReport(Report(0xB2)).written, 7u);  // unplugged with it
  EXPECT_EQ(device->WriteOutputReport(Report(0xB2)).written, std::nullopt);
  // The loop stood still during the writes, so the echo of command 2 was still pending when
  // command 4 unplugged the receiver.
  loop.Advance(milliseconds(10));
  EXPECT_EQ(listener.events,
            (std::vector<std::string>{"removed sim:0"}));  // the echo went to a removed receiver
  EXPECT_TRUE(receiver->Enumerate().empty());
  EXPECT_FALSE(receiver->Open("sim:0"));
}

TEST_F(SimulatedReceiverTest, WrongEchoIsAnotherCode) {
  auto device = Make(ParseSimulationOptions("wrong-echo=1")).Open("sim:0");
  // The expected 177 is 0xB1, which is 0x31 with the top bit set.
  device->WriteOutputReport(Report(0x31));
  loop.Advance(milliseconds(1));
  EXPECT_EQ(listener.events, (std::vector<std::string>{"input sim:0 5 177 0 0 0 0"}));
}

TEST_F(SimulatedReceiverTest, BatteryReportsEveryTwoSecondsWhileOpen) {
  auto& sim = Make(ParseSimulationOptions("battery=230"));
  loop.Advance(milliseconds(2000));
  EXPECT_TRUE(listener.events.empty());  // nobody has the receiver open
  // The 2000 ms spent closed leave nothing owed: 4000 ms open give exactly two reports.
  auto device = sim.Open("sim:0");
  loop.Advance(milliseconds(4000));
  EXPECT_EQ(listener.events,
            (std::vector<std::string>{"input sim:0 5 117 230 0 0 0", "input sim:0 5 117 230 0 0 0"}));
}

TEST_F(SimulatedReceiverTest, ChargingEverySecondThenFull) {
  auto device = Make(ParseSimulationOptions("charging,full-after=2")).Open("sim:0");
  // Five seconds at one report per second would give five; three arrive, so the pace drops once
  // 255 is sent.
  loop.Advance(milliseconds(5000));
  EXPECT_EQ(listener.events,
            (std::vector<std::string>{"input sim:0 5 117 0 0 0 0", "input sim:0 5 117 0 0 0 0",
                                      "input sim:0 5 117 255 0 0 0"}));
}

}  // namespace
}  // namespace korvane
