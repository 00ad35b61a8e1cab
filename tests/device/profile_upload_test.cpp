/*
 * Checks what a profile upload sends and in which order, what it does around the sending, and how
 * it ends when a command fails. The first tests run ProfileUploader on a recording sender, with
 * one log shared by the transfer UI and the make-active callback so that their order can be
 * compared. The later ones put a DeviceLink and a simulated receiver on a virtual clock and
 * measure how long an upload takes, pauses and timeouts included. Both groups compare with
 * kFactoryUpload, whose 36 positions the failure cases refer to by number, so a change to the
 * sequence moves those numbers too.
 */
#include "device/profile_upload.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "device/simulated_receiver.h"
#include "platform/memory_pointer_system.h"
#include "profile/factory_defaults.h"
#include "support/temp_dir.h"
#include "support/virtual_event_loop.h"

namespace korvane {
namespace {

using korvane::test::TempDir;
using korvane::test::VirtualEventLoop;
using std::chrono::milliseconds;

// The command sequence of factory profile 1 with DPI Indicator 0.
const std::vector<DeviceCommand> kFactoryUpload = {
    {0xB2, 0, 9, 9, 0, 5},  // six DPI levels in the profile colour, DPI codes 5 4 0 1 2 3
    {0xB2, 1, 9, 9, 0, 4},
    {0xB2, 2, 9, 9, 0, 0},
    {0xB2, 3, 9, 9, 0, 1},
    {0xB2, 4, 9, 9, 0, 2},
    {0xB2, 5, 9, 9, 0, 3},
    {0x31, 4, 4, 0x20, 0, 0},        // 500 Hz, breathing at speed 2
    {0x53, 0, 0xFF, 0xA5, 0xB5, 0},  // buttons 0..2: mouse buttons 135..137
    {0x53, 1, 0xFF, 0xA5, 0xB6, 0},
    {0x53, 2, 0xFF, 0xA5, 0xB7, 0},
    {0x53, 3, 0, 0, 0, 0},  // CPI - and CPI +: nothing to send
    {0x53, 4, 0, 0, 0, 0},
    {0x51, 0, 5, 1, CheckByteFor(1), 0},  // buttons 5..9 "Disable": one event, three chunks each
    {0x51, 4, 0, 0, 0, 0},
    {0x51, 8, 0, 0, 0, 0},
    {0x52, 0x80, 0, 0, 0, 0},
    {0x51, 0, 6, 1, CheckByteFor(1), 0},
    {0x51, 4, 0, 0, 0, 0},
    {0x51, 8, 0, 0, 0, 0},
    {0x52, 0x80, 0, 0, 0, 0},
    {0x51, 0, 7, 1, CheckByteFor(1), 0},
    {0x51, 4, 0, 0, 0, 0},
    {0x51, 8, 0, 0, 0, 0},
    {0x52, 0x80, 0, 0, 0, 0},
    {0x51, 0, 8, 1, CheckByteFor(1), 0},
    {0x51, 4, 0, 0, 0, 0},
    {0x51, 8, 0, 0, 0, 0},
    {0x52, 0x80, 0, 0, 0, 0},
    {0x51, 0, 9, 1, CheckByteFor(1), 0},
    {0x51, 4, 0, 0, 0, 0},
    {0x51, 8, 0, 0, 0, 0},
    {0x52, 0x80, 0, 0, 0, 0},
    {0x53, 10, 0xFF, 0xA5, 0xB8, 0},
    {0x53, 11, 0xFF, 0xA5, 0xB9, 0},
    {0x53, 12, 0, 0, 0, 0},
    {0xB2, 2, 9, 9, 0, 0},  // the active level once more
};

// Records the commands; the command numbered failAt (1-based) fails.
class RecordingSender : public CommandSender {
 public:
  std::vector<DeviceCommand> sent;
  // 0 means no failure: the count compared with it is at least 1 once a command has been recorded.
  std::size_t failAt = 0;
  CommandResult SendDeviceCommand(const DeviceCommand& command) override {
    // Recorded before the failure is decided, so the failing command is the last entry of sent.
    sent.push_back(command);
    if (sent.size() != failAt) return {};
    return CommandError(CommandFailure::NoAcknowledgement, command);
  }
};

class RecordingUi : public TransferUi {
 public:
  // Not owned. It points at the log that the make-active callback also writes to, which is what
  // puts the entries of both into one order.
  std::vector<std::string>* log;
  explicit RecordingUi(std::vector<std::string>* l) : log(l) {}
  void SetTransferUi(bool enabled) override { log->push_back(enabled ? "ui on" : "ui off"); }
};

class ProfileUploadTest : public ::testing::Test {
 public:
  ProfileUploadTest() {
    // Gives the table its factory profiles, which kFactoryUpload describes.
    table.SetFactoryDefaults(-1);
    // The pointer settings differ from the factory profile's, so applying them is seen.
    pointer.mouseSpeed = 14;
  }

  // Builds a new uploader over the fixture's members for each call. The callbacks capture the
  // fixture, so settingsSave and dpiIndicator are read when the uploader asks for them, not when
  // it is built.
  ProfileUploader Uploader(CommandSender& s) {
    return ProfileUploader({table, s, pointer, ui,
                            [this]() -> WriteResult {
                              log.push_back("make active");
                              return settingsSave;
                            },
                            [this] { return dpiIndicator; }});
  }

  // Declared before the table because members are initialised in this order and the table's path
  // is taken from it.
  TempDir dir;
  ProfileTable table{dir.Path() / "config", [] { return -1; }};
  MemoryPointerSystem pointer;
  std::vector<std::string> log;
  RecordingUi ui{&log};
  RecordingSender sender;
  bool dpiIndicator = false;
  WriteResult settingsSave;
};

TEST_F(ProfileUploadTest, FactoryProfileSendsTheWholeSequence) {
  // With false the profile is not made active, so the log holds no "make active" between the two
  // UI entries.
  const UploadResult result = Uploader(sender).UploadProfile(false);
  EXPECT_FALSE(result.failure.has_value());
  EXPECT_TRUE(result.unsaved.empty());
  EXPECT_EQ(sender.sent, kFactoryUpload);
  EXPECT_EQ(log, (std::vector<std::string>{"ui off", "ui on"}));
}

TEST_F(ProfileUploadTest, DpiIndicatorSendsTheLevelColours) {
  dpiIndicator = true;
  Uploader(sender).UploadProfile(false);
  // Level 0's own colour is 9, 0, 0 where the profile colour gives 9, 9, 0. The closing command
  // below looks the same under either setting, since level 2's colour equals the profile colour.
  EXPECT_EQ(sender.sent[0], (DeviceCommand{0xB2, 0, 9, 0, 0, 5}));
  EXPECT_EQ(sender.sent.back(), (DeviceCommand{0xB2, 2, 9, 9, 0, 0}));  // level 2 is yellow
}

TEST_F(ProfileUploadTest, MakeActiveThenPointerSettingsAndFilesBeforeAnyCommand) {
  class CheckingSender : public CommandSender {
   public:
    // The checks read the fixture through this reference to the base class, which works because
    // its members are public; protected ones could not be reached this way from a test.
    ProfileUploadTest& t;
    explicit CheckingSender(ProfileUploadTest& test) : t(test) {}
    CommandResult SendDeviceCommand(const DeviceCommand& command) override {
      EXPECT_EQ(t.log, (std::vector<std::string>{"ui off", "make active"}));
      // The fixture starts the system at 14, so 10 shows that the profile's pointer settings were
      // applied before this command.
      EXPECT_EQ(t.pointer.mouseSpeed, 10);
      for (int n = 0; n < 5; ++n) EXPECT_TRUE(std::filesystem::exists(t.table.ProfileFilePath(n))) << n;
      // Failing the first command ends the upload, so the checks above see the state just before
      // anything was sent.
      return CommandError(CommandFailure::NotConnected, command);
    }
  } checking(*this);
  Uploader(checking).UploadProfile(true);
  EXPECT_EQ(log.back(), "ui on");
}

struct StopCase {
  const char* name;
  // Counted from 1, so the matching entry of kFactoryUpload is at failAt - 1.
  std::size_t failAt;
};
void PrintTo(const StopCase& c, std::ostream* os) {
  *os << c.name;
}

class UploadStopTest : public ProfileUploadTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(UploadStopTest, StopsAtTheFirstFailure) {
  sender.failAt = GetParam().failAt;
  const auto failed = Uploader(sender).UploadProfile(false).failure;
  // An assertion, because the comparison further down walks kFactoryUpload for as many entries as
  // were sent and must not run past its end.
  ASSERT_EQ(sender.sent.size(), GetParam().failAt);
  ASSERT_TRUE(failed.has_value());
  EXPECT_EQ(failed->command, kFactoryUpload[GetParam().failAt - 1]);
  EXPECT_EQ(failed->failure, CommandFailure::NoAcknowledgement);
  EXPECT_TRUE(std::equal(sender.sent.begin(), sender.sent.end(), kFactoryUpload.begin()));
  EXPECT_EQ(log.back(), "ui on");
  // The profile files are written before the sending starts, so they exist even when the very
  // first command fails.
  EXPECT_TRUE(std::filesystem::exists(table.ProfileFilePath(0)));
}

// The positions follow from the sequence: 6 DPI levels, rate and light as 7, and buttons 0 to 4 as
// 8 to 12. Buttons 5 to 9 take four commands each, so button 5 has 13 to 16, with its second chunk
// at 14, and button 9 ends at 12 + 5 * 4 = 32. Buttons 10 to 12 and the active level bring it to
// 36.
INSTANTIATE_TEST_SUITE_P(Cases, UploadStopTest,
                         ::testing::Values(StopCase{"FirstDpiLevel", 1}, StopCase{"ThirdDpiLevel", 3},
                                           StopCase{"RateAndLight", 7}, StopCase{"FirstButton", 8},
                                           StopCase{"SecondChunkOfButton5", 14}, StopCase{"EndOfButton9", 32},
                                           StopCase{"FinalDpiLevel", 36}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(ProfileUploadTest, FilesThatCannotBeSavedAreReturnedAndTheMouseStillGetsTheProfile) {
  // The profile folder's name is taken by a file, and the settings file could not be written.
  ASSERT_TRUE(WriteFileAtomically(table.ProfileFilePath(-1), std::string_view("in the way")));
  settingsSave = FileError{dir.Path() / "config.ini", std::make_error_code(std::errc::read_only_file_system)};
  const UploadResult result = Uploader(sender).UploadProfile(true);
  // The settings file comes first because making the profile active precedes writing the profile
  // files. Neither error stops the other step or the commands.
  ASSERT_EQ(result.unsaved.size(), 2u);
  EXPECT_EQ(result.unsaved[0].file, dir.Path() / "config.ini");
  EXPECT_EQ(result.unsaved[0].reason, std::errc::read_only_file_system);
  EXPECT_EQ(result.unsaved[1].file, table.ProfileFilePath(-1));
  EXPECT_TRUE(result.unsaved[1].reason) << "the system's reason comes along";
  EXPECT_EQ(sender.sent, kFactoryUpload);
  EXPECT_FALSE(result.failure.has_value());
}

TEST_F(ProfileUploadTest, UploadsTheProfileShownForEditing) {
  table.SetEditedIndex(3);
  // A colour found in no factory command here, so the first command shows that profile 3 was read
  // and not the one at index 0.
  table.Edited().ProfileColor = {1, 2, 3};
  Uploader(sender).UploadProfile(false);
  EXPECT_EQ(sender.sent[0], (DeviceCommand{0xB2, 0, 1, 2, 3, 5}));
}

TEST_F(ProfileUploadTest, SwitchSendsTheGivenProfileAndWritesNothing) {
  TProfileRecord other = FactoryProfile(2);
  other.ProfileColor = {7, 0, 1};
  // The record is passed in directly and does not come from the table, whose edited index has to
  // stay 0.
  Uploader(sender).SwitchProfile(other);
  ASSERT_EQ(sender.sent.size(), kFactoryUpload.size());
  EXPECT_EQ(sender.sent[0], (DeviceCommand{0xB2, 0, 7, 0, 1, 5}));
  EXPECT_EQ(log, (std::vector<std::string>{"ui off", "ui on"})) << "the edited profile is not made active";
  EXPECT_EQ(pointer.mouseSpeed, 10) << "the switched profile's pointer settings apply";
  EXPECT_FALSE(std::filesystem::exists(table.ProfileFilePath(-1))) << "no profile file is written";
  EXPECT_EQ(table.EditedIndex(), 0u);
}

// The whole path: uploader, link and simulated receiver on a virtual clock with the real
// intervals.
class SimulatedUploadTest : public ::testing::Test, public DeviceLinkHost, public BatteryView {
 protected:
  void DeviceConnected() override {}
  void DeviceDisconnected() override { ++removals; }
  void ShowBattery(const BatteryDisplay&) override {}

  // Uploads the factory profile; the virtual time it took.
  milliseconds Upload(const SimulationOptions& options) {
    // Each call gets a new receiver, so the command count and the mouse's state start afresh even
    // when a test uploads twice.
    SimulatedReceiver receiver(loop, kIds, options);
    BatteryMonitor battery(loop, *this, [] { return std::uint8_t{0}; });
    DeviceLink link(loop, receiver, kIds, battery, *this);
    link.SetApplicationReady(true);
    link.Enumerate();
    std::vector<std::string> log;
    RecordingUi ui(&log);
    ProfileUploader uploader({table, link, pointer, ui, [] { return WriteResult(); }, [] { return false; }});
    // Read after the link is set up, so that only the upload itself is timed.
    const auto start = loop.Now();
    failed = uploader.UploadProfile(false).failure;
    const auto took = loop.Now() - start;
    // Taken over into the fixture because the receiver is gone once this function returns.
    written = receiver.CommandsWritten();
    mouse = receiver.Mouse(0);
    return took;
  }

  // The receiver and the link are given the same IDs.
  static constexpr ReceiverIds kIds{0x1209, 0x0001};
  VirtualEventLoop loop;
  TempDir dir;
  ProfileTable table{dir.Path() / "config", [] { return -1; }};
  MemoryPointerSystem pointer;
  std::optional<CommandError> failed;
  unsigned written = 0;
  int removals = 0;
  SimulatedMouseState mouse;
};

TEST_F(SimulatedUploadTest, FactoryProfileTakesTheSettlePausesAndTheLatencies) {
  // This fixture does not fill the table by itself, so the tests do it before they upload.
  table.SetFactoryDefaults(-1);
  SimulationOptions options;
  options.latency = milliseconds(0);
  // There is one settle pause of 100 ms after the rate and light command and one for each of the
  // 13 buttons: 1 + 13 = 14. The DPI level commands add none.
  EXPECT_EQ(Upload(options), milliseconds(14 * 100));
  EXPECT_FALSE(failed.has_value());
  EXPECT_EQ(written, kFactoryUpload.size());
  options.latency = milliseconds(2);
  // Each of the 36 commands now waits 2 ms for its answer as well: 1400 + 72 = 1472 ms.
  EXPECT_EQ(Upload(options), milliseconds(14 * 100 + 36 * 2));
  // The mouse holds what was sent.
  EXPECT_EQ(mouse.dpiLevels[5], (DeviceCommand{0xB2, 5, 9, 9, 0, 3}));
  // The six levels end with level 5; the closing command makes level 2 current again.
  EXPECT_EQ(mouse.currentDpiLevel, 2);
  EXPECT_EQ(mouse.rateAndLight, (DeviceCommand{0x31, 4, 4, 0x20, 0, 0}));
  EXPECT_EQ(mouse.buttonKeys[0], (DeviceCommand{0x53, 0, 0xFF, 0xA5, 0xB5, 0}));
  // The three 0x51 chunks put together: each carries an offset (0, 4, 8) and four bytes. The first
  // brings 5, 1, the check byte and 0, the other two bring zeros, 12 bytes in all.
  EXPECT_EQ(mouse.buttonData[5],
            (std::vector<std::uint8_t>{5, 1, CheckByteFor(1), 0, 0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST_F(SimulatedUploadTest, DroppedCommandEndsByTheTimer) {
  table.SetFactoryDefaults(-1);
  SimulationOptions options;
  options.latency = milliseconds(0);
  options.drop = 3;
  // Commands 1 and 2 take no time and have no pause after them, so the total is just the 3000 ms
  // wait for the third answer.
  EXPECT_EQ(Upload(options), milliseconds(3000));
  ASSERT_TRUE(failed.has_value());
  EXPECT_EQ(failed->command, kFactoryUpload[2]);
  EXPECT_EQ(failed->failure, CommandFailure::NoAcknowledgement);
  // The dropped command counts as written; it is its answer that stays away.
  EXPECT_EQ(written, 3u);
}

TEST_F(SimulatedUploadTest, WrongEchoEndsByTheTimer) {
  table.SetFactoryDefaults(-1);
  SimulationOptions options;
  options.latency = milliseconds(0);
  options.wrongEcho = 8;
  EXPECT_EQ(Upload(options), milliseconds(100 + 3000));  // the pause after command 7, then the timeout
  ASSERT_TRUE(failed.has_value());
  EXPECT_EQ(failed->command, kFactoryUpload[7]);
  // A wrong answer does not end the wait early, but it is remembered: the timeout then reports
  // WrongEcho instead of NoAcknowledgement.
  EXPECT_EQ(failed->failure, CommandFailure::WrongEcho);
  EXPECT_EQ(written, 8u);
}

TEST_F(SimulatedUploadTest, UnplugEndsTheUploadAtOnce) {
  table.SetFactoryDefaults(-1);
  SimulationOptions options;
  options.latency = milliseconds(0);
  options.unplug = 10;
  EXPECT_EQ(Upload(options), milliseconds(3 * 100));  // pauses after commands 7, 8 and 9 only
  ASSERT_TRUE(failed.has_value());
  EXPECT_EQ(failed->command, kFactoryUpload[9]);
  // The removal ends the wait for command 10 itself, so no 3000 ms timeout is added to the pauses.
  EXPECT_EQ(failed->failure, CommandFailure::Removed);
  EXPECT_EQ(written, 10u);
  EXPECT_EQ(removals, 1);
}

TEST_F(SimulatedUploadTest, ShortWriteFailsAtOnce) {
  table.SetFactoryDefaults(-1);
  SimulationOptions options;
  options.latency = milliseconds(0);
  options.shortWrite = 1;
  // A short write is known as soon as the write returns, so the upload fails without waiting for
  // an answer and the virtual clock does not move.
  EXPECT_EQ(Upload(options), milliseconds(0));
  ASSERT_TRUE(failed.has_value());
  EXPECT_EQ(failed->command, kFactoryUpload[0]);
  EXPECT_EQ(failed->failure, CommandFailure::ShortWrite);
}

}  // namespace
}  // namespace korvane
