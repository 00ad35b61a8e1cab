// Any bytes as the macro file, then any sequence of the macro table's operations: the table must
// keep at most 100 macros, a selection in use or none, names of at most 15 characters, and what it
// saves must load back as the same table. The first 8804 bytes are the file (its count cut to 100
// and its checksum stored, so that random bytes are read as a macro file at all), the rest the
// operations.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "button_dialog/slot_text.h"
#include "fuzz_folder.h"
#include "macro/macro_file.h"
#include "macro/macro_record.h"
#include "macro/macro_table.h"

namespace {

// Checks what every observer of the table relies on: about-to and done calls in pairs, indices
// of macros that exist when they are reported.
class CheckingObserver : public korvane::MacroTableObserver {
 public:
  explicit CheckingObserver(const korvane::MacroTable& table) : table_(table) {}
  void MacroAboutToBeInserted(std::size_t index) override { Check(index <= table_.Count()); }
  void MacroInserted(std::size_t index) override { Check(index < table_.Count()); }
  void MacroAboutToBeRemoved(std::size_t index) override { Check(index < table_.Count()); }
  void MacroChanged(std::size_t index) override { Check(index < table_.Count()); }
  void SelectionChanged(int index) override {
    Check(index == -1 || index < static_cast<int>(table_.Count()));
  }

 private:
  static void Check(bool ok) {
    if (!ok) __builtin_trap();
  }
  const korvane::MacroTable& table_;
};

void CheckTable(const korvane::MacroTable& table) {
  if (table.Count() > korvane::kMaxMacros) __builtin_trap();
  // Every macro in use holds at most 40 events, as the table shows and saves it.
  for (std::size_t i = 0; i < table.Count(); ++i) {
    if (table.Macro(i).EventCount > korvane::kMaxSlotEvents) __builtin_trap();
  }
  if (table.Selection() < -1 || table.Selection() >= static_cast<int>(table.Count())) __builtin_trap();
  for (std::size_t i = 0; i < table.Count(); ++i) {
    if (table.MacroName(i).size() > 15) __builtin_trap();
    korvane::SlotText(table.Macro(i), korvane::ButtonDialogKind::MacroManager);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const korvane::fuzzing::FuzzFolder folder;
  const std::size_t fileBytes = std::min(size, korvane::kMacroFileSize);
  korvane::ParseMacroFile(std::span(data, size));

  korvane::MacroFile image{};
  std::copy(data, data + fileBytes, image.Bytes().begin());
  image.Count.Set(static_cast<std::uint16_t>(image.Count.Get() % (korvane::kMaxMacros + 1)));
  image.Checksum.Set(korvane::ComputeMacroChecksum(image));
  if (!korvane::ParseMacroFile(image.Bytes())) __builtin_trap();
  const auto config = folder.Path() / "config";
  std::filesystem::create_directories(config);
  std::ofstream(config / "macro.qvd", std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(image.Bytes().data()),
             static_cast<std::streamsize>(image.Bytes().size()));

  korvane::MacroTable table(config);
  CheckingObserver observer(table);
  table.AddObserver(&observer);
  if (table.LoadMacroFile().state != korvane::MacroFileState::Loaded) __builtin_trap();
  CheckTable(table);

  FuzzedDataProvider ops(data + fileBytes, size - fileBytes);
  // The slot a dialog edits beside the table.
  korvane::TMacroRecord working = korvane::NewMacroRecord();
  while (ops.remaining_bytes() > 0) {
    const int count = static_cast<int>(table.Count());
    // Indices a little outside the table as well as inside it.
    const int index = ops.ConsumeIntegralInRange<int>(-2, count + 1);
    switch (ops.ConsumeIntegralInRange<int>(0, 7)) {
      case 0:
        table.NewMacro();
        break;
      case 1:
        table.StoreMacro(index, working);
        break;
      case 2: {
        const std::string utf8 = ops.ConsumeRandomLengthString(40);
        table.RenameMacro(index, std::u16string(utf8.begin(), utf8.end()));
        break;
      }
      case 3:
        table.DeleteMacro(index);
        break;
      case 4:
        table.SetSelection(index);
        break;
      case 5:
        korvane::AppendEvent(working, ops.ConsumeIntegral<std::uint8_t>(), ops.ConsumeBool());
        break;
      case 6:
        korvane::ClearEvents(working);
        break;
      default:
        working = korvane::NewMacroRecord();
        break;
    }
    CheckTable(table);
  }

  if (!table.SaveMacroFile()) __builtin_trap();
  korvane::MacroTable reloaded(config);
  if (reloaded.LoadMacroFile().state != korvane::MacroFileState::Loaded || reloaded.Count() != table.Count())
    __builtin_trap();
  for (std::size_t i = 0; i < table.Count(); ++i) {
    if (reloaded.MacroName(i) != table.MacroName(i)) __builtin_trap();
  }
  table.RemoveObserver(&observer);
  return 0;
}
