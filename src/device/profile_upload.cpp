/*
 * Carries a profile to the pointer system and the mouse, with the transfer UI disabled while a
 * full upload or switch runs. Commands go through Send, which keeps the error of a failing one;
 * the two full operations clear that error at the start and copy it into their result. File errors
 * are only collected, while a command error ends the sequence. The single-part uploads send from
 * the edited profile and leave the UI alone.
 */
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

  SendSequence(env_.table.Edited());

  env_.ui.SetTransferUi(true);
  result.failure = failed_;
  return result;
}

UploadResult ProfileUploader::SwitchProfile(const TProfileRecord& profile) {
  failed_.reset();
  UploadResult result;
  env_.ui.SetTransferUi(false);
  pointerReport_ = ApplyPointerSettingsReported(profile, env_.pointer);
  SendSequence(profile);
  env_.ui.SetTransferUi(true);
  result.failure = failed_;
  return result;
}

bool ProfileUploader::UploadDpiLevel(std::size_t level) {
  return SendDpiLevel(env_.table.Edited(), level);
}

bool ProfileUploader::UploadRateAndLight() {
  return Send(RateAndLightCommand(env_.table.Edited()));
}

bool ProfileUploader::UploadButtonSlot(std::size_t button) {
  return SendButtonSlot(env_.table.Edited(), button);
}

void ProfileUploader::SendSequence(const TProfileRecord& profile) {
  bool ok = true;
  for (std::size_t level = 0; ok && level < kDpiLevelCount; ++level) ok = SendDpiLevel(profile, level);
  if (ok) ok = Send(RateAndLightCommand(profile));
  for (std::size_t button = 0; ok && button < kButtonCount; ++button) ok = SendButtonSlot(profile, button);
  // The loop above leaves the last level as the one sent most recently, and the simulated firmware
  // takes the level sent last as current. With active level 2 the levels go out as 0 to 5 and,
  // after the buttons, 2 again. A failure here is still kept by Send.
  if (ok) SendDpiLevel(profile, ActiveDpiLevelOf(profile));
}

bool ProfileUploader::SendDpiLevel(const TProfileRecord& profile, std::size_t level) {
  return Send(DpiLevelCommand(profile, level, env_.dpiIndicator()));
}

bool ProfileUploader::SendButtonSlot(const TProfileRecord& profile, std::size_t button) {
  // A slot may need several commands; when one fails, those before it have already reached the
  // sender and are not taken back.
  for (const DeviceCommand& command : ButtonSlotCommands(profile.ButtonSlots.at(button), button)) {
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
