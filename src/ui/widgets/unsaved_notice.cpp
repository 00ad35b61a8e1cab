#include "ui/widgets/unsaved_notice.h"

#include <iostream>
#include <string>

#include "platform/utf.h"
#include "skin/window_button_names.h"
#include "ui/widgets/skin_message_box.h"

namespace korvane {

void ShowUnsavedNotice(SkinMessageBox& box, const FileErrors& unsaved) {
  if (unsaved.empty()) return;
  for (const FileError& error : unsaved) std::cerr << "korvane: " << error.Message() << "\n";
  // A question during which the receiver arrived, say.
  if (box.isVisible()) return;
  // No language string says "could not be saved": the box names the files and their folder,
  // and the system's reason (in the user's language where the C library has it) says why. The
  // empty title reads "Warning!".
  std::string names;
  for (const FileError& error : unsaved) {
    if (!names.empty()) names += ", ";
    names += error.file.filename().string();
  }
  const std::string where = unsaved.front().file.parent_path().string();
  box.ShowMessageBox(button_names::kMessageHintSkinFile, Utf8ToUtf16(names + "\n" + where),
                     std::u16string_view(), Utf8ToUtf16(unsaved.front().reason.message()));
}

void ShowUnreadableNotice(SkinMessageBox& box, const FileErrors& unreadable) {
  if (unreadable.empty()) return;
  // As above, no language string has these words; the file, its folder and the system's reason
  // come first.
  const FileError& first = unreadable.front();
  const std::string message = first.file.filename().string() + " cannot be read: " + first.reason.message() +
                              "\n" + first.file.parent_path().string();
  box.ShowMessageBox(button_names::kMessageHintSkinFile, Utf8ToUtf16(message), std::u16string_view(),
                     u"The defaults are used; nothing will be written over the file.");
}

}  // namespace korvane
