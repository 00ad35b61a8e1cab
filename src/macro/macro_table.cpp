#include "macro/macro_table.h"

#include <algorithm>
#include <system_error>

#include "macro/macro_record.h"
#include "macro/slot_readers.h"
#include "platform/file_io.h"

namespace korvane {

MacroTable::MacroTable(std::filesystem::path configDir) : configDir_(std::move(configDir)) {}

void MacroTable::AddObserver(MacroTableObserver* observer) {
  if (observer != nullptr && std::find(observers_.begin(), observers_.end(), observer) == observers_.end())
    observers_.push_back(observer);
}

void MacroTable::RemoveObserver(MacroTableObserver* observer) {
  std::erase(observers_, observer);
}

template <typename F>
void MacroTable::Notify(F&& f) {
  for (MacroTableObserver* observer : observers_) f(*observer);
}

MacroFileFound MacroTable::ReadMacroFile() {
  // A valid file has exactly 8804 bytes, so nothing longer needs to be read whole.
  const auto bytes = ReadFileBytes(FilePath(), kMacroFileSize + 1);
  std::error_code ec;
  const bool exists = std::filesystem::exists(FilePath(), ec);
  const auto parsed = bytes ? ParseMacroFile(*bytes) : std::nullopt;

  Notify([](MacroTableObserver& o) { o.MacrosAboutToBeReset(); });
  const bool hadSelection = selection_ != -1;
  selection_ = -1;
  MacroFileFound found = MacroFileFound::Valid;
  outOfRange_.clear();
  if (parsed) {
    file_ = *parsed;
    for (std::size_t i = 0; i < Count(); ++i) {
      TMacroRecord& macro = file_.Records[i];
      auto& name = macro.MacroName.Raw();
      name[name.size() - 2] = 0;
      name[name.size() - 1] = 0;
      if (!kEventCountRange.Contains(macro.EventCount)) {
        const auto shown = static_cast<std::uint8_t>(kEventCountRange.InRange(macro.EventCount));
        outOfRange_.push_back({"macro " + std::to_string(i) + " EventCount", macro.EventCount,
                               kEventCountRange.Text(), std::to_string(shown)});
        macro.EventCount = shown;
      }
    }
  } else {
    file_ = MacroFile{};
    found = exists ? MacroFileFound::Invalid : MacroFileFound::Missing;
  }
  Notify([](MacroTableObserver& o) { o.MacrosReset(); });
  if (hadSelection) Notify([](MacroTableObserver& o) { o.SelectionChanged(-1); });
  return found;
}

MacroFileLoad MacroTable::LoadMacroFile() {
  MacroFileLoad result;
  switch (ReadMacroFile()) {
    case MacroFileFound::Valid:
      return result;
    case MacroFileFound::Missing:
      result.state = MacroFileState::ReplacedMissing;
      break;
    case MacroFileFound::Invalid:
      result.state = MacroFileState::ReplacedInvalid;
      break;
  }
  result.replacement = SaveMacroFile();
  return result;
}

WriteResult MacroTable::SaveMacroFile() {
  if (auto folder = MakeFolder(configDir_); !folder) return folder;
  file_.Checksum.Set(ComputeMacroChecksum(file_));
  return WriteFileAtomically(FilePath(), file_.Bytes());
}

std::u16string MacroTable::MacroName(std::size_t index) const {
  return MacroNameOf(Macro(index));
}

int MacroTable::FindMacroByName(std::u16string_view name) const {
  for (std::size_t i = 0; i < Count(); ++i) {
    if (MacroName(i) == name) return static_cast<int>(i);
  }
  return -1;
}

int MacroTable::NewMacro() {
  if (Count() >= kMaxMacros) return -1;
  const std::size_t index = Count();
  Notify([index](MacroTableObserver& o) { o.MacroAboutToBeInserted(index); });
  file_.Records[index] = NewMacroRecord();
  file_.Count.Set(static_cast<std::uint16_t>(index + 1));
  Notify([index](MacroTableObserver& o) { o.MacroInserted(index); });
  return static_cast<int>(index);
}

bool MacroTable::StoreMacro(int index, const TMacroRecord& record) {
  if (!InUse(index)) return false;
  const auto i = static_cast<std::size_t>(index);
  file_.Records[i] = record;
  Notify([i](MacroTableObserver& o) { o.MacroChanged(i); });
  return true;
}

bool MacroTable::RenameMacro(int index, std::u16string_view name) {
  if (!InUse(index) || name.empty()) return false;
  TMacroRecord renamed = Macro(static_cast<std::size_t>(index));
  renamed.SetName(std::u16string(name));
  return StoreMacro(index, renamed);
}

void MacroTable::DeleteMacro(int index) {
  if (!InUse(index)) return;
  const auto i = static_cast<std::size_t>(index);
  const int remembered = selection_;
  Notify([i](MacroTableObserver& o) { o.MacroAboutToBeRemoved(i); });
  auto& records = file_.Records;
  std::copy(records.begin() + index + 1, records.begin() + static_cast<std::ptrdiff_t>(Count()),
            records.begin() + index);
  file_.Count.Set(static_cast<std::uint16_t>(Count() - 1));
  // The removed line takes the selection with it, as a list box's does.
  selection_ = -1;
  Notify([i](MacroTableObserver& o) { o.MacroRemoved(i); });
  const int last = static_cast<int>(Count()) - 1;
  SetSelection(remembered > last ? last : remembered);
}

void MacroTable::SetSelection(int index) {
  const int selection = InUse(index) ? index : -1;
  if (selection == selection_) return;
  selection_ = selection;
  Notify([selection](MacroTableObserver& o) { o.SelectionChanged(selection); });
}

}  // namespace korvane
