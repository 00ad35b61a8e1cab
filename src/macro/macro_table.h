#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "macro/macro_file.h"
#include "platform/file_io.h"
#include "profile/button_slot.h"
#include "profile/field_ranges.h"

namespace korvane {

// Told of every change of a MacroTable, so that a list (the macro manager's name list, a Qt
// model) can show the table itself instead of keeping a copy. Each structural change comes as a
// pair: the "about to" call sees the table as it was, the other one as it is now.
class MacroTableObserver {
 public:
  virtual ~MacroTableObserver() = default;
  virtual void MacrosAboutToBeReset() {}
  virtual void MacrosReset() {}
  virtual void MacroAboutToBeInserted(std::size_t /*index*/) {}
  virtual void MacroInserted(std::size_t /*index*/) {}
  virtual void MacroAboutToBeRemoved(std::size_t /*index*/) {}
  virtual void MacroRemoved(std::size_t /*index*/) {}
  // The record at index was replaced (its name may have changed).
  virtual void MacroChanged(std::size_t /*index*/) {}
  virtual void SelectionChanged(int /*index*/) {}
};

// How LoadMacroFile found the file.
enum class MacroFileState {
  Loaded,           // a valid file
  ReplacedMissing,  // missing or unreadable: an empty file was written
  ReplacedInvalid,  // wrong size, over-full or checksum-damaged: an empty file was written
};

// What ReadMacroFile found.
enum class MacroFileFound {
  Valid,
  Missing,  // missing or unreadable
  Invalid,  // wrong size, over-full or checksum-damaged
};

struct MacroFileLoad {
  MacroFileState state = MacroFileState::Loaded;
  WriteResult replacement;  // failed when the empty file could not be written
};

// The macro table: the in-memory image of "config/macro.qvd" with up to 100 macros and the
// selected macro of the macro list. Macros are identified by position; records 0..Count()-1 are
// in use. The slot a dialog edits is the dialog's own: it is stored here with StoreMacro.
class MacroTable {
 public:
  explicit MacroTable(std::filesystem::path configDir);

  std::filesystem::path FilePath() const { return configDir_ / "macro.qvd"; }

  // Observers are not owned; one must be removed before it is destroyed.
  void AddObserver(MacroTableObserver* observer);
  void RemoveObserver(MacroTableObserver* observer);

  // Reads the file. A missing or invalid file leaves the table empty and is replaced at once by
  // the empty file. The last character position of every name in use is cleared. Observers get
  // a reset; the selection is cleared.
  MacroFileLoad LoadMacroFile();
  // Reads the file as LoadMacroFile does, writing nothing: a missing or invalid file leaves the
  // table empty in memory only. An EventCount above 40 (a damaged or foreign file) is taken as
  // 40, as the event list shows it and a save writes it; OutOfRange() names each such macro.
  MacroFileFound ReadMacroFile();
  // The fields of the macros in use that the last read brought into range ("macro 3 EventCount"),
  // numbered from 0 as `korvane-cli macros` numbers them.
  const std::vector<OutOfRangeField>& OutOfRange() const { return outOfRange_; }
  // Stores the checksum and writes the file (creating the config folder); a failed write leaves
  // the old file as it was.
  WriteResult SaveMacroFile();

  std::size_t Count() const { return file_.Count.Get(); }
  const TMacroRecord& Macro(std::size_t index) const { return file_.Records.at(index); }
  std::u16string MacroName(std::size_t index) const;
  const MacroFile& Image() const { return file_; }

  // The first macro whose name equals `name` exactly (case-sensitive), or -1.
  int FindMacroByName(std::u16string_view name) const;

  // Appends a new macro (NewMacroRecord); its index, or -1 when the table is full.
  int NewMacro();
  // Copies `record` into macro `index`; false when index is not a macro in use.
  bool StoreMacro(int index, const TMacroRecord& record);
  // Gives macro `index` the first 15 characters of `name`; false for an index not in use or an
  // empty name.
  bool RenameMacro(int index, std::u16string_view name);
  // Removes macro `index` (nothing when it is not in use); the later macros move up. The
  // selection stays at its position, or moves to the last macro when that position is gone.
  void DeleteMacro(int index);

  // The selected macro of the list: an index in use, or -1.
  int Selection() const { return selection_; }
  // Selects `index`; anything that is not a macro in use clears the selection.
  void SetSelection(int index);

 private:
  bool InUse(int index) const { return index >= 0 && index < static_cast<int>(Count()); }
  template <typename F>
  void Notify(F&& f);

  std::filesystem::path configDir_;
  MacroFile file_{};
  int selection_ = -1;
  std::vector<OutOfRangeField> outOfRange_;
  std::vector<MacroTableObserver*> observers_;
};

}  // namespace korvane
