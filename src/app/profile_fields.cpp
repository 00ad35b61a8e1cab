#include "app/profile_fields.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>

#include "button_dialog/slot_text.h"
#include "button_dialog/slot_writers.h"
#include "localization/localization.h"
#include "macro/key_codes.h"
#include "macro/key_names.h"
#include "macro/slot_readers.h"
#include "platform/utf.h"
#include "profile/field_ranges.h"
#include "profile/function_records.h"
#include "profile/profile_values.h"
#include "profile/value_scales.h"

namespace korvane {
namespace {

// The ranges of the fields a page edits with a slider, spin box or radio group.
constexpr long long kColorLevelMax = kColorLevelRange.Max();
constexpr long long kBrightnessMax = kLightStepRange.Max();
constexpr long long kBreathingSpeedMax = kLightStepRange.Max();
constexpr long long kPointerSpeedMin = kPointerSpeedRange.Min();
constexpr long long kPointerSpeedMax = kPointerSpeedRange.Max();
constexpr long long kDoubleClickTimeMin = kDoubleClickTimeRange.Min();
constexpr long long kDoubleClickTimeMax = kDoubleClickTimeRange.Max();
constexpr long long kTrailLengthMin = kTrailLengthRange.Min();
constexpr long long kTrailLengthMax = kTrailLengthRange.Max();
constexpr long long kBatteryLowLevelMax = kBatteryLowLevelRange.Max();
constexpr std::uint8_t kClickFunctionId = static_cast<std::uint8_t>(LanguageString::Click);

// The functions the button menu offers on one button only.
struct RestrictedFunction {
  std::size_t record;
  std::size_t slot;
};
constexpr RestrictedFunction kRestrictedFunctions[] = {
    {kRecordCpiDown, 3}, {kRecordCpiUp, 4}, {kRecordFireKey, 9}, {kRecordCpiCycle, 12}};
// Records 0..3 are the starting points of the dialogs, not functions of their own.
constexpr std::size_t kFirstFixedRecord = kRecordClick;

constexpr std::string_view kSteady = "steady";
constexpr std::string_view kBreathing = "breathing";

const StringList& English() {
  static const StringList english(LanguageList::English);
  return english;
}

std::string EnglishText(LanguageString text) {
  return Utf16ToUtf8(English().Get(text));
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

std::optional<long long> ParseInteger(std::string_view text) {
  long long value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<long long> ParseInRange(std::string_view text, long long minimum, long long maximum) {
  const auto value = ParseInteger(text);
  if (!value || *value < minimum || *value > maximum) return std::nullopt;
  return value;
}

std::optional<bool> ParseSwitch(std::string_view text) {
  for (const std::string_view on : {"true", "on", "1"})
    if (SameIgnoringCase(text, on)) return true;
  for (const std::string_view off : {"false", "off", "0"})
    if (SameIgnoringCase(text, off)) return false;
  return std::nullopt;
}

// "R,G,B" with each component on the stored 0..9 scale.
std::optional<Rgb9> ParseColor(std::string_view text) {
  std::array<std::uint8_t, 3> parts{};
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const std::size_t comma = i + 1 < parts.size() ? text.find(',') : text.size();
    if (comma == std::string_view::npos) return std::nullopt;
    const auto level = ParseInRange(text.substr(0, comma), 0, kColorLevelMax);
    if (!level) return std::nullopt;
    parts[i] = static_cast<std::uint8_t>(*level);
    text.remove_prefix(std::min(comma + 1, text.size()));
  }
  return Rgb9{parts[0], parts[1], parts[2]};
}

std::string ColorText(const Rgb9& c) {
  auto shown = [](std::uint8_t level) { return std::to_string(std::min<long long>(level, kColorLevelMax)); };
  return shown(c.Red) + "," + shown(c.Green) + "," + shown(c.Blue);
}

long long Shown(long long value, long long minimum, long long maximum) {
  return std::clamp(value, minimum, maximum);
}

// --- buttons ---------------------------------------------------------------------------------

// The keyboard key of a name of the key name table ("F", "F5", "Spacebar"), any case.
std::optional<std::uint8_t> KeyCodeOfName(std::string_view name) {
  for (int code = 1; code <= kKeyCodeLastKeyboard; ++code) {
    const std::string_view known = KeyCodeName(static_cast<std::uint8_t>(code));
    if (!known.empty() && SameIgnoringCase(known, name)) return static_cast<std::uint8_t>(code);
  }
  return std::nullopt;
}

// "LB", "RB", "MB": the entries 0, 1, 2 of the mouse fire key's choice.
std::optional<int> MouseFireChoiceOfName(std::string_view name) {
  constexpr LanguageString kChoices[] = {LanguageString::LeftButton, LanguageString::RightButton,
                                         LanguageString::MiddleButton};
  for (int choice = 0; choice < 3; ++choice)
    if (SameIgnoringCase(EnglishText(kChoices[choice]), name)) return choice;
  return std::nullopt;
}

std::string ButtonText(const TButtonSlot& slot) {
  const std::string shown = Utf16ToUtf8(ButtonFunctionText(slot, English()));
  switch (static_cast<FunctionCategory>(slot.Category())) {
    case FunctionCategory::ComboKey:
      return "combo:" + shown;
    case FunctionCategory::KeyboardFire: {
      const FireKeyChoice fire = ReadKeyboardFireKey(slot);
      return fire.times == 0 ? "key:" + shown : "fire:" + shown + "*" + std::to_string(fire.times);
    }
    case FunctionCategory::MouseFire: {
      const FireKeyChoice fire = ReadMouseFireKey(slot);
      const std::string choice =
          EnglishText(std::array{LanguageString::LeftButton, LanguageString::RightButton,
                                 LanguageString::MiddleButton}[MouseFireChoiceOf(fire.keyCode)]);
      return "fire:" + choice + "*" + std::to_string(fire.times);
    }
    case FunctionCategory::Macro:
      return "macro:" + shown;
    default:
      if (!shown.empty()) return shown;
      return "function id " + std::to_string(slot.FunctionId);
  }
}

// A slot that a dialog edits starts from the dialog's own record when it held another function,
// as the button page gives it to the dialog.
TButtonSlot DialogStart(const TButtonSlot& slot, std::size_t record) {
  TButtonSlot staging = slot;
  if (FunctionRecordSlot(record).FunctionId != staging.FunctionId) ApplyFunctionRecord(staging, record);
  return staging;
}

bool HasPrefix(std::string_view text, std::string_view prefix) {
  return SameIgnoringCase(text.substr(0, prefix.size()), prefix);
}

struct Edit {
  TProfileRecord& record;
  const MacroTable& macros;
};

// Each write returns nothing when it took the value, an empty text for a value outside the
// field's forms, or a message of its own.
using FieldWrite = std::optional<std::string>;
const FieldWrite kTaken = std::nullopt;
const FieldWrite kNotAllowed = std::string();

FieldWrite WriteCombo(TButtonSlot& slot, std::string_view text) {
  ComboKeyBoxes boxes;
  constexpr std::array<std::string_view, 4> kModifiers = {"Ctrl", "Shift", "Alt", "Win"};
  for (bool more = true; more && !text.empty();) {
    more = false;
    for (std::size_t m = 0; m < kModifiers.size(); ++m) {
      if (!HasPrefix(text, kModifiers[m])) continue;
      const std::string_view rest = text.substr(kModifiers[m].size());
      if (!rest.empty() && rest.front() != '+') continue;
      boxes.modifiers[m] = true;
      text = rest.empty() ? rest : rest.substr(1);
      more = true;
    }
  }
  if (!text.empty()) {
    const auto key = KeyCodeOfName(text);
    if (!key) return "no key is named \"" + std::string(text) + "\" (korvane-cli keys lists them)";
    boxes.keyCode = *key;
  }
  TButtonSlot staging = DialogStart(slot, kRecordComboKey);
  staging.SetComboFlag(0, false);  // the "None" box unchecked: the modifiers count
  if (!StoreComboKey(staging, boxes)) return kNotAllowed;
  slot = staging;
  return kTaken;
}

FieldWrite WriteFire(TButtonSlot& slot, std::string_view text, bool keyOnly) {
  std::string_view name = text;
  long long times = 0;
  if (!keyOnly) {
    const std::size_t star = text.rfind('*');
    if (star == std::string_view::npos) return kNotAllowed;
    name = text.substr(0, star);
    const auto n = ParseInRange(text.substr(star + 1), kFireTimesRange.minimum, kFireTimesRange.maximum);
    if (!n) return "the times of a fire key are 0 to 20, not \"" + std::string(text.substr(star + 1)) + "\"";
    times = *n;
  }
  if (const auto choice = MouseFireChoiceOfName(name); choice && !keyOnly) {
    TButtonSlot staging = DialogStart(slot, kRecordMouseFire);
    StoreFireKey(staging, MouseFireButtonOfChoice(*choice), static_cast<std::uint8_t>(times));
    slot = staging;
    return kTaken;
  }
  const auto key = KeyCodeOfName(name);
  if (!key) return "no key is named \"" + std::string(name) + "\" (korvane-cli keys lists them)";
  TButtonSlot staging = DialogStart(slot, kRecordKeyboardFire);
  StoreFireKey(staging, *key, static_cast<std::uint8_t>(times));
  slot = staging;
  return kTaken;
}

FieldWrite WriteMacro(TButtonSlot& slot, std::string_view name, const MacroTable& macros) {
  const int index = macros.FindMacroByName(Utf8ToUtf16(name));
  if (index < 0) return "there is no macro named \"" + std::string(name) + "\" (korvane-cli macros list)";
  // As the selection dialog: the macro's record, with the repeat mode the slot had.
  const TButtonSlot staging = DialogStart(slot, kRecordMacro);
  TButtonSlot chosen = macros.Macro(static_cast<std::size_t>(index));
  chosen.RepeatMode1 = staging.RepeatMode1;
  chosen.RepeatMode2 = staging.RepeatMode2;
  chosen.RepeatMode3 = staging.RepeatMode3;
  slot = chosen;
  return kTaken;
}

FieldWrite WriteButton(Edit& e, std::size_t j, std::string_view text) {
  TButtonSlot& slot = e.record.ButtonSlots[j];
  if (HasPrefix(text, "combo:")) return WriteCombo(slot, text.substr(6));
  if (HasPrefix(text, "key:")) return WriteFire(slot, text.substr(4), true);
  if (HasPrefix(text, "fire:")) return WriteFire(slot, text.substr(5), false);
  if (HasPrefix(text, "macro:")) return WriteMacro(slot, text.substr(6), e.macros);
  const auto& table = FunctionRecordTable();
  for (std::size_t record = kFirstFixedRecord; record < table.size(); ++record) {
    if (!SameIgnoringCase(Utf16ToUtf8(English().At(table[record].captionId)), text)) continue;
    for (const RestrictedFunction& r : kRestrictedFunctions) {
      if (r.record == record && r.slot != j)
        return "\"" + std::string(text) + "\" can only be given to button " + std::to_string(r.slot + 1);
    }
    ApplyFunctionRecord(slot, record);
    return kTaken;
  }
  return kNotAllowed;
}

// --- the field table -------------------------------------------------------------------------

struct FieldRow {
  std::string_view prefix;  // the name, or its part before the number
  std::string_view suffix;  // after the number
  std::size_t count;        // 1: a field of its own; else numbered 1..count
  std::string_view forms;
  FieldValue (*read)(const TProfileRecord& r, std::size_t i);
  FieldWrite (*write)(Edit& e, std::size_t i, std::string_view value);
};

template <long long Min, long long Max, typename Set>
FieldWrite WriteNumber(std::string_view value, Set set) {
  const auto n = ParseInRange(value, Min, Max);
  if (!n) return kNotAllowed;
  set(*n);
  return kTaken;
}

template <typename Set>
FieldWrite WriteSwitch(std::string_view value, Set set) {
  const auto on = ParseSwitch(value);
  if (!on) return kNotAllowed;
  set(*on);
  return kTaken;
}

template <typename Set>
FieldWrite WriteColor(std::string_view value, Set set) {
  const auto color = ParseColor(value);
  if (!color) return kNotAllowed;
  set(*color);
  return kTaken;
}

std::uint8_t Byte(long long v) {
  return static_cast<std::uint8_t>(v);
}

const FieldRow kFields[] = {
    {"rate", "", 1, "125|250|500|1000 (Hz)",
     [](const TProfileRecord& r, std::size_t) -> FieldValue {
       return static_cast<long long>(*ReportRateHz(*ReportRateOfOption(ReportRateOption(r.ReportRate))));
     },
     [](Edit& e, std::size_t, std::string_view v) -> FieldWrite {
       for (int option = 0; const auto code = ReportRateOfOption(option); ++option) {
         if (std::to_string(*ReportRateHz(*code)) == v) {
           e.record.ReportRate = *code;
           return kTaken;
         }
       }
       return kNotAllowed;
     }},
    {"activeLevel", "", 1, "1..6 (the DPI level in use; it must be switched on)",
     [](const TProfileRecord& r, std::size_t) -> FieldValue {
       return static_cast<long long>(ShownActiveDpiLevel(r.ActiveDpiLevel) + 1);
     },
     [](Edit& e, std::size_t, std::string_view v) {
       return WriteNumber<1, kDpiLevelCount>(v, [&](long long n) { e.record.ActiveDpiLevel = Byte(n - 1); });
     }},
    {"dpi", "", kDpiLevelCount, "500|1000|2000|3000|4000|7200",
     [](const TProfileRecord& r, std::size_t i) -> FieldValue {
       return static_cast<long long>(kDpiValueTable[ShownDpiIndex(r.DpiLevels[i].DpiIndex)]);
     },
     [](Edit& e, std::size_t i, std::string_view v) -> FieldWrite {
       const auto* at = std::find_if(kDpiValueTable.begin(), kDpiValueTable.end(),
                                     [v](int dpi) { return std::to_string(dpi) == v; });
       if (at == kDpiValueTable.end()) return kNotAllowed;
       e.record.DpiLevels[i].DpiIndex = Byte(at - kDpiValueTable.begin());
       return kTaken;
     }},
    {"dpi", ".on", kDpiLevelCount, "true|false (the level in use stays on)",
     [](const TProfileRecord& r, std::size_t i) -> FieldValue { return r.DpiLevels[i].LevelEnabled != 0; },
     [](Edit& e, std::size_t i, std::string_view v) {
       return WriteSwitch(v, [&](bool on) { e.record.DpiLevels[i].LevelEnabled = on ? 1 : 0; });
     }},
    {"dpi", ".color", kDpiLevelCount, "R,G,B (each 0..9)",
     [](const TProfileRecord& r, std::size_t i) -> FieldValue {
       return ColorText(r.DpiLevels[i].LevelColor);
     },
     [](Edit& e, std::size_t i, std::string_view v) {
       return WriteColor(v, [&](Rgb9 c) { e.record.DpiLevels[i].LevelColor = c; });
     }},
    {"color", "", 1, "R,G,B (each 0..9): the profile's colour",
     [](const TProfileRecord& r, std::size_t) -> FieldValue { return ColorText(r.ProfileColor); },
     [](Edit& e, std::size_t, std::string_view v) {
       return WriteColor(v, [&](Rgb9 c) { e.record.ProfileColor = c; });
     }},
    {"lighting", "", 1, "steady|breathing",
     [](const TProfileRecord& r, std::size_t) -> FieldValue {
       return std::string(r.BreathingMode == 0 ? kSteady : kBreathing);
     },
     [](Edit& e, std::size_t, std::string_view v) -> FieldWrite {
       if (!SameIgnoringCase(v, kSteady) && !SameIgnoringCase(v, kBreathing)) return kNotAllowed;
       e.record.BreathingMode = SameIgnoringCase(v, kSteady) ? 0 : 1;
       return kTaken;
     }},
    {"brightness", "", 1, "0..3",
     [](const TProfileRecord& r, std::size_t) -> FieldValue {
       return Shown(r.Brightness, 0, kBrightnessMax);
     },
     [](Edit& e, std::size_t, std::string_view v) {
       return WriteNumber<0, kBrightnessMax>(v, [&](long long n) { e.record.Brightness = Byte(n); });
     }},
    {"breathingSpeed", "", 1, "0..3",
     [](const TProfileRecord& r, std::size_t) -> FieldValue {
       return Shown(r.BreathingSpeed, 0, kBreathingSpeedMax);
     },
     [](Edit& e, std::size_t, std::string_view v) {
       return WriteNumber<0, kBreathingSpeedMax>(v, [&](long long n) { e.record.BreathingSpeed = Byte(n); });
     }},
    {"button", "", kButtonCount,
     "a function by its English menu name (\"Click\", \"Forward\", \"CPI +\", \"Disable\", ...),\n"
     "key:KEY, combo:[Ctrl+][Shift+][Alt+][Win+]KEY, fire:KEY*TIMES, fire:LB|RB|MB*TIMES\n"
     "(TIMES 0..20), macro:NAME; KEY as `korvane-cli keys` names it",
     [](const TProfileRecord& r, std::size_t i) -> FieldValue { return ButtonText(r.ButtonSlots[i]); },
     WriteButton},
    {"pointerSpeed", "", 1, "1..20",
     [](const TProfileRecord& r, std::size_t) -> FieldValue {
       return Shown(r.PointerSpeed.Get(), kPointerSpeedMin, kPointerSpeedMax);
     },
     [](Edit& e, std::size_t, std::string_view v) {
       return WriteNumber<kPointerSpeedMin, kPointerSpeedMax>(
           v, [&](long long n) { e.record.PointerSpeed.Set(static_cast<std::int32_t>(n)); });
     }},
    {"enhancePrecision", "", 1, "true|false",
     [](const TProfileRecord& r, std::size_t) -> FieldValue { return r.EnhancePrecision != 0; },
     [](Edit& e, std::size_t, std::string_view v) {
       return WriteSwitch(v, [&](bool on) { e.record.EnhancePrecision = on ? 1 : 0; });
     }},
    {"doubleClickTime", "", 1, "200..900 (ms)",
     [](const TProfileRecord& r, std::size_t) -> FieldValue {
       return Shown(r.DoubleClickTime.Get(), kDoubleClickTimeMin, kDoubleClickTimeMax);
     },
     [](Edit& e, std::size_t, std::string_view v) {
       return WriteNumber<kDoubleClickTimeMin, kDoubleClickTimeMax>(
           v, [&](long long n) { e.record.DoubleClickTime.Set(static_cast<std::int32_t>(n)); });
     }},
    {"wheelLines", "", 1, "1..10",
     [](const TProfileRecord& r, std::size_t) -> FieldValue {
       return Shown(r.WheelLines.Get(), kWheelLinesMin, kWheelLinesMax);
     },
     [](Edit& e, std::size_t, std::string_view v) {
       return WriteNumber<kWheelLinesMin, kWheelLinesMax>(
           v, [&](long long n) { e.record.WheelLines.Set(static_cast<std::int32_t>(n)); });
     }},
    {"wheelOnePage", "", 1, "true|false",
     [](const TProfileRecord& r, std::size_t) -> FieldValue { return r.WheelOnePage != 0; },
     [](Edit& e, std::size_t, std::string_view v) {
       return WriteSwitch(v, [&](bool on) { e.record.WheelOnePage = on ? 1 : 0; });
     }},
    {"trails", "", 1, "true|false",
     [](const TProfileRecord& r, std::size_t) -> FieldValue { return r.TrailsOn != 0; },
     [](Edit& e, std::size_t, std::string_view v) {
       return WriteSwitch(v, [&](bool on) { e.record.TrailsOn = on ? 1 : 0; });
     }},
    {"trailLength", "", 1, "1..6",
     [](const TProfileRecord& r, std::size_t) -> FieldValue {
       return Shown(r.TrailLength.Get(), kTrailLengthMin, kTrailLengthMax);
     },
     [](Edit& e, std::size_t, std::string_view v) {
       return WriteNumber<kTrailLengthMin, kTrailLengthMax>(
           v, [&](long long n) { e.record.TrailLength.Set(static_cast<std::int32_t>(n)); });
     }},
    {"batteryLowLevel", "", 1, "0..5 (the battery warning at 5, 10, 15, 20, 25, 30 %)",
     [](const TProfileRecord& r, std::size_t) -> FieldValue {
       return Shown(r.BatteryLowLevel, 0, kBatteryLowLevelMax);
     },
     [](Edit& e, std::size_t, std::string_view v) {
       return WriteNumber<0, kBatteryLowLevelMax>(v,
                                                  [&](long long n) { e.record.BatteryLowLevel = Byte(n); });
     }},
    {"motionWakeup", "", 1, "true|false (false: the mouse wakes on a key press)",
     [](const TProfileRecord& r, std::size_t) -> FieldValue { return r.MotionWakeup != 0; },
     [](Edit& e, std::size_t, std::string_view v) {
       return WriteSwitch(v, [&](bool on) { e.record.MotionWakeup = on ? 1 : 0; });
     }},
};

std::string FieldName(const FieldRow& row, std::size_t i) {
  std::string name(row.prefix);
  if (row.count > 1) name += "." + std::to_string(i + 1);
  return name.append(row.suffix);
}

// The row and number of a field name; nothing for a name no row has.
std::optional<std::pair<const FieldRow*, std::size_t>> FindField(std::string_view name) {
  for (const FieldRow& row : kFields) {
    for (std::size_t i = 0; i < row.count; ++i)
      if (FieldName(row, i) == name) return std::pair{&row, i};
  }
  return std::nullopt;
}

constexpr std::string_view kReadOnly[] = {"format", "profile", "name"};

// What the window holds to across fields, checked once every assignment is made.
std::optional<std::string> CheckWholeRecord(const TProfileRecord& r) {
  const auto& level = r.DpiLevels[ShownActiveDpiLevel(r.ActiveDpiLevel)];
  if (level.LevelEnabled == 0)
    return "the DPI level in use (activeLevel " + std::to_string(ShownActiveDpiLevel(r.ActiveDpiLevel) + 1) +
           ") must be switched on";
  const bool click = std::any_of(r.ButtonSlots.begin(), r.ButtonSlots.end(),
                                 [](const TButtonSlot& s) { return s.FunctionId == kClickFunctionId; });
  if (!click) return "at least one button must keep \"Click\"";
  return std::nullopt;
}

}  // namespace

std::vector<NamedFieldValue> ProfileFieldValues(std::size_t number, const TProfileRecord& stored) {
  // What the window shows and the mouse gets: a button with a key code outside the key table, say,
  // reads as its factory function.
  const TProfileRecord record = InRangeProfile(stored);
  std::vector<NamedFieldValue> values;
  values.push_back({"format", static_cast<long long>(kProfileFieldsFormat), false});
  values.push_back({"profile", static_cast<long long>(number), false});
  values.push_back({"name", Utf16ToUtf8(record.Name()), false});
  for (const FieldRow& row : kFields) {
    for (std::size_t i = 0; i < row.count; ++i) values.push_back({FieldName(row, i), row.read(record, i)});
  }
  return values;
}

std::string FieldValueText(const FieldValue& value) {
  if (const auto* n = std::get_if<long long>(&value)) return std::to_string(*n);
  if (const auto* b = std::get_if<bool>(&value)) return *b ? "true" : "false";
  return std::get<std::string>(value);
}

std::optional<FieldAssignment> ParseFieldAssignment(std::string_view text) {
  const std::size_t eq = text.find('=');
  if (eq == std::string_view::npos) return std::nullopt;
  return FieldAssignment{std::string(text.substr(0, eq)), std::string(text.substr(eq + 1))};
}

std::variant<TProfileRecord, FieldError> ApplyProfileFields(const TProfileRecord& record,
                                                            std::span<const FieldAssignment> assignments,
                                                            const MacroTable& macros) {
  TProfileRecord changed = record;
  Edit edit{changed, macros};
  for (const FieldAssignment& a : assignments) {
    if (std::find(std::begin(kReadOnly), std::end(kReadOnly), a.name) != std::end(kReadOnly))
      return FieldError{a.name + " is shown, not set"};
    const auto field = FindField(a.name);
    if (!field) return FieldError{"no field is named \"" + a.name + "\"; the fields:\n" + ProfileFieldHelp()};
    const auto& [row, i] = *field;
    const TProfileRecord before = changed;
    const FieldWrite result = row->write(edit, i, a.value);
    if (!result) {
      // A value the field shows already is no change: the bytes stay as they were (a button keeps
      // its stored ButtonIndex, which a menu entry's record would reset).
      if (row->read(changed, i) == row->read(before, i)) changed = before;
      continue;
    }
    std::string message = a.name + ": " + (result->empty() ? "\"" + a.value + "\" is not allowed" : *result);
    return FieldError{message + "; " + a.name + " takes " + std::string(row->forms)};
  }
  if (auto problem = CheckWholeRecord(changed)) return FieldError{*problem};
  StoreProfileChecksum(changed);
  return changed;
}

std::string ProfileFieldHelp() {
  std::string help;
  for (const FieldRow& row : kFields) {
    std::string name(row.prefix);
    if (row.count > 1) name += ".1.." + std::to_string(row.count);
    name.append(row.suffix);
    help += "  " + name;
    help.append(name.size() < 18 ? 18 - name.size() : 1, ' ');
    for (const char c : row.forms) {
      help += c;
      if (c == '\n') help.append(20, ' ');
    }
    help += "\n";
  }
  return help;
}

}  // namespace korvane
