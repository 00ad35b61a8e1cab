#pragma once

#include <cstddef>
#include <string>

#include "button_dialog/button_dialog_kind.h"
#include "localization/localization.h"
#include "profile/button_slot.h"

namespace korvane {

// The whole of a button's function in words, for tooltips and screen readers, where the Button
// page's caption can only name it (and is cut when long): its kind, then the key, the combination
// or the macro's name, and for fire keys how often they fire ("Keyboard fire key: F, fired 20
// times"; "Mouse fire key: RB, pressed once (no repeat)"; "Mouse button: Right Click"). A fire key
// never reads like a plain key or a click, in any language.
std::u16string FunctionDescription(const TButtonSlot& slot, const StringList& strings);

// What an entry of the assignment menu puts on a button: a fixed function as FunctionDescription
// of its record; an entry that opens the dialog of `kind` names the kind and what the dialog
// composes ("Combo Key: a key pressed together with Ctrl, Shift, Alt or Win").
std::u16string MenuEntryDescription(std::size_t record, const StringList& strings);
std::u16string DialogEntryDescription(ButtonDialogKind kind, const StringList& strings);
// A sub-menu of the functions of one category (multimedia, editor or Windows commands); empty for
// any other category.
std::u16string SubmenuDescription(FunctionCategory category, const StringList& strings);

// The line that tells a menu entry holds the button's function now: "This button now: ...".
std::u16string CurrentFunctionLine(const TButtonSlot& slot, const StringList& strings);

}  // namespace korvane
