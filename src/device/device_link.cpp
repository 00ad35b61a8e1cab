#include "device/device_link.h"

#include <algorithm>
#include <memory>

namespace korvane {
namespace {

// The output report is prepared in a buffer of this size; only the report length is written.
constexpr std::size_t kOutputBufferSize = 128;

}  // namespace

DeviceLink::DeviceLink(EventLoop& loop, HidBackend& backend, const ReceiverIds& ids, BatteryMonitor& battery,
                       DeviceLinkHost& host, const TransportTimings& timings)
    : loop_(loop),
      backend_(backend),
      ids_(ids),
      battery_(battery),
      host_(host),
      timings_(timings),
      ackTimer_(loop, timings.ackTimeout, [this] { ackTimer_.SetEnabled(false); }) {
  backend_.SetListener(this);
}

DeviceLink::~DeviceLink() {
  backend_.SetListener(nullptr);
}

const HidDeviceInfo* DeviceLink::ConnectedDeviceInfo() const {
  return connectedDevice_ ? &connectedDevice_->Info() : nullptr;
}

void DeviceLink::Enumerate() {
  for (const HidDeviceInfo& device : backend_.Enumerate()) {
    if (!OnReceiverEnumerated(device)) break;
  }
}

bool DeviceLink::OnReceiverEnumerated(const HidDeviceInfo& device) {
  if (!HandlersActive()) return true;
  if (IsOurDevice(device)) OnReceiverArrival(device);
  return !DeviceReady();
}

std::unique_ptr<HidDevice> DeviceLink::CheckOutFirstMatching() {
  std::optional<UnopenedReceiver> unopened;
  for (const HidDeviceInfo& device : backend_.Enumerate()) {
    if (!IsOurDevice(device)) continue;
    if (auto opened = backend_.Open(device.path)) {
      unopened_.reset();
      return opened;
    }
    if (!unopened)
      unopened =
          UnopenedReceiver{device, backend_.OpenFailure(device.path).value_or("the system gave no reason")};
  }
  unopened_ = std::move(unopened);
  return nullptr;
}

void DeviceLink::OnReceiverArrival(const HidDeviceInfo& device) {
  if (!HandlersActive()) return;
  if (DeviceReady() || !HasReceiverIds(device, ids_) || !IsOurDevice(device)) return;
  connectedDevice_ = CheckOutFirstMatching();
  if (!connectedDevice_) {
    if (unopened_) host_.UnopenedReceiverChanged();
    return;
  }
  const std::uint64_t connection = ++connection_;
  battery_.SetChargerAnimation(false);
  battery_.ResetBatteryAverage();

  // Give the receiver a moment before the first command. The pause dispatches events like any
  // wait; if the receiver went away meanwhile, its removal was handled and nothing follows.
  bool paused = false;
  const auto pause = loop_.StartTimer(timings_.arrivalPause, false, [&paused] { paused = true; });
  const auto pausing = std::make_shared<bool>(true);
  OfferPauseTime(pausing);
  loop_.WaitUntil([&] { return paused || connection_ != connection; });
  *pausing = false;
  loop_.StopTimer(pause);
  if (!DeviceReady() || connection_ != connection) return;
  host_.DeviceConnected();
}

void DeviceLink::OnReceiverRemoval(const std::string& path) {
  if (!HandlersActive()) return;
  if (unopened_ && unopened_->device.path == path) {
    unopened_.reset();
    host_.UnopenedReceiverChanged();
  }
  if (!connectedDevice_ || connectedDevice_->Info().path != path) return;
  connectedDevice_.reset();
  ++connection_;
  battery_.SetChargerAnimation(false);
  host_.DeviceDisconnected();
  Enumerate();
}

void DeviceLink::OnReceiverData(const std::string& path, std::uint8_t reportId,
                                std::span<const std::uint8_t> data) {
  if (!HandlersActive()) return;
  if (!connectedDevice_ || connectedDevice_->Info().path != path) return;
  if (reportId != kDeviceReportId || data.size() != kInputDataSize) return;
  std::copy(data.begin(), data.end(), inputBuffer_.begin());
  if (inputBuffer_[0] == device_code::kBatteryReport) battery_.HandleBatteryReport(inputBuffer_);
  // Only the code is compared; the other bytes of an acknowledgement are not looked at.
  if (inputBuffer_[0] == lastCommand_[0]) {
    ackPending_ = false;
  } else if (ackPending_ && inputBuffer_[0] != device_code::kBatteryReport) {
    otherEcho_ = inputBuffer_[0];
  }
}

void DeviceLink::RestartAckTimer(std::chrono::milliseconds interval) {
  ackTimer_.SetInterval(interval);
  ackTimer_.SetEnabled(false);
  ackTimer_.SetEnabled(true);
}

void DeviceLink::OfferPauseTime(const std::shared_ptr<const bool>& pausing) {
  loop_.Post([this, pausing] {
    if (*pausing && host_.SparePauseStep()) OfferPauseTime(pausing);
  });
}

CommandResult DeviceLink::SendDeviceCommand(const DeviceCommand& command) {
  CommandError error(CommandFailure::NotConnected, command);
  const auto failed = [&error](CommandFailure failure) {
    error.failure = failure;
    return CommandResult(std::move(error));
  };
  if (!DeviceReady()) return failed(CommandFailure::NotConnected);
  const std::uint64_t connection = connection_;
  lastCommand_ = command;

  std::array<std::uint8_t, kOutputBufferSize> report{};
  report[0] = kDeviceReportId;
  std::copy(command.begin(), command.end(), report.begin() + 1);
  const std::size_t length = connectedDevice_->Info().outputReportLength;
  if (length < 1 + command.size() || length > report.size()) {
    error.transportError = "the receiver's output report is " + std::to_string(length) + " bytes long";
    return failed(CommandFailure::WriteFailed);
  }

  RestartAckTimer(timings_.ackTimeout);
  ackPending_ = true;
  otherEcho_.reset();
  ReportWrite written = connectedDevice_->WriteOutputReport(std::span(report.data(), length));
  if (!written.written) {
    error.transportError = std::move(written.error);
    return failed(CommandFailure::WriteFailed);
  }
  if (*written.written != length) {
    error.written = *written.written;
    error.reportLength = length;
    return failed(CommandFailure::ShortWrite);
  }

  loop_.WaitUntil(
      [&] { return !DeviceReady() || connection_ != connection || !ackPending_ || !ackTimer_.Enabled(); });
  // A nested command (of an upload started by a take-over during this wait) may have cleared
  // the flag for its own command: only an acknowledgement on the same connection counts.
  if (!DeviceReady() || connection_ != connection) return failed(CommandFailure::Removed);
  if (ackPending_) {
    if (ackTimer_.Enabled()) return failed(CommandFailure::Interrupted);
    if (!otherEcho_) return failed(CommandFailure::NoAcknowledgement);
    error.echoedCode = *otherEcho_;
    return failed(CommandFailure::WrongEcho);
  }

  if (NeedsSettlePause(command[0])) {
    RestartAckTimer(timings_.settlePause);
    const auto pausing = std::make_shared<bool>(true);
    OfferPauseTime(pausing);
    loop_.WaitUntil([&] { return !ackTimer_.Enabled(); });
    *pausing = false;
  }
  return {};
}

}  // namespace korvane
