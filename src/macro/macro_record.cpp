#include "macro/macro_record.h"

#include <algorithm>

#include "profile/function_records.h"

namespace korvane {

TMacroRecord NewMacroRecord() {
  TMacroRecord record = FunctionRecordSlot(kRecordMacro);
  record.RepeatCount = 1;
  record.DelayOn = 1;
  record.RepeatMode1 = 1;
  return record;
}

void ClearEvents(TButtonSlot& slot) {
  constexpr std::size_t kFirstCleared = offsetof(TButtonSlot, ButtonIndex);
  const auto bytes = slot.Bytes();
  std::fill(bytes.begin() + kFirstCleared, bytes.end(), std::uint8_t{0});
}

void AppendEvent(TButtonSlot& slot, std::uint8_t code, bool press) {
  if (slot.EventCount >= kMaxSlotEvents) return;
  slot.SetEvent(slot.EventCount, code, press);
  ++slot.EventCount;
}

}  // namespace korvane
