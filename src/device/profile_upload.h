#pragma once

#include <cstddef>
#include <functional>
#include <optional>

#include "device/command_result.h"
#include "device/device_command.h"
#include "device/device_link.h"
#include "device/pointer_settings.h"
#include "platform/pointer_system.h"
#include "profile/profile_table.h"

namespace korvane {

// The main window implements this: disabled = the tray ignores the mouse, the window shows the
// busy cursor and its controls are disabled; enabled = the reverse, then the skins' hover and
// press states are reset.
class TransferUi {
 public:
  virtual ~TransferUi() = default;
  virtual void SetTransferUi(bool enabled) = 0;
};

// What surrounds the command sequence of an upload, as the caller provides it.
struct UploadEnvironment {
  ProfileTable& table;
  CommandSender& sender;
  PointerSystem& pointer;
  TransferUi& ui;
  // Makes the profile shown for editing the active one and saves that setting.
  std::function<WriteResult()> makeEditedActive;
  // The DPI Indicator setting: the light shows the level colour instead of the profile colour.
  std::function<bool()> dpiIndicator;
};

// What an upload left undone: the files that could not be saved before the commands were sent
// (the settings file, profile files), and the command that failed with what failed.
struct UploadResult {
  FileErrors unsaved;
  std::optional<CommandError> failure;  // nothing when every command was acknowledged
};

// Sends the profile shown for editing to the mouse: the six DPI levels, report rate and light,
// the 13 buttons, then the active DPI level again; the first command that fails ends it.
class ProfileUploader {
 public:
  explicit ProfileUploader(UploadEnvironment environment) : env_(std::move(environment)) {}

  // Before any command: optionally makes the edited profile active, applies its pointer
  // settings and saves all profiles. A file that cannot be saved does not stop the upload: the
  // mouse still gets what the user asked for, and the caller tells of the unsaved files.
  UploadResult UploadProfile(bool makeActive);
  // Puts another stored profile on the mouse (the profile of the program in front): its pointer
  // settings applied and its commands sent in the same order, but no setting or profile file is
  // written and the profile table is left as it is.
  UploadResult SwitchProfile(const TProfileRecord& profile);

  // Each ends at the first command that fails; UploadProfile's result says which and why.
  bool UploadDpiLevel(std::size_t level);
  bool UploadRateAndLight();
  bool UploadButtonSlot(std::size_t button);

  // What became of each pointer setting at the last upload.
  const PointerApplyReport& PointerReport() const { return pointerReport_; }

 private:
  void SendSequence(const TProfileRecord& profile);
  bool SendDpiLevel(const TProfileRecord& profile, std::size_t level);
  bool SendButtonSlot(const TProfileRecord& profile, std::size_t button);
  bool Send(const DeviceCommand& command);

  UploadEnvironment env_;
  std::optional<CommandError> failed_;
  PointerApplyReport pointerReport_;
};

}  // namespace korvane
