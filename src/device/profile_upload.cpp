#include "device/profile_upload.h"

#include "device/upload_commands.h"

namespace korvane {

UploadResult ProfileUploader::UploadProfile(bool makeActive) {
  failed_.reset();
  UploadResult result;
  env_.ui.SetTransferUi(false);
  if (makeActive) {
    if (auto saved = env_.makeEditedActive(); !saved) result.unsaved.push_back(saved.Error());
  }
  pointerReport_ = ApplyPointerSettingsReported(env_.table.Edited(), env_.pointer);
  for (auto& error : env_.table.SaveProfiles(-1)) result.unsaved.push_back(std::move(error));

  bool ok = true;
  for (std::size_t level = 0; ok && level < kDpiLevelCount; ++level) ok = UploadDpiLevel(level);
  if (ok) ok = UploadRateAndLight();
  for (std::size_t button = 0; ok && button < kButtonCount; ++button) ok = UploadButtonSlot(button);
  if (ok) UploadDpiLevel(ActiveDpiLevelOf(env_.table.Edited()));

  env_.ui.SetTransferUi(true);
  result.failure = failed_;
  return result;
}

bool ProfileUploader::UploadDpiLevel(std::size_t level) {
  return Send(DpiLevelCommand(env_.table.Edited(), level, env_.dpiIndicator()));
}

bool ProfileUploader::UploadRateAndLight() {
  return Send(RateAndLightCommand(env_.table.Edited()));
}

bool ProfileUploader::UploadButtonSlot(std::size_t button) {
  for (const DeviceCommand& command :
       ButtonSlotCommands(env_.table.Edited().ButtonSlots.at(button), button)) {
    if (!Send(command)) return false;
  }
  return true;
}

bool ProfileUploader::Send(const DeviceCommand& command) {
  const CommandResult sent = env_.sender.SendDeviceCommand(command);
  if (sent) return true;
  failed_ = sent.Error();
  return false;
}

}  // namespace korvane
