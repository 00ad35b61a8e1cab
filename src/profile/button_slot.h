#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "profile/utf16_field.h"

namespace korvane {

constexpr std::size_t kMaxSlotEvents = 40;
constexpr std::size_t kMacroNameChars = 15;

// Function categories (the low four bits of FunctionCategory).
enum class FunctionCategory : std::uint8_t {
  MouseButton = 0,
  ComboKey = 2,
  KeyboardFire = 3,
  Multimedia = 4,
  EditorCommand = 5,
  WindowsCommand = 6,
  Macro = 7,
  MouseFunction = 8,
  MouseFire = 9,
};

// Mixed into CheckByte with EventCount. The firmware of the receiver expects this constant; it
// is the same for every button and every upload.
constexpr std::uint8_t kSlotCheckConstant = 0xA5;
constexpr std::uint8_t CheckByteFor(std::uint8_t eventCount) {
  return static_cast<std::uint8_t>(eventCount ^ kSlotCheckConstant);
}

// One button's assignment, and the layout of a stored macro (TMacroRecord): 88 bytes.
struct TButtonSlot {
  Utf16Field<16> MacroName;  // bytes 0..31; ComboFlags overlay bytes 0..4
  std::uint8_t RepeatCount = 0;
  std::uint8_t DelayOn = 0;
  std::uint8_t RepeatMode1 = 0;
  std::uint8_t RepeatMode2 = 0;
  std::uint8_t RepeatMode3 = 0;
  // Bytes 37..87: the function record.
  std::uint8_t FunctionCategory = 0;
  std::uint8_t FunctionId = 0;
  std::uint8_t SingleKeyCode = 0;
  std::uint8_t ButtonIndex = 0;
  std::uint8_t EventCount = 0;
  std::uint8_t CheckByte = 0;
  std::array<std::uint8_t, 5> EventDownBits{};
  std::array<std::uint8_t, kMaxSlotEvents> EventCodes{};

  static constexpr std::size_t kFunctionRecordOffset = 37;
  static constexpr std::size_t kFunctionRecordSize = 51;

  // The category that decides how the slot is read (only the low four bits count).
  std::uint8_t Category() const { return FunctionCategory & 0x0F; }

  // Combo-key check boxes: 0 "None", 1 Ctrl, 2 Shift, 3 Alt, 4 Win.
  bool ComboFlag(std::size_t box) const { return box < 5 && MacroName.Raw()[box] != 0; }
  void SetComboFlag(std::size_t box, bool on) {
    if (box < 5) MacroName.Raw()[box] = on ? 1 : 0;
  }

  std::u16string Name() const { return MacroName.Get(); }
  void SetName(const std::u16string& name) { MacroName.Set(name, kMacroNameChars); }

  // Event i as (key code, press); i must be below kMaxSlotEvents.
  bool EventIsDown(std::size_t i) const { return (EventDownBits[i / 8] >> (i % 8)) & 1; }
  void SetEvent(std::size_t i, std::uint8_t code, bool down) {
    EventCodes[i] = code;
    const auto bit = static_cast<std::uint8_t>(1u << (i % 8));
    EventDownBits[i / 8] =
        static_cast<std::uint8_t>(down ? (EventDownBits[i / 8] | bit) : (EventDownBits[i / 8] & ~bit));
  }
  // EventCount as far as the slot can hold it: a damaged or imported slot may claim more.
  std::size_t UsableEventCount() const { return EventCount < kMaxSlotEvents ? EventCount : kMaxSlotEvents; }

  std::span<std::uint8_t, 88> Bytes() {
    return std::span<std::uint8_t, 88>(reinterpret_cast<std::uint8_t*>(this), 88);
  }
  std::span<const std::uint8_t, 88> Bytes() const {
    return std::span<const std::uint8_t, 88>(reinterpret_cast<const std::uint8_t*>(this), 88);
  }
  std::span<std::uint8_t, kFunctionRecordSize> FunctionRecord() {
    return Bytes().subspan<kFunctionRecordOffset, kFunctionRecordSize>();
  }
  std::span<const std::uint8_t, kFunctionRecordSize> FunctionRecord() const {
    return Bytes().subspan<kFunctionRecordOffset, kFunctionRecordSize>();
  }

  friend bool operator==(const TButtonSlot& a, const TButtonSlot& b) {
    return std::equal(a.Bytes().begin(), a.Bytes().end(), b.Bytes().begin());
  }
};

static_assert(sizeof(TButtonSlot) == 88 && alignof(TButtonSlot) == 1);
static_assert(offsetof(TButtonSlot, RepeatCount) == 32);
static_assert(offsetof(TButtonSlot, RepeatMode3) == 36);
static_assert(offsetof(TButtonSlot, FunctionCategory) == 37);
static_assert(offsetof(TButtonSlot, SingleKeyCode) == 39);
static_assert(offsetof(TButtonSlot, EventCount) == 41);
static_assert(offsetof(TButtonSlot, CheckByte) == 42);
static_assert(offsetof(TButtonSlot, EventDownBits) == 43);
static_assert(offsetof(TButtonSlot, EventCodes) == 48);

// A macro is stored in the same 88 bytes.
using TMacroRecord = TButtonSlot;

}  // namespace korvane
