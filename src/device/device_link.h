#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "device/battery_monitor.h"
#include "device/command_result.h"
#include "device/device_command.h"
#include "device/device_matching.h"
#include "device/hid_backend.h"
#include "platform/event_loop.h"
#include "platform/timer.h"

namespace korvane {

// Sends one device command and waits for its acknowledgement: the upload talks to this.
class CommandSender {
 public:
  virtual ~CommandSender() = default;
  // Written completely and acknowledged, or what failed.
  virtual CommandResult SendDeviceCommand(const DeviceCommand& command) = 0;
};

// What the rest of the program does when the receiver comes and goes (the main window uploads
// the profile and shows itself; it hides at removal).
class DeviceLinkHost {
 public:
  virtual ~DeviceLinkHost() = default;
  // The receiver was checked out: upload, connection state, first showing of the window.
  virtual void DeviceConnected() = 0;
  // The receiver was removed: connection state, the window closed to the tray.
  virtual void DeviceDisconnected() = 0;
  // A receiver that could not be opened was found, or went (DeviceLink::Unopened tells which).
  virtual void UnopenedReceiverChanged() {}
  // A pause of the link (before the first command, a settle pause) has time to spare: the host
  // does one short step of the work it put off, and says whether any is left. Steps are offered
  // one per pass of the event loop, only while the pause lasts, so the commands keep their pace.
  virtual bool SparePauseStep() { return false; }
};

struct TransportTimings {
  std::chrono::milliseconds ackTimeout{3000};
  std::chrono::milliseconds settlePause{100};
  // Pause between checking the receiver out and the first command.
  std::chrono::milliseconds arrivalPause{100};
};

// A receiver the matching rule accepted that this process cannot open, and the system's reason.
struct UnopenedReceiver {
  HidDeviceInfo device;
  std::string reason;
};

// The link to the receiver: finds it among the HID interfaces, follows its arrival and removal,
// sends one command at a time and hands battery reports to the monitor. Everything runs on the
// event-loop thread; a command's wait keeps dispatching events, so input reports, removals and
// timers are handled meanwhile.
class DeviceLink final : public CommandSender, private HidListener {
 public:
  DeviceLink(EventLoop& loop, HidBackend& backend, const ReceiverIds& ids, BatteryMonitor& battery,
             DeviceLinkHost& host, const TransportTimings& timings = {});
  ~DeviceLink() override;
  DeviceLink(const DeviceLink&) = delete;
  DeviceLink& operator=(const DeviceLink&) = delete;

  // Until set, the handlers do nothing (start-up is not finished).
  void SetApplicationReady(bool ready) { applicationReady_ = ready; }

  // Runs the enumeration handler for each present device until the receiver is connected.
  void Enumerate();

  bool DeviceReady() const { return connectedDevice_ != nullptr; }
  // The checked-out receiver, if any.
  const HidDeviceInfo* ConnectedDeviceInfo() const;
  // When the last check-out found the receiver but could open none: which one and why (most
  // often the access the udev rule gives). Nothing after a check-out that opened one.
  const std::optional<UnopenedReceiver>& Unopened() const { return unopened_; }
  bool IsOurDevice(const HidDeviceInfo& device) const { return korvane::IsOurDevice(device, ids_); }

  CommandResult SendDeviceCommand(const DeviceCommand& command) override;
  const DeviceCommand& LastCommand() const { return lastCommand_; }
  // The data bytes of the last accepted input report.
  const std::array<std::uint8_t, kInputDataSize>& InputBuffer() const { return inputBuffer_; }

  // The handlers of the HID backend (also reachable through HidListener).
  bool OnReceiverEnumerated(const HidDeviceInfo& device);  // false: stop the enumeration
  void OnReceiverArrival(const HidDeviceInfo& device);
  void OnReceiverRemoval(const std::string& path);
  void OnReceiverData(const std::string& path, std::uint8_t reportId, std::span<const std::uint8_t> data);

 private:
  void HidDeviceArrived(const HidDeviceInfo& device) override { OnReceiverArrival(device); }
  void HidDeviceRemoved(const std::string& path) override { OnReceiverRemoval(path); }
  void HidInputReport(const std::string& path, std::uint8_t reportId,
                      std::span<const std::uint8_t> data) override {
    OnReceiverData(path, reportId, data);
  }

  bool HandlersActive() const { return applicationReady_ && !loop_.QuitRequested(); }
  // Opens the first present device that the matching rule accepts.
  std::unique_ptr<HidDevice> CheckOutFirstMatching();
  void RestartAckTimer(std::chrono::milliseconds interval);
  // Offers the host a step of its work while *pausing holds.
  void OfferPauseTime(const std::shared_ptr<const bool>& pausing);

  EventLoop& loop_;
  HidBackend& backend_;
  ReceiverIds ids_;
  BatteryMonitor& battery_;
  DeviceLinkHost& host_;
  TransportTimings timings_;
  bool applicationReady_ = false;
  std::unique_ptr<HidDevice> connectedDevice_;
  std::optional<UnopenedReceiver> unopened_;
  // Counts check-outs, so that a wait notices when its receiver was replaced by another one
  // during the wait (a removal followed by the take-over of a second receiver).
  std::uint64_t connection_ = 0;
  DeviceCommand lastCommand_{};
  bool ackPending_ = false;
  // The code of an answer to another command that came during the current wait, if any.
  std::optional<std::uint8_t> otherEcho_;
  Timer ackTimer_;
  std::array<std::uint8_t, kInputDataSize> inputBuffer_{};
};

}  // namespace korvane
