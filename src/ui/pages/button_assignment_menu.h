#pragma once

#include <QMenu>
#include <cstddef>
#include <optional>
#include <string_view>

#include "button_dialog/button_dialog_kind.h"

namespace korvane {

// The button assignment menu of the Button page: every function a button can take, in the
// menu's fixed order, with the Edit, Multimedia and Windows sub-menus. Each leaf carries its
// function record (number in the action's data, entry name as the object name). Four entries
// are shown only for the button whose function they are: "CPI cycle" (slot 12), "CPI +" (4),
// "CPI -" (3) and "Fire Key" (9).
class ButtonAssignmentMenu {
 public:
  ButtonAssignmentMenu();

  QMenu& Menu() { return menu_; }

  // Captions from the current string list.
  void ApplyCaptions();
  // Shows the four slot-only entries for `slot` and remembers the slot the menu is opened for.
  void PrepareForSlot(int slot);
  // The slot the menu was last opened for (the menu's tag).
  int Slot() const { return slot_; }

  // The action of an entry, or none.
  QAction* Entry(std::string_view name) const;

  // The function record of a leaf, or none for anything else.
  static std::optional<std::size_t> RecordOf(const QAction& item);
  // The dialog a leaf opens, or none for the entries that put their record on the button.
  static std::optional<ButtonDialogKind> DialogOf(const QAction& item);

 private:
  QMenu menu_;
  int slot_ = 0;
};

}  // namespace korvane
