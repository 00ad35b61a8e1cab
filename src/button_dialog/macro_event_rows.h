#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "profile/button_slot.h"

namespace korvane {

// The pictures beside an event row: what kind of event it is at a glance.
enum class EventStatePicture : std::uint8_t {
  KeyPress = 0,
  KeyRelease = 1,
  MouseButtonPress = 3,
  MouseButtonRelease = 4,
};

// Marks a press in a row's data; the low byte is the key code.
constexpr std::uint16_t kEventPressFlag = 0x100;

constexpr std::uint16_t EventRowData(std::uint8_t keyCode, bool press) {
  return static_cast<std::uint16_t>(keyCode | (press ? kEventPressFlag : 0));
}

// One line of the event list: the editable form of one macro event.
struct MacroEventRow {
  std::string caption;
  std::uint16_t data = 0;
  EventStatePicture picture = EventStatePicture::KeyPress;

  std::uint8_t KeyCode() const { return static_cast<std::uint8_t>(data & 0xFF); }
  bool IsPress() const { return (data & kEventPressFlag) != 0; }
  friend bool operator==(const MacroEventRow&, const MacroEventRow&) = default;
};

// Told of every change of the rows, in the same pairs as MacroTableObserver, so that a Qt model
// can show the rows themselves.
class MacroEventRowsObserver {
 public:
  virtual ~MacroEventRowsObserver() = default;
  virtual void RowsAboutToBeReset() {}
  virtual void RowsReset() {}
  virtual void RowAboutToBeInserted(std::size_t /*row*/) {}
  virtual void RowInserted(std::size_t /*row*/) {}
  virtual void RowAboutToBeRemoved(std::size_t /*row*/) {}
  virtual void RowRemoved(std::size_t /*row*/) {}
  virtual void SelectionChanged(int /*row*/) {}
};

// The event list of the macro manager: one row per event of the macro being edited, with the
// selected row. Edits change only the rows; StoreInto puts them back into a slot.
class MacroEventRows {
 public:
  // Observers are not owned; one must be removed before it is destroyed.
  void AddObserver(MacroEventRowsObserver* observer);
  void RemoveObserver(MacroEventRowsObserver* observer);

  std::size_t Count() const { return rows_.size(); }
  const MacroEventRow& Row(std::size_t row) const { return rows_.at(row); }
  const std::vector<MacroEventRow>& Rows() const { return rows_; }

  // Inserts before `position` when that is a row, else appends; the index of the new row.
  std::size_t AddEventRow(int position, std::string_view caption, std::uint16_t data,
                          EventStatePicture picture);
  // A mouse button row from data's key code (135..139), before the selected row, or at the end
  // when `append` or nothing is selected. False, and nothing added, for any other code.
  bool InsertMouseEvent(std::uint16_t data, bool append);
  // Removes one row (nothing when it is not a row); a selection on it is cleared.
  void RemoveRow(int row);

  // Refills the rows from the slot's events: keys by their names, mouse buttons by theirs; an
  // event whose code names neither is left out.
  void ShowEvents(const TButtonSlot& slot);
  // The rows as the slot's events (ClearEvents, then one event per row, at most 40).
  void StoreInto(TButtonSlot& slot) const;

  int Selection() const { return selection_; }
  // Anything that is not a row clears the selection.
  void SetSelection(int row);

 private:
  template <typename F>
  void Notify(F&& f);

  std::vector<MacroEventRow> rows_;
  int selection_ = -1;
  std::vector<MacroEventRowsObserver*> observers_;
};

}  // namespace korvane
