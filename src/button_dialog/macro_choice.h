#pragma once

#include "button_dialog/macro_event_rows.h"
#include "macro/macro_table.h"

namespace korvane {

// The most rows a macro can take: the slot holds 40 events.
constexpr std::size_t kMaxMacroRows = kMaxSlotEvents;

// Selects macro `index` of the table and loads it into the dialog's working slot, keeping the
// slot's three repeat modes (the dialog's choice, not the macro's). Anything that is not a macro
// clears the selection and makes the working slot a new macro. True when a macro is selected.
bool SelectMacroRecord(MacroTable& table, TMacroRecord& working, int index);

// The event rows as the selected macro's events, in the working slot and in the table (no file
// is written). False, and nothing stored, without a selected macro or with more than 40 rows.
bool StoreMacroChoice(MacroTable& table, TMacroRecord& working, const MacroEventRows& rows);

}  // namespace korvane
