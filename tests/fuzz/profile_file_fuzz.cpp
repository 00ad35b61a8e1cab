// Any bytes as a profile file: reading must refuse them or give a record; a record that is
// imported must upload (every command within the wire's six bytes, the sequence ending) and be
// shown (the captions of its buttons) without reading outside the record, and what is exported
// must import to the same record. The bytes are tried as they are and, since random bytes almost
// never carry the right checksum, with the checksum stored.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <span>
#include <vector>

#include "button_dialog/slot_text.h"
#include "device/profile_upload.h"
#include "fuzz_folder.h"
#include "platform/memory_pointer_system.h"
#include "profile/profile_record.h"
#include "profile/profile_table.h"

namespace {

class CountingSender : public korvane::CommandSender {
 public:
  std::size_t sent = 0;
  std::size_t failAt = 0;
  korvane::CommandResult SendDeviceCommand(const korvane::DeviceCommand& command) override {
    if (++sent != failAt) return {};
    return korvane::CommandError(korvane::CommandFailure::NoAcknowledgement, command);
  }
};

class NoUi : public korvane::TransferUi {
 public:
  void SetTransferUi(bool) override {}
};

void Exercise(korvane::ProfileTable& table, const korvane::fuzzing::FuzzFolder& folder, std::size_t failAt) {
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
