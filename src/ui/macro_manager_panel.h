#pragma once

#include <cstdint>
#include <string_view>

#include "profile/button_slot.h"

namespace korvane {

class ButtonFunctionDialog;
struct TSkinButton;

// The macro manager's own part of the button function dialog: the macro list, the event list,
// the name entry and recording. The dialog builds the frame (skin, placement, title, OK and
// Cancel, the times field) and calls these at the matching steps of a macro manager run.
class MacroManagerPanel {
 public:
  virtual ~MacroManagerPanel() = default;

  // The skin is built and the dialog placed: place the lists over their elements and set the
  // manager's own controls up (before the macro file is loaded and the working slot shown).
  virtual void Open(ButtonFunctionDialog& dialog) = 0;
  // The working slot changed (SelectMacro, a run's start): refill the event list from its events.
  virtual void ShowWorkingSlot(const TButtonSlot& slot, bool withMacroState) = 0;
  // A skin element of the manager was clicked ("BUTTON_New", "BUTTON_Delete",
  // "BUTTON_Start_Record", ...); false when the panel does not handle that name.
  virtual bool SkinEvent(TSkinButton& button) = 0;
  // OK: the event list's rows into the slot (ClearEvents, then one event per row); false when the
  // list holds more than 40 rows.
  virtual bool StoreEvents(TButtonSlot& slot) = 0;
  // The dialog closes: recording stops, the controls are enabled again.
  virtual void Close() = 0;

  // Recording: while it is on, the dialog's key capture (switched on by the panel with
  // ButtonFunctionDialog::SetKeyCapture) hands every assignable keystroke that passed the repeat
  // filter to RecordKey, and swallows it.
  virtual bool Recording() const = 0;
  virtual void RecordKey(std::string_view name, std::uint8_t keyCode, bool press) = 0;
};

}  // namespace korvane
