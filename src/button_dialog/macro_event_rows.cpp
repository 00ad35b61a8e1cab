/*
 * Keeps the editable event list of a macro together with its selected row. ShowEvents fills the
 * rows from a slot, the edits change them one at a time, and StoreInto writes them back. Every
 * change is announced to the observers in pairs around the change of rows_, and SelectionChanged
 * follows only once rows and selection agree again.
 */
#include "button_dialog/macro_event_rows.h"

#include <algorithm>

#include "macro/key_codes.h"
#include "macro/key_names.h"
#include "macro/macro_record.h"

namespace korvane {

// Null and an observer already listed are ignored, so each one is told once per change.
void MacroEventRows::AddObserver(MacroEventRowsObserver* observer) {
  if (observer != nullptr && std::find(observers_.begin(), observers_.end(), observer) == observers_.end())
    observers_.push_back(observer);
}

void MacroEventRows::RemoveObserver(MacroEventRowsObserver* observer) {
  std::erase(observers_, observer);
}

template <typename F>
void MacroEventRows::Notify(F&& f) {
  // Walks observers_ itself, so a callback must not add or remove observers: that could invalidate
  // the iteration.
  for (MacroEventRowsObserver* observer : observers_) f(*observer);
}

std::size_t MacroEventRows::AddEventRow(int position, std::string_view caption, std::uint16_t data,
                                        EventStatePicture picture) {
  // With three rows, position 1 inserts at 1, while -1 and 3 both append at 3.
  const bool before = position >= 0 && static_cast<std::size_t>(position) < rows_.size();
  const std::size_t row = before ? static_cast<std::size_t>(position) : rows_.size();
  Notify([row](MacroEventRowsObserver& o) { o.RowAboutToBeInserted(row); });
  rows_.insert(rows_.begin() + static_cast<std::ptrdiff_t>(row),
               MacroEventRow{std::string(caption), data, picture});
  // The selection stays on its event, which has moved down.
  const bool selectionMoved = selection_ >= static_cast<int>(row);
  // Selection 2 with a row inserted at 2 becomes 3. No selection is -1, below every row, and
  // stays.
  if (selectionMoved) ++selection_;
  Notify([row](MacroEventRowsObserver& o) { o.RowInserted(row); });
  if (selectionMoved) Notify([this](MacroEventRowsObserver& o) { o.SelectionChanged(selection_); });
  return row;
}

bool MacroEventRows::InsertMouseEvent(std::uint16_t data, bool append) {
  const auto code = static_cast<std::uint8_t>(data & 0xFF);
  if (!IsMouseKeyCode(code)) return false;
  const bool press = (data & kEventPressFlag) != 0;
  // Without a selection selection_ is -1, which appends. With one, the selection moves down past
  // the new row, so repeated inserts end up in the order they were made.
  AddEventRow(append ? -1 : selection_, MouseButtonName(code), data,
              press ? EventStatePicture::MouseButtonPress : EventStatePicture::MouseButtonRelease);
  return true;
}

void MacroEventRows::RemoveRow(int row) {
  if (row < 0 || static_cast<std::size_t>(row) >= rows_.size()) return;
  const auto index = static_cast<std::size_t>(row);
  Notify([index](MacroEventRowsObserver& o) { o.RowAboutToBeRemoved(index); });
  rows_.erase(rows_.begin() + row);
  // Kept to tell observers only of a real change: with row 4 selected, removing row 2 makes it 3,
  // removing row 4 makes it -1, and removing row 6 changes nothing.
  const int before = selection_;
  if (selection_ == row) {
    selection_ = -1;
  } else if (selection_ > row) {
    --selection_;
  }
  Notify([index](MacroEventRowsObserver& o) { o.RowRemoved(index); });
  if (selection_ != before) Notify([this](MacroEventRowsObserver& o) { o.SelectionChanged(selection_); });
}

void MacroEventRows::ShowEvents(const TButtonSlot& slot) {
  Notify([](MacroEventRowsObserver& o) { o.RowsAboutToBeReset(); });
  const bool hadSelection = selection_ != -1;
  rows_.clear();
  selection_ = -1;
  for (std::size_t i = 0; i < slot.UsableEventCount(); ++i) {
    const std::uint8_t code = slot.EventCodes[i];
    const bool press = slot.EventIsDown(i);
    const std::uint16_t data = EventRowData(code, press);
    // An event with neither kind of code gets no row, so a later StoreInto writes the macro
    // without it.
    if (VirtualKeyOfKeyCode(code)) {
      rows_.push_back({std::string(KeyCodeName(code)), data,
                       press ? EventStatePicture::KeyPress : EventStatePicture::KeyRelease});
    } else if (IsMouseKeyCode(code)) {
      rows_.push_back({std::string(MouseButtonName(code)), data,
                       press ? EventStatePicture::MouseButtonPress : EventStatePicture::MouseButtonRelease});
    }
  }
  Notify([](MacroEventRowsObserver& o) { o.RowsReset(); });
  if (hadSelection) Notify([](MacroEventRowsObserver& o) { o.SelectionChanged(-1); });
}

void MacroEventRows::StoreInto(TButtonSlot& slot) const {
  ClearEvents(slot);
  // Only the code and the press flag go back; caption and picture are for display.
  for (const MacroEventRow& row : rows_) AppendEvent(slot, row.KeyCode(), row.IsPress());
}

void MacroEventRows::SetSelection(int row) {
  const int selection = row >= 0 && static_cast<std::size_t>(row) < rows_.size() ? row : -1;
  // Silent when nothing changes, so an observer that sets the selection it was just told of causes
  // no loop.
  if (selection == selection_) return;
  selection_ = selection;
  Notify([selection](MacroEventRowsObserver& o) { o.SelectionChanged(selection); });
}

}  // namespace korvane
