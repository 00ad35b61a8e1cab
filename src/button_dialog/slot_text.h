#pragma once

#include <string>

#include "button_dialog/button_dialog_kind.h"
#include "localization/localization.h"
#include "profile/button_slot.h"

namespace korvane {

// The text of an assignment made by the button function dialog, as the button page shows it:
// the macro name (MacroSelect, MacroManager), "LB Click" and the like (MouseFireKey), the key's
// name (KeyboardFireKey), or the modifiers and the key joined with "+" (ComboKey, "Ctrl+Alt+A").
// The language strings come from `strings`; the one-argument form uses the current list.
std::u16string SlotText(const TButtonSlot& slot, ButtonDialogKind kind, const StringList& strings);
std::u16string SlotText(const TButtonSlot& slot, ButtonDialogKind kind);

// The caption of a button on the button page: SlotText for the slots a dialog composes (combo
// key, keyboard and mouse fire key, macro), else the language string named by FunctionId.
std::u16string ButtonFunctionText(const TButtonSlot& slot, const StringList& strings);

}  // namespace korvane
