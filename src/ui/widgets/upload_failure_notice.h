#pragma once

#include <optional>
#include <string>

#include "device/command_result.h"
#include "localization/upload_strings.h"

namespace korvane {

class SkinMessageBox;

// What a user reads of a command that failed, in words of the mouse and its receiver rather
// than of the protocol: no answer from the mouse, the receiver removed, or the receiver could not
// be written to. Nothing to tell when the program was ending.
std::optional<UploadString> UploadFailureReason(CommandFailure failure);

// The notice of an upload that stopped, in the current language: title, what failed, and that
// the profile is saved and Apply sends it again.
struct UploadFailureTexts {
  std::u16string title;
  std::u16string message;
  std::u16string second;
};
UploadFailureTexts UploadFailureNotice(UploadString reason);

// Shows the notice in the skinned notice box (a box that is already open is not replaced).
void ShowUploadFailureNotice(SkinMessageBox& box, const UploadFailureTexts& texts);

}  // namespace korvane
