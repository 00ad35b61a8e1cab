#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "profile/button_slot.h"

namespace korvane {

constexpr std::size_t kFunctionRecordCount = 48;

// Numbers of the function records that other code refers to by name.
enum FunctionRecordNumber : std::size_t {
  kRecordMacro = 0,
  kRecordKeyboardFire = 1,
  kRecordMouseFire = 2,
  kRecordComboKey = 3,
  kRecordClick = 4,
  kRecordRightClick = 5,
  kRecordMiddleButton = 6,
  kRecordBackward = 7,
  kRecordForward = 8,
  kRecordCpiUp = 43,
  kRecordCpiDown = 44,
  kRecordCpiCycle = 45,
  kRecordFireKey = 46,
  kRecordDisable = 47,
};

// One row of the function record table: which button-menu entries lead to it and the record's
// contents. captionId is the language string that names the function.
struct FunctionRecordInfo {
  std::array<std::string_view, 2> menuEntries;  // second entry empty unless two entries share a record
  std::uint8_t category;
  std::uint8_t captionId;
};

const std::array<FunctionRecordInfo, kFunctionRecordCount>& FunctionRecordTable();

// The 51 bytes of a function record, placed in a slot with bytes 0..36 zero.
const TButtonSlot& FunctionRecordSlot(std::size_t number);

// Copies function record `number` into bytes 37..87 of `slot`; bytes 0..36 are left as they are.
void ApplyFunctionRecord(TButtonSlot& slot, std::size_t number);

// The record whose menu entry has this name, or kFunctionRecordCount when none has.
std::size_t FunctionRecordOfMenuEntry(std::string_view menuEntry);

}  // namespace korvane
