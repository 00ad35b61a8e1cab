/*
 * Plays the mouse's receiver in memory. A write comes in through an opened Device, is checked and
 * counted, meets the fault options and is kept as mouse state; its acknowledgement follows from a
 * loop timer as an input report to the listener. Battery reports leave by the same path, driven by
 * timers of their own. Input reaches the listener only while the receiver is both present and
 * open.
 */
#include "device/simulated_receiver.h"

#include <algorithm>
#include <string>

namespace korvane {
namespace {

constexpr std::chrono::milliseconds kBatteryPeriod{2000};
constexpr std::chrono::milliseconds kChargingPeriod{1000};
constexpr std::uint8_t kChargingReading = 0;
constexpr std::uint8_t kFullReading = 255;

HidDeviceInfo ReceiverInfo(std::size_t index, const ReceiverIds& ids, const SimulationOptions& options) {
  HidDeviceInfo info;
  // The first receiver is "sim:0" and the second "sim:1". Open and the listener's notices tell
  // receivers apart by this path.
  info.path = "sim:" + std::to_string(index);
  info.vendorId = static_cast<std::uint16_t>(ids.vendorId);
  info.productId = static_cast<std::uint16_t>(ids.productId);
  info.usagePage = kReceiverUsagePage;
  info.usage = kReceiverUsage;
  info.inputReportLength = kReceiverInputReportLength;
  info.outputReportLength = kReceiverOutputReportLength;
  info.inputValueReportIds = {kDeviceReportId};
  info.outputValueReportIds = {kDeviceReportId};
  // The faulty descriptor options describe the first receiver; a second one stays a good one.
  if (index == 0) {
    if (options.usagePage) info.usagePage = *options.usagePage;
    if (options.noInputId) info.inputValueReportIds.clear();
  }
  return info;
}

// Another code than the command's, and never that of a battery report.
std::uint8_t WrongEcho(std::uint8_t code) {
  // Flipping one bit always yields a different code: 178 becomes 50. If the flip lands on the
  // battery report's code, another bit is flipped instead, which cannot give that code too.
  const auto other = static_cast<std::uint8_t>(code ^ 0x80);
  return other == device_code::kBatteryReport ? static_cast<std::uint8_t>(code ^ 0x40) : other;
}

}  // namespace

// An opened receiver: writes go to the simulated firmware; input reports flow while it is open.
class SimulatedReceiver::Device final : public HidDevice {
 public:
  Device(SimulatedReceiver& owner, std::size_t index) : owner_(owner), index_(index) {
    // A count rather than a flag, so with two handles on one receiver input keeps flowing until
    // both are closed.
    ++owner_.receivers_[index_].openCount;
  }
  ~Device() override { --owner_.receivers_[index_].openCount; }
  const HidDeviceInfo& Info() const override { return owner_.receivers_[index_].info; }
  ReportWrite WriteOutputReport(std::span<const std::uint8_t> report) override {
    return owner_.Write(index_, report);
  }

 private:
  // The device must be destroyed before its owner, because its destructor still lowers the owner's
  // count. The index stays valid: receivers are added only in the owner's constructor, and an
  // unplugged one is marked absent, not erased.
  SimulatedReceiver& owner_;
  std::size_t index_;
};

SimulatedReceiver::SimulatedReceiver(EventLoop& loop, const ReceiverIds& ids,
                                     const SimulationOptions& options)
    : loop_(loop), options_(options) {
  const std::size_t count = options.two ? 2 : 1;
  for (std::size_t i = 0; i < count; ++i)
    receivers_.push_back(Receiver{ReceiverInfo(i, ids, options), true, 0, {}});

  if (options.battery) {
    const std::uint8_t reading = *options.battery;
    StartLifetimeTimer(kBatteryPeriod, true, [this, reading] { SendBatteryReport(reading); });
  }
  if (options.charging) {
    const EventLoop::TimerId charging =
        StartLifetimeTimer(kChargingPeriod, true, [this] { SendBatteryReport(kChargingReading); });
    if (options.fullAfterSeconds) {
      StartLifetimeTimer(std::chrono::seconds(*options.fullAfterSeconds), false, [this, charging] {
        // Stopped before the full reading goes out, so no charging reading of 0 follows the 255. A
        // timer started by the battery option is not affected.
        loop_.StopTimer(charging);
        SendBatteryReport(kFullReading);
      });
    }
  }
}

SimulatedReceiver::~SimulatedReceiver() {
  *alive_ = false;
  // These callbacks hold a bare pointer to this object and do not check the alive flag, so they
  // have to be stopped here.
  for (const auto id : periodicTimers_) loop_.StopTimer(id);
}

EventLoop::TimerId SimulatedReceiver::StartLifetimeTimer(std::chrono::milliseconds delay, bool periodic,
                                                         EventLoop::Callback callback) {
  const EventLoop::TimerId id = loop_.StartTimer(delay, periodic, std::move(callback));
  periodicTimers_.push_back(id);
  return id;
}

std::vector<HidDeviceInfo> SimulatedReceiver::Enumerate() {
  std::vector<HidDeviceInfo> present;
  for (const auto& r : receivers_) {
    if (r.present) present.push_back(r.info);
  }
  return present;
}

std::unique_ptr<HidDevice> SimulatedReceiver::Open(const std::string& path) {
  // A refused node gives null just as an unknown or unplugged path does; OpenFailure lets the
  // caller tell the cases apart.
  if (OpenFailure(path)) return nullptr;
  for (std::size_t i = 0; i < receivers_.size(); ++i) {
    if (receivers_[i].present && receivers_[i].info.path == path) return std::make_unique<Device>(*this, i);
  }
  return nullptr;
}

std::optional<std::string> SimulatedReceiver::OpenFailure(const std::string& path) {
  // The faulty options describe the first receiver; a second one stays a good one.
  if (options_.noAccess && !receivers_.empty() && receivers_[0].present && receivers_[0].info.path == path)
    return "Permission denied";
  return std::nullopt;
}

ReportWrite SimulatedReceiver::Write(std::size_t receiver, std::span<const std::uint8_t> report) {
  Receiver& r = receivers_[receiver];
  if (!r.present) return ReportWrite::Failed("the simulated receiver is gone");
  // The firmware takes only its own report: the right length with report ID 5.
  if (report.size() != r.info.outputReportLength || report[0] != kDeviceReportId)
    return ReportWrite::Failed("the simulated receiver takes only its own report (" +
                               std::to_string(r.info.outputReportLength) + " bytes, report ID 5)");
  // Counted only after the presence and format checks, from 1 and across all receivers. With two
  // receivers, a drop of 3 hits the third accepted command, whichever receiver it went to.
  const unsigned number = ++commandsWritten_;
  DeviceCommand command;
  std::copy_n(report.begin() + 1, command.size(), command.begin());

  if (number == options_.unplug) {
    // The receiver goes with this command; the system hears of it as of any removal.
    r.present = false;
    // Posted rather than called directly, so the writer has its result before the removal notice
    // arrives. The path is copied into the callback, and the alive flag is tested before any
    // member is touched.
    loop_.Post([this, alive = alive_, path = r.info.path] {
      if (*alive && listener_) listener_->HidDeviceRemoved(path);
    });
    return ReportWrite::Written(report.size());
  }
  if (number == options_.shortWrite) return ReportWrite::Written(report.size() - 1);
  // The place of this line decides what the mouse holds: an unplugging or short write leaves its
  // state untouched, while a dropped or wrongly echoed command has already been taken.
  Remember(r.mouse, command);
  if (number == options_.drop) return ReportWrite::Written(report.size());
  const std::uint8_t echo = number == options_.wrongEcho ? WrongEcho(command[0]) : command[0];
  // The receiver may have been unplugged or closed by the time this fires; SendInput checks both
  // and then drops the echo.
  loop_.StartTimer(options_.latency, false, [this, alive = alive_, receiver, echo] {
    if (*alive) Acknowledge(receiver, echo);
  });
  return ReportWrite::Written(report.size());
}

void SimulatedReceiver::Acknowledge(std::size_t receiver, std::uint8_t code) {
  SendInput(receiver, {code, 0, 0, 0, 0});
}

void SimulatedReceiver::Remember(SimulatedMouseState& mouse, const DeviceCommand& command) {
  // A code or index that fits none of the cases below changes nothing in the state.
  const std::uint8_t code = command[0];
  const std::uint8_t first = command[1];
  if (code == device_code::kSetDpiLevel && first < mouse.dpiLevels.size()) {
    mouse.dpiLevels[first] = command;
    mouse.currentDpiLevel = first;
  } else if (code == device_code::kSetRateAndLight) {
    mouse.rateAndLight = command;
  } else if (code == device_code::kSetButtonKey && first < mouse.buttonKeys.size()) {
    mouse.buttonKeys[first] = command;
    // A key command and a data block replace each other: storing either one for a button clears
    // the other, so at most one of them is held.
    mouse.buttonData[first].clear();
  } else if (code == device_code::kWriteButtonData) {
    // Chunk 0 starts a new block and discards what was left of an unfinished one. Later chunks are
    // appended in the order they arrive; their numbers are not compared.
    if (first == 0) mouse.pendingData.clear();
    mouse.pendingData.insert(mouse.pendingData.end(), command.begin() + 2, command.end());
  } else if (code == device_code::kEndButtonData && !mouse.pendingData.empty()) {
    // The block's first byte names its button. A block for a button out of range is dropped
    // without touching any slot.
    const std::uint8_t button = mouse.pendingData[0];
    if (button < mouse.buttonData.size()) {
      mouse.buttonKeys[button].reset();
      mouse.buttonData[button] = std::move(mouse.pendingData);
    }
    // Needed in both cases: a moved-from vector has no guaranteed content, and a rejected block
    // must not stay for the next end command.
    mouse.pendingData.clear();
  }
}

void SimulatedReceiver::SendInput(std::size_t receiver,
                                  const std::array<std::uint8_t, kInputDataSize>& data) {
  const Receiver& r = receivers_[receiver];
  if (!listener_ || !r.present || r.openCount == 0) return;
  listener_->HidInputReport(r.info.path, kDeviceReportId, data);
}

void SimulatedReceiver::SendBatteryReport(std::uint8_t reading) {
  for (std::size_t i = 0; i < receivers_.size(); ++i)
    SendInput(i, {device_code::kBatteryReport, reading, 0, 0, 0});
}

}  // namespace korvane
