#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "app/settings.h"
#include "device/battery_monitor.h"
#include "device/command_trace.h"
#include "device/device_link.h"
#include "device/hid_backend.h"
#include "device/profile_upload.h"
#include "device/simulated_receiver.h"
#include "platform/event_loop.h"
#include "platform/pointer_system.h"
#include "platform/program_folder.h"
#include "profile/profile_table.h"

namespace korvane {

// Why the way to the receiver could not be set up; what() gives the details.
class DeviceSetupError : public std::runtime_error {
 public:
  enum class Step {
    SimulationOptions,  // the options of --simulate do not parse
    Backend,            // the machine's HID layer cannot be opened
    TraceFile,          // the file of --trace cannot be opened for appending
  };
  DeviceSetupError(Step step, const std::string& what) : std::runtime_error(what), step_(step) {}
  Step FailedStep() const { return step_; }

 private:
  Step step_;
};

// How a start of the window or of the command-line tool asked for the receiver.
struct DeviceSetupOptions {
  // --simulate's options ("" for the defaults); nothing: the machine's HID devices.
  std::optional<std::string> simulate;
  std::optional<std::filesystem::path> trace;
  TransportTimings timings;
  // On Wayland the pointer settings are the compositor's: an X11 client's would reach XWayland's
  // clients only, so they are not applied at all.
  bool waylandSession = false;
};

// What the program around the device side lends it for its lifetime.
struct DeviceSetupParts {
  EventLoop& loop;
  Settings& settings;
  ProfileTable& table;
  const ProgramFolder& folder;
  BatteryMonitor& battery;
  DeviceLinkHost& host;
};

// The battery gauge's limits and the readings it trusts, from the settings.
void ConfigureBattery(BatteryMonitor& battery, const Settings& settings);

// The program's side of the receiver, the same for the configurator and korvane-cli: the
// simulated receiver with --simulate (its pointer settings held in memory, so the desktop is
// left alone), otherwise the machine's HID devices and the X server's pointer settings; with
// --trace every command written is appended to the file; the link that finds the receiver of the
// settings' ids; and the uploader of Apply.
class DeviceSetup {
 public:
  // Throws DeviceSetupError.
  DeviceSetup(const DeviceSetupParts& parts, const DeviceSetupOptions& options);
  ~DeviceSetup();
  DeviceSetup(const DeviceSetup&) = delete;
  DeviceSetup& operator=(const DeviceSetup&) = delete;

  HidBackend& Backend() { return trace_ ? static_cast<HidBackend&>(*trace_) : *backend_; }
  // The simulated receiver, when that is the backend.
  SimulatedReceiver* Simulated() { return simulated_; }
  DeviceLink& Link() { return *link_; }
  const DeviceLink& Link() const { return *link_; }

  // The pointer settings the upload applies; the system's are reached only once an upload needs
  // them. False when they cannot be reached (no X display): the upload then leaves them alone.
  PointerSystem& Pointer();
  bool PointerReachable();
  PointerDesktop PointerTarget();

  // The upload of Apply and of the pages: the edited profile made active and saved through the
  // settings of the program folder, the DPI Indicator from the settings.
  ProfileUploader Uploader(TransferUi& ui);

  // False once a write to the trace file failed.
  bool TraceGood() const { return !trace_ || trace_->Good(); }
  // Why the last write to the trace file failed.
  std::error_code TraceReason() const { return trace_ ? trace_->Reason() : std::error_code(); }

 private:
  DeviceSetupParts parts_;
  bool simulatedPointer_ = false;
  bool waylandSession_ = false;
  std::unique_ptr<HidBackend> backend_;
  SimulatedReceiver* simulated_ = nullptr;
  std::unique_ptr<TracingHidBackend> trace_;
  std::unique_ptr<PointerSystem> pointer_;
  bool pointerReachable_ = true;
  std::unique_ptr<DeviceLink> link_;
};

}  // namespace korvane
