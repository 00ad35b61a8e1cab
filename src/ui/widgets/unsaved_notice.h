#pragma once

#include "platform/file_io.h"

namespace korvane {

class SkinMessageBox;

// Tells the user, in the skinned notice box, which files could not be written and why (and
// prints the same on stderr). Nothing when there are none; a box that is already open is not
// replaced (the line on stderr stays).
void ShowUnsavedNotice(SkinMessageBox& box, const FileErrors& unsaved);

// Tells the user, in the skinned notice box, which settings file could not be read and why, that
// the defaults are used and that nothing will be written over the file. Nothing when there is
// none.
void ShowUnreadableNotice(SkinMessageBox& box, const FileErrors& unreadable);

}  // namespace korvane
