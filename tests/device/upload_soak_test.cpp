// Hundreds of uploads to the simulated receiver with random faults: dropped, wrongly echoed and
// short-written commands, the receiver unplugged mid-upload, floods of battery and charging
// reports, a second receiver coming and going. Every upload must end with the right status, every
// profile file must stay valid, and afterwards a clean upload must reach the mouse exactly as it
// does on a fresh start. The clock is virtual, so the three-second timeouts cost nothing; under
// the sanitizer build the same run checks for leaks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "device/battery_monitor.h"
#include "device/device_link.h"
#include "device/profile_upload.h"
#include "device/simulated_receiver.h"
#include "platform/file_io.h"
#include "platform/memory_pointer_system.h"
#include "profile/profile_record.h"
#include "profile/profile_table.h"
#include "support/temp_dir.h"
#include "support/virtual_event_loop.h"

namespace korvane {
namespace {

constexpr ReceiverIds kIds{0x1209, 0x0001};
constexpr int kUploads = 400;
const std::string kSecondReceiver = "sim:1";

// The simulated receivers of SimulatedReceiver with more trouble around them: floods of battery
// and charging reports after some writes, and the second receiver ("sim:1", of the option "two")
// leaving and coming back now and then. A receiver that left is not listed, cannot be opened, and
// a device of it open before cannot be written.
class TroubledReceivers final : public HidBackend, private HidListener {
 public:
  struct Counts {
    int floods = 0;
    int floodReports = 0;
    int secondGone = 0;
    int secondBack = 0;
  };

  TroubledReceivers(EventLoop& loop, const SimulationOptions& options, std::mt19937& random)
      : loop_(loop), inner_(loop, kIds, options), random_(random) {
    inner_.SetListener(this);
  }
  ~TroubledReceivers() override { *alive_ = false; }

  void SetListener(HidListener* listener) override { listener_ = listener; }
  std::vector<HidDeviceInfo> Enumerate() override {
    std::vector<HidDeviceInfo> present = inner_.Enumerate();
    std::erase_if(present, [this](const HidDeviceInfo& d) { return Gone(d.path); });
    return present;
  }
  std::unique_ptr<HidDevice> Open(const std::string& path) override {
    if (Gone(path)) return nullptr;
    auto device = inner_.Open(path);
    return device ? std::make_unique<Device>(*this, std::move(device)) : nullptr;
  }

  const SimulatedReceiver& Inner() const { return inner_; }
  const Counts& Trouble() const { return counts_; }

 private:
  class Device final : public HidDevice {
   public:
    Device(TroubledReceivers& owner, std::unique_ptr<HidDevice> inner)
        : owner_(owner), inner_(std::move(inner)) {}
    const HidDeviceInfo& Info() const override { return inner_->Info(); }
    ReportWrite WriteOutputReport(std::span<const std::uint8_t> report) override {
      if (owner_.Gone(Info().path)) return ReportWrite::Failed("No such device");
      owner_.MakeTrouble(Info().path);
      return inner_->WriteOutputReport(report);
    }

   private:
    TroubledReceivers& owner_;
    std::unique_ptr<HidDevice> inner_;
  };

  bool Gone(const std::string& path) const { return secondGone_ && path == kSecondReceiver; }

  void MakeTrouble(const std::string& path) {
    std::uniform_int_distribution<int> percent(0, 99);
    if (percent(random_) < 8) {
      // A flood of battery reports (0: charging, 255: full) arrives before the echo.
      const int count = std::uniform_int_distribution<int>(20, 200)(random_);
      ++counts_.floods;
      counts_.floodReports += count;
      for (int i = 0; i < count; ++i) {
        const auto reading = static_cast<std::uint8_t>(std::uniform_int_distribution<int>(0, 255)(random_));
        Deliver([this, path, reading] {
          listener_->HidInputReport(path, kDeviceReportId,
                                    std::vector<std::uint8_t>{device_code::kBatteryReport, reading, 0, 0, 0});
        });
      }
    }
    if (inner_.ReceiverCount() > 1 && percent(random_) < 5) {
      secondGone_ = !secondGone_;
      if (secondGone_) {
        ++counts_.secondGone;
        Deliver([this] { listener_->HidDeviceRemoved(kSecondReceiver); });
      } else {
        ++counts_.secondBack;
        const std::vector<HidDeviceInfo> all = inner_.Enumerate();
        const auto second = std::find_if(all.begin(), all.end(),
                                         [](const HidDeviceInfo& d) { return d.path == kSecondReceiver; });
        if (second != all.end()) Deliver([this, info = *second] { listener_->HidDeviceArrived(info); });
      }
    }
  }

  // What the simulated receivers tell, passed on unless it concerns a receiver that left.
  void HidDeviceArrived(const HidDeviceInfo& device) override {
    if (listener_ && !Gone(device.path)) listener_->HidDeviceArrived(device);
  }
  void HidDeviceRemoved(const std::string& path) override {
    if (listener_) listener_->HidDeviceRemoved(path);
  }
  void HidInputReport(const std::string& path, std::uint8_t reportId,
                      std::span<const std::uint8_t> data) override {
    if (listener_ && !Gone(path)) listener_->HidInputReport(path, reportId, data);
  }

  void Deliver(EventLoop::Callback callback) {
    loop_.Post([alive = alive_, this, callback = std::move(callback)] {
      if (*alive && listener_) callback();
    });
  }

  EventLoop& loop_;
  SimulatedReceiver inner_;
  std::mt19937& random_;
  HidListener* listener_ = nullptr;
  bool secondGone_ = false;
  Counts counts_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

class CheckingView : public BatteryView {
 public:
  void ShowBattery(const BatteryDisplay& display) override {
    EXPECT_GE(display.level, -1);
    EXPECT_LE(display.level, 255);
    EXPECT_TRUE(display.imageName.starts_with("BatteryState")) << display.imageName;
  }
};

class NoHost : public DeviceLinkHost {
 public:
  void DeviceConnected() override {}
  void DeviceDisconnected() override {}
};

class NoUi : public TransferUi {
 public:
  void SetTransferUi(bool) override {}
};

// One connection to receivers and one upload of the edited profile over it.
struct UploadRun {
  UploadRun(test::VirtualEventLoop& loop, HidBackend& backend, ProfileTable& table)
      : battery(loop, view, [] { return std::uint8_t{20}; }), link(loop, backend, kIds, battery, host) {
    link.SetApplicationReady(true);
    link.Enumerate();
    EXPECT_TRUE(link.DeviceReady());
    result = ProfileUploader({table, link, pointer, ui, [] { return WriteResult{}; }, [] { return false; }})
                 .UploadProfile(false);
  }
  CheckingView view;
  NoHost host;
  NoUi ui;
  MemoryPointerSystem pointer;
  BatteryMonitor battery;
  DeviceLink link;
  UploadResult result;
};

// The commands a clean upload of the edited profile sends, in order.
std::vector<DeviceCommand> CleanCommands(ProfileTable& table) {
  class Recorder : public CommandSender {
   public:
    CommandResult SendDeviceCommand(const DeviceCommand& command) override {
      sent.push_back(command);
      return {};
    }
    std::vector<DeviceCommand> sent;
  } recorder;
  MemoryPointerSystem pointer;
  NoUi ui;
  ProfileUploader({table, recorder, pointer, ui, [] { return WriteResult{}; }, [] { return false; }})
      .UploadProfile(false);
  return recorder.sent;
}

void ExpectProfileFilesValid(const ProfileTable& table) {
  for (int n = 0; n < static_cast<int>(kProfileCount); ++n) {
    const auto bytes = ReadFileBytes(table.ProfileFilePath(n));
    ASSERT_TRUE(bytes.has_value()) << table.ProfileFilePath(n);
    EXPECT_TRUE(ParseProfileRecord(*bytes).has_value()) << table.ProfileFilePath(n);
  }
}

// What the mouse holds after a clean upload of the table's edited profile on a fresh loop.
SimulatedMouseState FreshUpload(ProfileTable& table) {
  test::VirtualEventLoop loop;
  SimulatedReceiver receiver(loop, kIds, {});
  const UploadRun run(loop, receiver, table);
  EXPECT_FALSE(run.result.failure.has_value());
  return receiver.Mouse(0);
}

TEST(UploadSoakTest, RandomFaultsLoseNothingAndTheNextCleanUploadIsExact) {
  const test::TempDir dir(test::MemoryTempBase());
  ProfileTable table(dir / "config", [] { return -1; });
  table.LoadProfiles(-1);
  std::mt19937 random(20261220);
  test::VirtualEventLoop loop;

  int faults = 0;
  int failedUploads = 0;
  TroubledReceivers::Counts trouble;
  for (int upload = 0; upload < kUploads; ++upload) {
    SCOPED_TRACE("upload " + std::to_string(upload));
    // Something of the profile changes each time, so the uploads differ.
    table.SetEditedIndex(upload % static_cast<int>(kProfileCount));
    const auto level = static_cast<std::size_t>(upload) % kDpiLevelCount;
    table.Edited().ActiveDpiLevel = static_cast<std::uint8_t>(level);
    table.Edited().DpiLevels[level].DpiIndex = static_cast<std::uint8_t>(upload % 6);
    const std::vector<DeviceCommand> clean = CleanCommands(table);

    SimulationOptions options;
    options.two = random() % 3 == 0;
    if (random() % 4 == 0) options.battery = static_cast<std::uint8_t>(random() % 256);
    options.charging = random() % 5 == 0;
    options.latency = std::chrono::milliseconds(1 + random() % 20);
    // At most one fault, at a command that may lie beyond the upload's end.
    const auto at = static_cast<unsigned>(1 + random() % (clean.size() + 8));
    std::optional<unsigned>* const kinds[] = {&options.drop, &options.wrongEcho, &options.unplug,
                                              &options.shortWrite};
    const std::size_t kind = random() % 6;
    if (kind < 4) *kinds[kind] = at;
    const bool faultHits = kind < 4 && at <= clean.size();

    TroubledReceivers receivers(loop, options, random);
    const UploadRun run(loop, receivers, table);
    const auto& roundTrouble = receivers.Trouble();
    trouble.floods += roundTrouble.floods;
    trouble.floodReports += roundTrouble.floodReports;
    trouble.secondGone += roundTrouble.secondGone;
    trouble.secondBack += roundTrouble.secondBack;
    faults += faultHits ? 1 : 0;
    failedUploads += run.result.failure ? 1 : 0;

    // A fault stops the upload at its command; without one every command gets through.
    if (faultHits) {
      ASSERT_TRUE(run.result.failure.has_value());
      EXPECT_EQ(run.result.failure->command, clean[at - 1]);
      static constexpr CommandFailure kFailureOfKind[] = {CommandFailure::NoAcknowledgement,
                                                          CommandFailure::WrongEcho, CommandFailure::Removed,
                                                          CommandFailure::ShortWrite};
      EXPECT_EQ(run.result.failure->failure, kFailureOfKind[kind]);
    } else {
      EXPECT_FALSE(run.result.failure.has_value());
    }
    EXPECT_TRUE(run.result.unsaved.empty());
    ExpectProfileFilesValid(table);
    // Let what is still on its way (echoes, notices, battery timers) arrive before the receivers go.
    loop.Advance(std::chrono::milliseconds(random() % 5000));
  }
  // Enough of every kind of trouble happened for the run to mean something.
  EXPECT_GT(faults, kUploads / 3);
  EXPECT_GT(trouble.floods, 50);
  EXPECT_GT(trouble.secondGone, 10);
  EXPECT_GT(trouble.secondBack, 5);
  RecordProperty("uploads", kUploads);
  RecordProperty("faults", faults);
  RecordProperty("failed_uploads", failedUploads);
  RecordProperty("floods", trouble.floods);
  RecordProperty("flood_reports", trouble.floodReports);
  RecordProperty("second_receiver_gone", trouble.secondGone);
  std::printf(
      "soak: %d uploads, %d faults hit, %d uploads failed, %d floods (%d reports), second receiver "
      "gone %d times and back %d times\n",
      kUploads, faults, failedUploads, trouble.floods, trouble.floodReports, trouble.secondGone,
      trouble.secondBack);

  // The next clean upload, on the loop that saw all of it, is exactly what a fresh start sends.
  SimulatedReceiver receiver(loop, kIds, {});
  const UploadRun run(loop, receiver, table);
  EXPECT_FALSE(run.result.failure.has_value());
  const SimulatedMouseState after = receiver.Mouse(0);
  const SimulatedMouseState fresh = FreshUpload(table);
  EXPECT_EQ(after.dpiLevels, fresh.dpiLevels);
  EXPECT_EQ(after.currentDpiLevel, fresh.currentDpiLevel);
  EXPECT_EQ(after.rateAndLight, fresh.rateAndLight);
  EXPECT_EQ(after.buttonKeys, fresh.buttonKeys);
  EXPECT_EQ(after.buttonData, fresh.buttonData);
  EXPECT_EQ(receiver.CommandsWritten(), CleanCommands(table).size());
}

}  // namespace
}  // namespace korvane
