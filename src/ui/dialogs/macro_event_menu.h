#pragma once

#include <QMenu>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

namespace korvane {

// What an item of the event list's menu does.
struct MacroEventCommand {
  enum class Kind { Delete, RecordBefore, RecordAfter, MouseDown, MouseUp, MouseClick };
  Kind kind = Kind::Delete;
  std::uint8_t mouseCode = 0;  // the button of the mouse items, 135..139
};

// The menu of the event list: record before or after the selected row, insert mouse button
// events (a sub-menu per button, each with Down, Up and Click), delete the row. "Insert Delay"
// and "Edit Delay" exist but stay hidden: delays are not part of a macro. Each item's object
// name is its name ("StartRecordBefore", "RightClick", "Delete", ...).
class MacroEventMenu {
 public:
  // Rows from which only Delete is offered: the others could take the macro past its limit.
  static constexpr std::size_t kRowsForDeleteOnly = 39;

  explicit MacroEventMenu(QWidget* parent);

  QMenu& Menu() { return menu_; }
  // Runs onItem for every leaf item that is chosen, in the menu or in one of its sub-menus.
  void ConnectItems(const std::function<void(const QAction&)>& onItem);
  // Captions in the current language.
  void SetCaptions();
  // Shows or hides the items for a list of `rows` rows.
  void Prepare(std::size_t rows);
  // The command of one of the menu's leaf items; nothing for anything else.
  static std::optional<MacroEventCommand> CommandOf(const QAction& item);

  QAction* Item(std::string_view name) const;

 private:
  QMenu menu_;
  QAction* recordBefore_;
  QAction* recordAfter_;
  QAction* insertDelay_;
  QAction* insertMouse_;
  QAction* editDelay_;
  QAction* delete_;
};

}  // namespace korvane
