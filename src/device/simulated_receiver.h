#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "device/device_command.h"
#include "device/device_matching.h"
#include "device/hid_backend.h"
#include "device/simulation_options.h"
#include "platform/event_loop.h"

namespace korvane {

// What the simulated mouse holds of the uploads: the last value of every setting it was sent.
struct SimulatedMouseState {
  std::array<std::optional<DeviceCommand>, 6> dpiLevels;
  std::optional<std::uint8_t> currentDpiLevel;  // the level of the last 178
  std::optional<DeviceCommand> rateAndLight;
  // Per button the last 83 command, or the data block completed by an 82.
  std::array<std::optional<DeviceCommand>, 13> buttonKeys;
  std::array<std::vector<std::uint8_t>, 13> buttonData;
  std::vector<std::uint8_t> pendingData;  // 81 chunks since the last 82
};

// A HidBackend presenting one receiver (two with the option "two") that matches the configured
// ids and behaves on the wire as the mouse's firmware: it echoes each command's code after the
// latency, sends battery reports, and keeps what was uploaded. Faults of the options take the
// paths real failures take: a missing acknowledgement leaves the wait to its timer, an unplug is
// a removal notice, a short write a short count. Everything runs on the event loop's thread.
class SimulatedReceiver final : public HidBackend {
 public:
  SimulatedReceiver(EventLoop& loop, const ReceiverIds& ids, const SimulationOptions& options);
  ~SimulatedReceiver() override;
  SimulatedReceiver(const SimulatedReceiver&) = delete;
  SimulatedReceiver& operator=(const SimulatedReceiver&) = delete;

  void SetListener(HidListener* listener) override { listener_ = listener; }
  std::vector<HidDeviceInfo> Enumerate() override;
  std::unique_ptr<HidDevice> Open(const std::string& path) override;
  // With "no-access", the first receiver as a node without the udev rule's access.
  std::optional<std::string> OpenFailure(const std::string& path) override;

  std::size_t ReceiverCount() const { return receivers_.size(); }
  const SimulatedMouseState& Mouse(std::size_t receiver) const { return receivers_.at(receiver).mouse; }
  // Commands written so far, to all receivers.
  unsigned CommandsWritten() const { return commandsWritten_; }
  // A battery report with this reading from every present, open receiver, now (the battery
  // options send theirs on their timers).
  void SendBatteryReport(std::uint8_t reading);

 private:
  class Device;
  struct Receiver {
    HidDeviceInfo info;
    bool present = true;
    int openCount = 0;
    SimulatedMouseState mouse;
  };

  ReportWrite Write(std::size_t receiver, std::span<const std::uint8_t> report);
  void Acknowledge(std::size_t receiver, std::uint8_t code);
  void Remember(SimulatedMouseState& mouse, const DeviceCommand& command);
  // Sends an input report with report ID 5 to the listener when the receiver is present and open.
  void SendInput(std::size_t receiver, const std::array<std::uint8_t, kInputDataSize>& data);
  // A battery timer of the receiver's lifetime.
  EventLoop::TimerId StartLifetimeTimer(std::chrono::milliseconds delay, bool periodic,
                                        EventLoop::Callback callback);

  EventLoop& loop_;
  SimulationOptions options_;
  HidListener* listener_ = nullptr;
  std::vector<Receiver> receivers_;
  unsigned commandsWritten_ = 0;
  // The battery timers; stopped with the receiver.
  std::vector<EventLoop::TimerId> periodicTimers_;
  // Acknowledgements and removal notices still on their way check this, so none reaches a
  // listener after the receiver is gone.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace korvane
