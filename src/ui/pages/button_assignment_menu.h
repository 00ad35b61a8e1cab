#pragma once

#include <QMenu>
#include <cstddef>
#include <optional>
#include <string_view>

#include "button_dialog/button_dialog_kind.h"
#include "profile/button_slot.h"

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

  // Captions and tooltips from the current string list: every entry's tooltip tells the whole
  // function it puts on a button.
  void ApplyCaptions();
  // Shows the four slot-only entries for `slot` and remembers the slot the menu is opened for.
  void PrepareForSlot(int slot);
  // Marks the entry of the button's function (and the sub-menu holding it) with a check, and
  // adds the function as the button holds it to that entry's tooltip; the other entries are
  // unmarked. Tooltips are in the current string list's language.
  void MarkCurrentFunction(const TButtonSlot& function);
  // The entry marked as the button's function, or none.
  QAction* MarkedEntry() const { return marked_; }
  // The slot the menu was last opened for (the menu's tag).
  int Slot() const { return slot_; }

  // The action of an entry, or none.
  QAction* Entry(std::string_view name) const;

  // The function record of a leaf, or none for anything else.
  static std::optional<std::size_t> RecordOf(const QAction& item);
  // The dialog a leaf opens, or none for the entries that put their record on the button.
  static std::optional<ButtonDialogKind> DialogOf(const QAction& item);

 private:
  void SetToolTips(const TButtonSlot* current);

  QMenu menu_;
  int slot_ = 0;
  QAction* marked_ = nullptr;
  QAction* markedMenu_ = nullptr;  // the sub-menu holding marked_, if any
};

}  // namespace korvane
