#include "profile/function_records.h"

#include <algorithm>
#include <initializer_list>

namespace korvane {
namespace {

// Key codes used by the table.
constexpr std::uint8_t kLeft = 135, kRight = 136, kMiddle = 137, kBack = 138, kForward = 139;
constexpr std::uint8_t kLCtrl = 127, kLShift = 129, kLAlt = 131, kLWin = 133;
constexpr std::uint8_t kF4 = 72, kSpace = 57;
constexpr std::uint8_t Letter(char c) {
  return static_cast<std::uint8_t>(c - 'A' + 1);
}

struct Event {
  std::uint8_t code;
  bool down;
};

// The event list of a record, copied out of its braced list (the longest has six events).
struct Events {
  std::array<Event, 6> items{};
  std::size_t count = 0;
  constexpr Events() = default;
  constexpr Events(std::initializer_list<Event> list) {
    for (const Event& e : list) items[count++] = e;
  }
};

struct Row {
  FunctionRecordInfo info;
  std::uint8_t singleKey;
  Events events;
};

// A key held down around another key's press and release: modifier↓ key↓ key↑ modifier↑.
#define KORVANE_CHORD(mod, key)               \
  {                                           \
    {mod, true}, {key, true}, {key, false}, { \
      mod, false                              \
    }                                         \
  }

constexpr auto C = [](FunctionCategory c) { return static_cast<std::uint8_t>(c); };
using FC = FunctionCategory;

const Row kRows[kFunctionRecordCount] = {
    {{{"MacroManagement", "MacroSelect"}, C(FC::Macro), 7}, 0, {}},
    {{{"KeyboardRepeat", ""}, C(FC::KeyboardFire), 17}, 0, {}},
    {{{"MouseBtnRepeat", ""}, C(FC::MouseFire), 18}, 0, {}},
    {{{"HotKey", ""}, C(FC::ComboKey), 19}, 0, {}},
    {{{"MouseBtnLeft", ""}, C(FC::MouseButton), 13}, kLeft, {}},
    {{{"MouseBtnRight", ""}, C(FC::MouseButton), 14}, kRight, {}},
    {{{"MouseBtnMid", ""}, C(FC::MouseButton), 15}, kMiddle, {}},
    {{{"MouseBtn4B", ""}, C(FC::MouseButton), 20}, kBack, {}},
    {{{"MouseBtn5F", ""}, C(FC::MouseButton), 21}, kForward, {}},
    {{{"MouseBtnLDBClick", ""}, C(FC::MouseButton), 16},
     0,
     {{kLeft, true}, {kLeft, false}, {kLeft, true}, {kLeft, false}}},
    {{{"MediaCenter", ""}, C(FC::Multimedia), 22}, 124, {}},
    {{{"PreviousTrack", ""}, C(FC::Multimedia), 23}, 122, {}},
    {{{"NextTrack", ""}, C(FC::Multimedia), 24}, 123, {}},
    {{{"PlayPause", ""}, C(FC::Multimedia), 25}, 120, {}},
    {{{"Stop", ""}, C(FC::Multimedia), 26}, 121, {}},
    {{{"Mute", ""}, C(FC::Multimedia), 27}, 117, {}},
    {{{"VolInc", ""}, C(FC::Multimedia), 28}, 119, {}},
    {{{"VolDec", ""}, C(FC::Multimedia), 29}, 118, {}},
    {{{"Copy", ""}, C(FC::EditorCommand), 36}, 0, KORVANE_CHORD(kLCtrl, Letter('C'))},
    {{{"Cut", ""}, C(FC::EditorCommand), 37}, 0, KORVANE_CHORD(kLCtrl, Letter('X'))},
    {{{"New", ""}, C(FC::EditorCommand), 38}, 0, KORVANE_CHORD(kLCtrl, Letter('N'))},
    {{{"Open", ""}, C(FC::EditorCommand), 39}, 0, KORVANE_CHORD(kLCtrl, Letter('O'))},
    {{{"Paste", ""}, C(FC::EditorCommand), 40}, 0, KORVANE_CHORD(kLCtrl, Letter('V'))},
    {{{"Print", ""}, C(FC::EditorCommand), 41}, 0, KORVANE_CHORD(kLCtrl, Letter('P'))},
    {{{"Repeat", ""}, C(FC::EditorCommand), 42}, 0, KORVANE_CHORD(kLCtrl, Letter('Y'))},
    {{{"Save", ""}, C(FC::EditorCommand), 43}, 0, KORVANE_CHORD(kLCtrl, Letter('S'))},
    {{{"SelectAll", ""}, C(FC::EditorCommand), 44}, 0, KORVANE_CHORD(kLCtrl, Letter('A'))},
    {{{"Cancel", ""}, C(FC::EditorCommand), 45}, 0, KORVANE_CHORD(kLCtrl, Letter('Z'))},
    {{{"MyComputer", ""}, C(FC::WindowsCommand), 46}, 125, {}},
    {{{"ACHome", ""}, C(FC::WindowsCommand), 47}, 115, {}},
    {{{"CloseWindow", ""}, C(FC::WindowsCommand), 48}, 0, KORVANE_CHORD(kLAlt, kF4)},
    {{{"Search", ""}, C(FC::WindowsCommand), 49}, 0, KORVANE_CHORD(kLCtrl, Letter('F'))},
    {{{"Max", ""}, C(FC::WindowsCommand), 50},
     0,
     {{kLAlt, true},
      {kSpace, true},
      {kSpace, false},
      {kLAlt, false},
      {Letter('X'), true},
      {Letter('X'), false}}},
    {{{"Min", ""}, C(FC::WindowsCommand), 51},
     0,
     {{kLAlt, true},
      {kSpace, true},
      {kSpace, false},
      {kLAlt, false},
      {Letter('N'), true},
      {Letter('N'), false}}},
    {{{"Desktop", ""}, C(FC::WindowsCommand), 52}, 0, KORVANE_CHORD(kLWin, Letter('D'))},
    {{{"Execute", ""}, C(FC::WindowsCommand), 53}, 0, KORVANE_CHORD(kLWin, Letter('R'))},
    {{{"WindowMail", ""}, C(FC::WindowsCommand), 58}, 116, {}},
    {{{"WindowWebSearch", ""}, C(FC::WindowsCommand), 59}, 113, {}},
    {{{"WindowFiles", ""}, C(FC::WindowsCommand), 60}, 0, KORVANE_CHORD(kLAlt, Letter('F'))},
    {{{"KeyCtrl", ""}, C(FC::EditorCommand), 62}, kLCtrl, {}},
    {{{"KeyAlt", ""}, C(FC::EditorCommand), 63}, kLAlt, {}},
    {{{"KeyShift", ""}, C(FC::EditorCommand), 64}, kLShift, {}},
    {{{"WindowGUI", ""}, C(FC::EditorCommand), 57}, kLWin, {}},
    {{{"DpiInc", ""}, C(FC::MouseFunction), 31}, 0, {}},
    {{{"DpiDec", ""}, C(FC::MouseFunction), 32}, 0, {}},
    {{{"DpiCycle", ""}, C(FC::MouseFunction), 30}, 0, {}},
    {{{"FireKey", ""}, C(FC::MouseFunction), 4}, 0, {}},
    {{{"KeyDisable", ""}, C(FC::MouseFunction), 56}, 0, {{0, false}}},
};

#undef KORVANE_CHORD

struct Tables {
  std::array<FunctionRecordInfo, kFunctionRecordCount> info;
  std::array<TButtonSlot, kFunctionRecordCount> slots;
};

Tables BuildTables() {
  Tables t;
  for (std::size_t n = 0; n < kFunctionRecordCount; ++n) {
    const Row& row = kRows[n];
    t.info[n] = row.info;
    TButtonSlot& slot = t.slots[n];
    slot.FunctionCategory = row.info.category;
    slot.FunctionId = row.info.captionId;
    slot.SingleKeyCode = row.singleKey;
    for (std::size_t i = 0; i < row.events.count; ++i)
      slot.SetEvent(i, row.events.items[i].code, row.events.items[i].down);
    slot.EventCount = static_cast<std::uint8_t>(row.events.count);
    slot.CheckByte = CheckByteFor(slot.EventCount);
  }
  return t;
}

const Tables& TheTables() {
  static const Tables tables = BuildTables();
  return tables;
}

}  // namespace

const std::array<FunctionRecordInfo, kFunctionRecordCount>& FunctionRecordTable() {
  return TheTables().info;
}

const TButtonSlot& FunctionRecordSlot(std::size_t number) {
  return TheTables().slots.at(number);
}

void ApplyFunctionRecord(TButtonSlot& slot, std::size_t number) {
  const auto source = FunctionRecordSlot(number).FunctionRecord();
  std::copy(source.begin(), source.end(), slot.FunctionRecord().begin());
}

std::size_t FunctionRecordOfMenuEntry(std::string_view menuEntry) {
  const auto& table = FunctionRecordTable();
  for (std::size_t n = 0; n < table.size(); ++n) {
    if (!menuEntry.empty() && std::find(table[n].menuEntries.begin(), table[n].menuEntries.end(),
                                        menuEntry) != table[n].menuEntries.end())
      return n;
  }
  return kFunctionRecordCount;
}

}  // namespace korvane
