/*
 * Moves one macro between the table and the dialog's working slot, by way of the table's
 * selection.
 */
#include "button_dialog/macro_choice.h"

#include "macro/macro_record.h"

namespace korvane {

bool SelectMacroRecord(MacroTable& table, TMacroRecord& working, int index) {
  table.SetSelection(index);
  // The table decides whether the index is a macro, so its answer counts from here on.
  const int selection = table.Selection();
  if (selection < 0) {
    working = NewMacroRecord();
    return false;
  }
  // Saved first, because the assignment below overwrites the whole slot.
  const std::uint8_t modes[] = {working.RepeatMode1, working.RepeatMode2, working.RepeatMode3};
  working = table.Macro(static_cast<std::size_t>(selection));
  working.RepeatMode1 = modes[0];
  working.RepeatMode2 = modes[1];
  working.RepeatMode3 = modes[2];
  return true;
}

bool StoreMacroChoice(MacroTable& table, TMacroRecord& working, const MacroEventRows& rows) {
  if (rows.Count() > kMaxMacroRows || table.Selection() < 0) return false;
  rows.StoreInto(working);
  return table.StoreMacro(table.Selection(), working);
}

}  // namespace korvane
