/*
 * Drives the link to the receiver through arrival, commands, acknowledgements and removal, with a
 * fake backend and a virtual clock in place of hardware and real waiting. SendDeviceCommand writes
 * a report and then runs the loop until the echo, a removal, a quit or the 3000 ms timer ends the
 * wait, so the tests schedule the receiver's reaction as a timer before they send. Battery reports
 * take the same input path but go to the monitor. The link does nothing until SetApplicationReady
 * has been called, and one RecordingHost keeps the order of everything the link and monitor tell
 * it.
 */
#include "device/device_link.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/fake_hid_backend.h"
#include "support/param_name.h"
#include "support/virtual_event_loop.h"

namespace korvane {
namespace {

using korvane::test::FakeHidBackend;
using korvane::test::ReceiverInfo;
using korvane::test::VirtualEventLoop;
using std::chrono::milliseconds;

constexpr ReceiverIds kIds{0x1209, 0x0001};

// What failed; nothing for an acknowledged command.
std::optional<CommandFailure> FailureOf(const CommandResult& result) {
  // A successful result is handled first, because Error is meant for a failed one.
  if (result) return std::nullopt;
  return result.Error().failure;
}

// Host and battery view share one event list, so a test can check the order across both.
class RecordingHost : public DeviceLinkHost, public BatteryView {
 public:
  std::vector<std::string> events;
  std::function<void()> onConnected;
  void DeviceConnected() override {
    events.push_back("connected");
    // The event is recorded before the callback runs, so whatever the callback adds or sends comes
    // after "connected".
    if (onConnected) onConnected();
  }
  void DeviceDisconnected() override { events.push_back("disconnected"); }
  void UnopenedReceiverChanged() override { events.push_back("unopened changed"); }
  // The steps of put-off work the host still has.
  int spareSteps = 0;
  bool SparePauseStep() override {
    if (spareSteps == 0) return false;
    events.push_back("step");
    // True means that more steps remain. With spareSteps at 2 the first call returns true and the
    // second false; a call with nothing left records no event.
    return --spareSteps > 0;
  }
  void ShowBattery(const BatteryDisplay& display) override {
    events.push_back("battery " + std::to_string(display.level));
  }
};

// The link on a virtual clock with the real intervals (3000 ms, 100 ms), over a fake backend
// that holds one receiver.
class DeviceLinkTest : public ::testing::Test {
 protected:
  DeviceLinkTest() { backend.devices = {ReceiverInfo("/dev/hidraw1", kIds)}; }

  // Readiness must come before Enumerate, which otherwise does nothing. The writes are cleared so
  // that tests count only their own, but host.events keeps its "connected". A failed assertion
  // here leaves only this helper, not the test that called it.
  void Connect() {
    link.SetApplicationReady(true);
    link.Enumerate();
    ASSERT_TRUE(link.DeviceReady());
    backend.writes.clear();
  }

  // The receiver acknowledges every write with `echo` (default: the command's code) after `delay`.
  void AnswerWrites(milliseconds delay, std::optional<std::uint8_t> echo = std::nullopt) {
    backend.onWrite = [this, delay, echo](const FakeHidBackend::Write& w) -> ReportWrite {
      // Byte 0 of the report is its id, so the command's code is byte 1.
      const std::uint8_t code = echo.value_or(w.report[1]);
      // The answer comes from a timer, so it arrives while the link is already waiting in the
      // loop. Path and code are captured by value because the timer fires after this handler has
      // returned.
      loop.StartTimer(delay, false, [this, path = w.path, code] {
        backend.Input(path, 5, {code, 0, 0, 0, 0});
      });
      return ReportWrite::Written(w.report.size());
    };
  }

  // Sends and returns the result and the virtual time the call took.
  std::pair<CommandResult, milliseconds> TimedSend(const DeviceCommand& command) {
    const auto start = loop.Now();
    // The send has its own statement so that the clock is read after it has finished.
    CommandResult result = link.SendDeviceCommand(command);
    return {std::move(result), loop.Now() - start};
  }

  VirtualEventLoop loop;
  FakeHidBackend backend;
  RecordingHost host;
  BatteryMonitor battery{loop, host, [] { return std::uint8_t{0}; }};
  // The link refers to all the members above it, so it is declared last and destroyed first.
  DeviceLink link{loop, backend, kIds, battery, host};
};

TEST_F(DeviceLinkTest, WritesTheCommandInASevenByteReportWithId5) {
  Connect();
  AnswerWrites(milliseconds(1));
  EXPECT_TRUE(link.SendDeviceCommand({0xB2, 0, 9, 9, 0, 5}));
  ASSERT_EQ(backend.writes.size(), 1u);
  EXPECT_EQ(backend.writes[0].report, (std::vector<std::uint8_t>{0x05, 0xB2, 0x00, 0x09, 0x09, 0x00, 0x05}));
  EXPECT_EQ(link.LastCommand(), (DeviceCommand{0xB2, 0, 9, 9, 0, 5}));
}

// Codes 0x31, 0x52 and 0x53 are followed by a settle pause of 100 ms, giving 7 + 100 = 107; 0xB2
// and 0x51 return with the acknowledgement at 7 ms.
struct SettleCase {
  std::uint8_t code;
  milliseconds expected;  // acknowledged after 7 ms, then the settle pause or not
};
void PrintTo(const SettleCase& c, std::ostream* os) {
  *os << "code " << int(c.code);
}

class SettlePauseTest : public DeviceLinkTest, public ::testing::WithParamInterface<SettleCase> {};

TEST_P(SettlePauseTest, AcknowledgedCommandReturnsAtOnceOrAfterTheSettlePause) {
  Connect();
  AnswerWrites(milliseconds(7));
  const auto [ok, took] = TimedSend({GetParam().code, 0, 0, 0, 0, 0});
  EXPECT_TRUE(ok);
  EXPECT_EQ(took, GetParam().expected);
}

// The host's put-off work runs in the settle pause and nowhere else; the command takes as long.
TEST_P(SettlePauseTest, OnlyTheSettlePauseOffersSpareTime) {
  Connect();
  AnswerWrites(milliseconds(7));
  // Connect has left a "connected" event, which would spoil the comparison below.
  host.events.clear();
  host.spareSteps = 2;
  const auto [ok, took] = TimedSend({GetParam().code, 0, 0, 0, 0, 0});
  EXPECT_TRUE(ok);
  EXPECT_EQ(took, GetParam().expected);
  // An expected time beyond the 7 ms of the acknowledgement means that this code has a settle
  // pause.
  const bool settles = GetParam().expected > milliseconds(7);
  const std::vector<std::string> steps =
      settles ? std::vector<std::string>{"step", "step"} : std::vector<std::string>{};
  EXPECT_EQ(host.events, steps);
}

INSTANTIATE_TEST_SUITE_P(Codes, SettlePauseTest,
                         ::testing::Values(SettleCase{0xB2, milliseconds(7)},
                                           SettleCase{0x51, milliseconds(7)},
                                           SettleCase{0x31, milliseconds(107)},
                                           SettleCase{0x52, milliseconds(107)},
                                           SettleCase{0x53, milliseconds(107)}),
                         [](const ::testing::TestParamInfo<SettleCase>& p) {
                           // Test names may hold only letters, digits and underscores, so the code
                           // is spelled as two hex digits: 0xB2 becomes codeB2.
                           static constexpr char kHex[] = "0123456789ABCDEF";
                           return std::string("code") + kHex[p.param.code >> 4] + kHex[p.param.code & 0xF];
                         });

// The pause before the first command is the host's to use: its steps run there, before the
// arrival is handed on, and the arrival takes no longer.
TEST_F(DeviceLinkTest, TheArrivalPauseRunsTheHostsStepsBeforeTheArrivalIsHandedOn) {
  host.spareSteps = 3;
  host.onConnected = [this] { host.events.push_back("connected at " + std::to_string(loop.Now().count())); };
  link.SetApplicationReady(true);
  link.Enumerate();
  // All three steps precede "connected", and the arrival is still handed on at 100 ms: the steps
  // use the pause and do not lengthen it.
  EXPECT_EQ(host.events, (std::vector<std::string>{"step", "step", "step", "connected", "connected at 100"}));
}

TEST_F(DeviceLinkTest, EchoOfAnotherCodeDoesNotEndTheWaitTheTimerDoes) {
  Connect();
  AnswerWrites(milliseconds(5), 0x31);
  const auto [result, took] = TimedSend({0xB2, 1, 9, 9, 0, 4});
  EXPECT_EQ(FailureOf(result), CommandFailure::WrongEcho);
  EXPECT_EQ(result.Error().echoedCode, 0x31);
  EXPECT_EQ(result.Error().command, (DeviceCommand{0xB2, 1, 9, 9, 0, 4}));
  // The wrong echo comes after 5 ms, but the wait goes on for the full 3000 ms, leaving time for
  // the right one. The echo is remembered and turns the failure into WrongEcho instead of
  // NoAcknowledgement.
  EXPECT_EQ(took, milliseconds(3000));
}

TEST_F(DeviceLinkTest, OnlyTheCodeOfTheAcknowledgementIsCompared) {
  Connect();
  backend.onWrite = [this](const FakeHidBackend::Write& w) -> ReportWrite {
    loop.StartTimer(milliseconds(2), false, [this, path = w.path] {
      // The four bytes after the code differ from the zeros that were sent, and the command still
      // counts as acknowledged.
      backend.Input(path, 5, {0xB2, 7, 7, 7, 7});
    });
    return ReportWrite::Written(w.report.size());
  };
  EXPECT_TRUE(link.SendDeviceCommand({0xB2, 0, 0, 0, 0, 0}));
}

struct IgnoredInputCase {
  const char* name;
  std::string path;
  std::uint8_t reportId;
  std::vector<std::uint8_t> data;
};
void PrintTo(const IgnoredInputCase& c, std::ostream* os) {
  *os << c.name;
}

class IgnoredInputTest : public DeviceLinkTest, public ::testing::WithParamInterface<IgnoredInputCase> {};

TEST_P(IgnoredInputTest, DoesNotAcknowledge) {
  // The second receiver is present but not the one in use, so the OtherDevice case sends its input
  // from a device the backend really lists.
  backend.devices.push_back(ReceiverInfo("/dev/hidraw2", kIds));
  Connect();
  backend.onWrite = [this](const FakeHidBackend::Write& w) -> ReportWrite {
    loop.StartTimer(milliseconds(2), false,
                    [this] { backend.Input(GetParam().path, GetParam().reportId, GetParam().data); });
    return ReportWrite::Written(w.report.size());
  };
  const auto [result, took] = TimedSend({0xB2, 0, 0, 0, 0, 0});
  EXPECT_EQ(FailureOf(result), CommandFailure::NoAcknowledgement);
  EXPECT_EQ(took, milliseconds(3000));
}

// Apart from the battery report, each row carries the right code and breaks one condition: the
// report id, the length of exactly five data bytes, or the device. All of them end as
// NoAcknowledgement, so none is remembered as a wrong echo.
INSTANTIATE_TEST_SUITE_P(
    Cases, IgnoredInputTest,
    ::testing::Values(IgnoredInputCase{"OtherReportId", "/dev/hidraw1", 4, {0xB2, 0, 0, 0, 0}},
                      IgnoredInputCase{"ShortData", "/dev/hidraw1", 5, {0xB2, 0, 0, 0}},
                      IgnoredInputCase{"LongData", "/dev/hidraw1", 5, {0xB2, 0, 0, 0, 0, 0}},
                      IgnoredInputCase{"OtherDevice", "/dev/hidraw2", 5, {0xB2, 0, 0, 0, 0}},
                      // A battery report is no answer to the command, nor a wrong one.
                      IgnoredInputCase{"BatteryReport", "/dev/hidraw1", 5, {0x75, 200, 0, 0, 0}}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(DeviceLinkTest, RemovalDuringTheWaitEndsItAtOnce) {
  Connect();
  backend.onWrite = [this](const FakeHidBackend::Write& w) -> ReportWrite {
    loop.StartTimer(milliseconds(40), false, [this, path = w.path] { backend.Remove(path); });
    return ReportWrite::Written(w.report.size());
  };
  const auto [result, took] = TimedSend({0x53, 0, 0, 0, 0, 0});
  EXPECT_EQ(FailureOf(result), CommandFailure::Removed);
  // Code 0x53 would settle for 100 ms after an acknowledgement; a removal skips that pause as well
  // as the rest of the 3000 ms.
  EXPECT_EQ(took, milliseconds(40));
  EXPECT_FALSE(link.DeviceReady());
  EXPECT_EQ(host.events.back(), "disconnected");
}

struct WriteFailureCase {
  const char* name;
  ReportWrite written;
  CommandFailure failure;
  std::string reason;  // the words the failure gives
};
void PrintTo(const WriteFailureCase& c, std::ostream* os) {
  *os << c.name;
}

class WriteFailureTest : public DeviceLinkTest, public ::testing::WithParamInterface<WriteFailureCase> {};

TEST_P(WriteFailureTest, FailsAtOnceAndLeavesTheTimerToExpire) {
  Connect();
  backend.onWrite = [](const FakeHidBackend::Write&) { return GetParam().written; };
  const auto [result, took] = TimedSend({0xB2, 0, 0, 0, 0, 0});
  EXPECT_EQ(FailureOf(result), GetParam().failure);
  EXPECT_EQ(result.Error().Message(), "the command b2 00 00 00 00 00: " + GetParam().reason);
  EXPECT_EQ(took, milliseconds(0));
  // The one timer left is the acknowledgement timer, which a failed write does not stop. A later
  // wait must not be confused by it.
  EXPECT_EQ(loop.ActiveTimers(), 1u);  // TimerDevAck still runs
}

// A report has 7 bytes, so 6 and 0 are both short writes, distinct from a write that failed
// outright. Without a system reason the message ends before the colon.
INSTANTIATE_TEST_SUITE_P(
    Cases, WriteFailureTest,
    ::testing::Values(WriteFailureCase{"Failed", ReportWrite::Failed("No such device"),
                                       CommandFailure::WriteFailed,
                                       "the receiver did not take it: No such device"},
                      WriteFailureCase{"FailedWithoutReason", ReportWrite::Failed(""),
                                       CommandFailure::WriteFailed, "the receiver did not take it"},
                      WriteFailureCase{"Short", ReportWrite::Written(6), CommandFailure::ShortWrite,
                                       "only 6 of its 7 bytes reached the receiver"},
                      WriteFailureCase{"Nothing", ReportWrite::Written(0), CommandFailure::ShortWrite,
                                       "only 0 of its 7 bytes reached the receiver"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(DeviceLinkTest, WithoutAReceiverNothingIsWritten) {
  link.SetApplicationReady(true);
  backend.devices.clear();
  link.Enumerate();
  EXPECT_EQ(FailureOf(link.SendDeviceCommand({0xB2, 0, 0, 0, 0, 0})), CommandFailure::NotConnected);
  EXPECT_TRUE(backend.writes.empty());
}

TEST_F(DeviceLinkTest, TheEndOfTheProgramEndsTheWait) {
  Connect();
  backend.onWrite = [this](const FakeHidBackend::Write& w) -> ReportWrite {
    // The quit request arrives inside the wait, which must return at 15 ms instead of holding up
    // the end of the program until the timer expires.
    loop.StartTimer(milliseconds(15), false, [this] { loop.RequestQuit(); });
    return ReportWrite::Written(w.report.size());
  };
  const auto [result, took] = TimedSend({0xB2, 0, 0, 0, 0, 0});
  EXPECT_EQ(FailureOf(result), CommandFailure::Interrupted);
  EXPECT_EQ(took, milliseconds(15));
}

TEST_F(DeviceLinkTest, ArrivalChecksOutPausesThenHandsOverToTheHost) {
  link.SetApplicationReady(true);
  backend.devices.clear();
  // -1 tells a callback that never ran from one that ran at time 0.
  milliseconds connectedAt{-1};
  host.onConnected = [&] { connectedAt = loop.Now(); };
  backend.Arrive(ReceiverInfo("/dev/hidraw1", kIds));
  EXPECT_TRUE(link.DeviceReady());
  // The pause runs inside the Arrive call, so the host has been told by the time it returns.
  EXPECT_EQ(connectedAt, milliseconds(100));
  EXPECT_EQ(host.events, (std::vector<std::string>{"connected"}));
  // A second receiver arriving meanwhile is ignored.
  backend.Arrive(ReceiverInfo("/dev/hidraw2", kIds));
  EXPECT_EQ(link.ConnectedDeviceInfo()->path, "/dev/hidraw1");
  // The second receiver is not even opened while the first is in use.
  EXPECT_EQ(backend.opened, (std::vector<std::string>{"/dev/hidraw1"}));
}

TEST_F(DeviceLinkTest, ArrivalOfAForeignInterfaceIsIgnored) {
  link.SetApplicationReady(true);
  backend.devices.clear();
  HidDeviceInfo other = ReceiverInfo("/dev/hidraw3", kIds);
  // Only the usage page differs; vendor and product ids match, so the ids alone do not make a
  // device the receiver.
  other.usagePage = 0xFF00;
  backend.Arrive(other);
  EXPECT_FALSE(link.DeviceReady());
  EXPECT_TRUE(backend.opened.empty());
}

TEST_F(DeviceLinkTest, AReceiverThatCannotBeOpenedIsToldWithTheSystemsReason) {
  link.SetApplicationReady(true);
  // An entry in `refused` makes the fake backend fail the open with this text, which must come
  // through unchanged.
  backend.refused["/dev/hidraw1"] = "Permission denied";
  link.Enumerate();
  EXPECT_FALSE(link.DeviceReady());
  ASSERT_TRUE(link.Unopened().has_value());
  EXPECT_EQ(link.Unopened()->device.path, "/dev/hidraw1");
  EXPECT_EQ(link.Unopened()->reason, "Permission denied");
  EXPECT_EQ(host.events, (std::vector<std::string>{"unopened changed"}));
  // A second receiver that can be opened is taken, and nothing is left to tell.
  backend.Arrive(ReceiverInfo("/dev/hidraw2", kIds));
  EXPECT_EQ(link.ConnectedDeviceInfo()->path, "/dev/hidraw2");
  EXPECT_FALSE(link.Unopened().has_value());
}

TEST_F(DeviceLinkTest, TheRemovalOfAReceiverThatCouldNotBeOpenedIsTold) {
  link.SetApplicationReady(true);
  backend.refused["/dev/hidraw1"] = "Permission denied";
  link.Enumerate();
  backend.Remove("/dev/hidraw1");
  EXPECT_FALSE(link.Unopened().has_value());
  // The first event is for the refused open, the second for the removal that clears it.
  EXPECT_EQ(host.events, (std::vector<std::string>{"unopened changed", "unopened changed"}));
}

TEST_F(DeviceLinkTest, AForeignInterfaceThatCannotBeOpenedIsNotTold) {
  link.SetApplicationReady(true);
  // The ids still match, but the usage page rules this interface out, so its refusal is not worth
  // telling the user.
  backend.devices[0].usagePage = 0xFF00;
  backend.refused["/dev/hidraw1"] = "Permission denied";
  link.Enumerate();
  EXPECT_FALSE(link.Unopened().has_value());
}

TEST_F(DeviceLinkTest, HandlersDoNothingBeforeTheApplicationIsReadyOrWhenItEnds) {
  link.Enumerate();
  EXPECT_FALSE(link.DeviceReady());
  link.SetApplicationReady(true);
  // Readiness alone is not enough: once the loop has been asked to quit, a receiver is no longer
  // taken.
  loop.RequestQuit();
  link.Enumerate();
  EXPECT_FALSE(link.DeviceReady());
}

TEST_F(DeviceLinkTest, TwoReceiversTheFirstIsUsedAndTheOtherTakesOverAtItsRemoval) {
  backend.devices.push_back(ReceiverInfo("/dev/hidraw2", kIds));
  Connect();
  EXPECT_EQ(link.ConnectedDeviceInfo()->path, "/dev/hidraw1");
  backend.Remove("/dev/hidraw1");
  ASSERT_TRUE(link.DeviceReady());
  EXPECT_EQ(link.ConnectedDeviceInfo()->path, "/dev/hidraw2");
  // The old receiver is reported gone before the new one is announced, so the host never sees two
  // connected at once.
  EXPECT_EQ(host.events, (std::vector<std::string>{"connected", "disconnected", "connected"}));
}

TEST_F(DeviceLinkTest, RemovalOfAnotherDeviceChangesNothing) {
  Connect();
  backend.Remove("/dev/hidraw9");
  EXPECT_TRUE(link.DeviceReady());
}

TEST_F(DeviceLinkTest, ATakeOverDuringAWaitDoesNotCountAsTheAcknowledgement) {
  backend.devices.push_back(ReceiverInfo("/dev/hidraw2", kIds));
  Connect();
  // The first receiver goes away during the wait; the second is taken over and its arrival
  // sends a command that is acknowledged. The first command still failed.
  host.onConnected = [this] { EXPECT_TRUE(link.SendDeviceCommand({0xB2, 5, 0, 0, 0, 0})); };
  backend.onWrite = [this](const FakeHidBackend::Write& w) -> ReportWrite {
    if (w.path == "/dev/hidraw1") {
      loop.StartTimer(milliseconds(10), false, [this] { backend.Remove("/dev/hidraw1"); });
    } else {
      loop.StartTimer(milliseconds(1), false, [this, path = w.path] {
        backend.Input(path, 5, {0xB2, 0, 0, 0, 0});
      });
    }
    return ReportWrite::Written(w.report.size());
  };
  // The outer wait belongs to the receiver that went away. It must report Removed although a
  // matching echo came in and a receiver is ready again.
  EXPECT_EQ(FailureOf(link.SendDeviceCommand({0xB2, 0, 0, 0, 0, 0})), CommandFailure::Removed);
  EXPECT_EQ(link.ConnectedDeviceInfo()->path, "/dev/hidraw2");
}

TEST_F(DeviceLinkTest, BatteryReportsGoToTheMonitorAndArrivalResetsIt) {
  // The range is widened so that 255 counts as a reading; the average of 212 and 255 is then 233.
  battery.SetValidRange(0, 255);
  Connect();
  backend.Input("/dev/hidraw1", 5, {0x75, 212, 0, 0, 0});
  backend.Input("/dev/hidraw1", 5, {0x75, 255, 0, 0, 0});
  EXPECT_EQ(battery.Level(), 233);
  // The buffer holds the five data bytes of the latest input, without the report id.
  EXPECT_EQ(link.InputBuffer(), (std::array<std::uint8_t, 5>{0x75, 255, 0, 0, 0}));
  backend.Input("/dev/hidraw1", 5, {0x75, 0, 0, 0, 0});
  EXPECT_TRUE(battery.Charging());
  backend.Remove("/dev/hidraw1");
  EXPECT_FALSE(battery.Charging());
  EXPECT_EQ(battery.Level(), 233);  // removal keeps the last level
  backend.Arrive(ReceiverInfo("/dev/hidraw1", kIds));
  // The level is forgotten only at the next arrival, since the new receiver may have a different
  // charge.
  EXPECT_EQ(battery.Level(), -1);
}

}  // namespace
}  // namespace korvane
