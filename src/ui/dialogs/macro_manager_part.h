#pragma once

#include <filesystem>

#include "button_dialog/capture_hook.h"

namespace korvane {

class TSkin;
struct TSkinButton;

// The macro manager's own part of the button function dialog: the macro list, the event list,
// the name entry, the times field and recording. The dialog builds the frame (skin, placement,
// title, OK and Cancel) and calls these at the matching steps of a macro manager run. While the
// manager is open it is also where the dialog's captured keys go (recording).
class MacroManagerPart : public CaptureTarget {
 public:
  // The skin is built and the window placed: the lists, the name entry and the times field over
  // their elements, the check boxes, the record button.
  virtual void Open(TSkin& skin, const std::filesystem::path& skinFolder) = 0;
  // The macro file loaded, the macro of the working slot selected, "BUTTON_New" enabled while
  // the table has room.
  virtual void SelectSlotMacro() = 0;
  // The working slot into the manager's controls (the event list; with the macro state, the
  // times field, the delay switch and the repeat mode).
  virtual void ShowMacroSlot(bool withMacroState) = 0;
  // A click on the skin that is the manager's ("BUTTON_New", "BUTTON_Delete",
  // "BUTTON_Start_Record", the delay switch, the repeat modes); false for any other element.
  virtual bool HandleSkinEvent(TSkinButton& button) = 0;
  // OK: the event list into the selected macro and the working slot, and with saveMacros the
  // macro file written (also when nothing valid was chosen); false when nothing valid was chosen.
  virtual bool StoreChoice(bool saveMacros) = 0;
  // The dialog closes: recording stops, the controls are enabled again.
  virtual void Close() = 0;
};

}  // namespace korvane
