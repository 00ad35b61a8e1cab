#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/device_setup.h"
#include "app/settings.h"
#include "cli/cli_context.h"
#include "device/battery_monitor.h"
#include "device/device_link.h"
#include "device/pointer_settings.h"
#include "device/profile_upload.h"
#include "platform/poll_event_loop.h"
#include "profile/profile_table.h"

namespace korvane::cli {

// What the device commands share: settings and profiles of the program folder, the event loop,
// the HID backend (simulated or real, traced with --trace), the battery monitor and the link.
// The tool itself plays the main window's part: it uploads only when asked, shows nothing and
// has nothing to lock during an upload. Settings and profiles are only read until an upload:
// status and battery write nothing.
class DeviceSession final : private DeviceLinkHost, private BatteryView, private TransferUi {
 public:
  // Throws UsageError for bad --simulate options, DeviceSetupError (ending the command with
  // kExitFailure) when no backend or trace file can be had.
  explicit DeviceSession(CliContext& ctx);
  ~DeviceSession() override;

  // Looks for the receiver as the configurator does at start-up; true when one was checked out.
  bool Connect();

  // The settings file when it is there but could not be read (told when the session began).
  const FileErrors& SettingsProblems() const { return loadProblems_; }
  // The other files an upload needs that are there but cannot be read (the current DPI, a
  // profile), or a program folder that is not a folder. With any of these or SettingsProblems an
  // upload sends nothing, since it would send and save defaults in their place.
  FileErrors UnreadableFiles() const;

  // The upload of the configurator's Apply: the files it could not save and the failed command.
  // Nothing is saved, applied or sent when the settings file cannot be made first.
  UploadResult Upload();
  // What became of each pointer setting at the last Upload.
  const PointerApplyReport& PointerReport() const { return pointerReport_; }
  // Where the pointer settings went.
  PointerDesktop PointerTarget() { return devices_->PointerTarget(); }

  // Dispatches events for the given time.
  void Run(std::chrono::milliseconds duration);

  // False (with the message printed) when the trace file could not be written.
  bool TraceWritten();

  const Settings& CurrentSettings() const { return settings_; }
  ProfileTable& Table() { return table_; }
  const DeviceLink& Link() const { return devices_->Link(); }
  const BatteryMonitor& Battery() const { return battery_; }

 private:
  void DeviceConnected() override {}
  void DeviceDisconnected() override;
  void ShowBattery(const BatteryDisplay&) override {}
  void SetTransferUi(bool) override {}

  CliContext& ctx_;
  FileErrors loadProblems_;  // before settings_, which fills it
  Settings settings_;
  ProfileTable table_;
  PollEventLoop loop_;
  PointerApplyReport pointerReport_;
  BatteryMonitor battery_;
  std::unique_ptr<DeviceSetup> devices_;
};

}  // namespace korvane::cli
