// Any bytes as a profile file: reading must refuse them or give a record; a record that is
// imported must upload (every command within the wire's six bytes, the sequence ending, every
// value in its range) and be shown (the captions of its buttons) without reading outside the
// record; its upload must be that of the record as the pages show it (InRangeProfile), which has
// no field out of range; and what is exported must import to the same record. The bytes are tried as they are
// and, since random bytes almost never carry the right checksum, with the checksum stored.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <span>
#include <vector>

#include "button_dialog/slot_text.h"
#include "device/profile_upload.h"
#include "device/upload_commands.h"
#include "fuzz_folder.h"
#include "platform/memory_pointer_system.h"
#include "profile/field_ranges.h"
#include "profile/profile_record.h"
#include "profile/profile_table.h"

namespace {

// Whether a command carries only values the mouse knows: colours 0..9, report rate codes 1, 2, 4,
// 8, DPI codes 0..5.
bool InRangeOnTheWire(const korvane::DeviceCommand& c) {
  switch (c[0]) {
    case 0xB2:
      return c[1] <= 5 && c[2] <= 9 && c[3] <= 9 && c[4] <= 9 && c[5] <= 5;
    case 0x31:
      return korvane::kReportRateRange.Contains(c[1]);
    default:
      return true;
  }
}

class CountingSender : public korvane::CommandSender {
 public:
  std::size_t sent = 0;
  std::size_t failAt = 0;
  korvane::CommandResult SendDeviceCommand(const korvane::DeviceCommand& command) override {
    if (!InRangeOnTheWire(command)) __builtin_trap();
    if (++sent != failAt) return {};
    return korvane::CommandError(korvane::CommandFailure::NoAcknowledgement, command);
  }
};

class NoUi : public korvane::TransferUi {
 public:
  void SetTransferUi(bool) override {}
};

// The commands of a whole upload, built without a device.
std::vector<korvane::DeviceCommand> Commands(const korvane::TProfileRecord& p) {
  std::vector<korvane::DeviceCommand> commands;
  for (std::size_t level = 0; level < korvane::kDpiLevelCount; ++level)
    commands.push_back(korvane::DpiLevelCommand(p, level, level % 2 == 0));
  commands.push_back(korvane::RateAndLightCommand(p));
  for (std::size_t j = 0; j < korvane::kButtonCount; ++j) {
    for (const auto& c : korvane::ButtonSlotCommands(p.ButtonSlots[j], j)) commands.push_back(c);
  }
  return commands;
}

void Exercise(korvane::ProfileTable& table, const korvane::fuzzing::FuzzFolder& folder, std::size_t failAt) {
  const korvane::TProfileRecord shown = korvane::InRangeProfile(table.Edited());
  if (!korvane::OutOfRangeFields(shown).empty()) __builtin_trap();
  if (Commands(shown) != Commands(table.Edited())) __builtin_trap();
  for (const korvane::TButtonSlot& slot : table.Edited().ButtonSlots) {
    for (int kind = 0; kind <= 4; ++kind)
      korvane::SlotText(slot, static_cast<korvane::ButtonDialogKind>(kind));
  }
  CountingSender sender;
  sender.failAt = failAt;
  korvane::MemoryPointerSystem pointer;
  NoUi ui;
  korvane::ProfileUploader uploader(
      {table, sender, pointer, ui, [] { return korvane::WriteResult{}; }, [] { return false; }});
  const auto result = uploader.UploadProfile(false);
  if ((failAt != 0 && failAt <= sender.sent) != result.failure.has_value()) __builtin_trap();

  const korvane::TProfileRecord before = table.Edited();
  const auto exported = folder.Path() / "export.pro";
  if (!table.ExportProfile(exported) || !table.ImportProfile(exported)) __builtin_trap();
  if (!(table.Edited().Bytes().size() == before.Bytes().size() &&
        std::equal(before.Bytes().begin(), before.Bytes().end() - 2, table.Edited().Bytes().begin())))
    __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const korvane::fuzzing::FuzzFolder folder;
  const std::span<const std::uint8_t> bytes(data, size);
  std::vector<std::uint8_t> repaired(data, data + std::min(size, korvane::kProfileRecordSize));
  repaired.resize(korvane::kProfileRecordSize, 0);
  const auto asTheyAre = korvane::ParseProfileRecord(bytes);
  if (asTheyAre && !(size == korvane::kProfileRecordSize && korvane::HasValidChecksum(*asTheyAre)))
    __builtin_trap();
  korvane::TProfileRecord fixed{};
  std::copy(repaired.begin(), repaired.end(), fixed.Bytes().begin());
  korvane::StoreProfileChecksum(fixed);
  if (!korvane::ParseProfileRecord(fixed.Bytes())) __builtin_trap();

  const auto file = folder.Path() / "import.pro";
  std::ofstream(file, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(fixed.Bytes().data()),
             static_cast<std::streamsize>(fixed.Bytes().size()));
  korvane::ProfileTable table(folder.Path() / "config", [] { return -1; });
  if (!table.ImportProfile(file)) __builtin_trap();
  // The first byte picks the command that fails (0: none), so failed uploads are tried too.
  Exercise(table, folder, size > 0 ? data[0] % 48 : 0);
  return 0;
}
