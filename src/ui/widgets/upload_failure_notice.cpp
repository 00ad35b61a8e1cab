/*
 * Picks a user's reason for a failed device command, gathers the three texts of the notice around
 * it, and shows them unless the box is already open.
 */
#include "ui/widgets/upload_failure_notice.h"

#include "skin/window_button_names.h"
#include "ui/widgets/skin_message_box.h"

namespace korvane {

std::optional<UploadString> UploadFailureReason(CommandFailure failure) {
  switch (failure) {
    case CommandFailure::NoAcknowledgement:
    case CommandFailure::WrongEcho:
      return UploadString::NoAnswer;
    case CommandFailure::Removed:
    case CommandFailure::NotConnected:
      return UploadString::ReceiverRemoved;
    case CommandFailure::WriteFailed:
    case CommandFailure::ShortWrite:
      return UploadString::CouldNotWrite;
    // An empty result tells the caller to show no notice at all.
    case CommandFailure::Interrupted:
      return std::nullopt;
  }
  // Reached only with a value that is none of the enumerators above; it is treated like an
  // interruption.
  return std::nullopt;
}

UploadFailureTexts UploadFailureNotice(UploadString reason) {
  return {GetUploadString(UploadString::NotReceived), GetUploadString(reason),
          GetUploadString(UploadString::SavedSendAgain)};
}

void ShowUploadFailureNotice(SkinMessageBox& box, const UploadFailureTexts& texts) {
  if (box.isVisible()) return;
  box.ShowMessageBox(button_names::kMessageHintSkinFile, texts.message, texts.title, texts.second);
}

}  // namespace korvane
