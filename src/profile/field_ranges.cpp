#include "profile/field_ranges.h"

#include <array>
#include <string_view>

#include "profile/factory_defaults.h"

namespace korvane {
namespace {

struct ColorComponent {
  std::string_view name;
  std::uint8_t Rgb9::*field;
};
constexpr std::array<ColorComponent, 3> kColorComponents = {{
    {"red", &Rgb9::Red},
    {"green", &Rgb9::Green},
    {"blue", &Rgb9::Blue},
}};

std::string Number(std::size_t n) {
  return std::to_string(n);
}

// Visits every ranged byte or 32-bit field of the profile outside the button slots, with its
// name and range; `visit(name, range, value)` gets the field by reference.
template <typename Record, typename Visit>
void VisitProfileFields(Record& r, Visit&& visit) {
  auto color = [&visit](const std::string& name, auto& c) {
    for (const ColorComponent& component : kColorComponents)
      visit(name + " " + std::string(component.name), kColorLevelRange, c.*component.field);
  };
  visit("ReportRate", kReportRateRange, r.ReportRate);
  visit("ActiveDpiLevel", kDpiLevelRange, r.ActiveDpiLevel);
  visit("MotionWakeup", kFlagRange, r.MotionWakeup);
  visit("BatteryLowLevel", kBatteryLowLevelRange, r.BatteryLowLevel);
  visit("BreathingMode", kFlagRange, r.BreathingMode);
  visit("BreathingSpeed", kLightStepRange, r.BreathingSpeed);
  visit("Brightness", kLightStepRange, r.Brightness);
  color("ProfileColor", r.ProfileColor);
  for (std::size_t l = 0; l < kDpiLevelCount; ++l) {
    const std::string level = "DpiLevels " + Number(l + 1);
    visit(level + " LevelEnabled", kFlagRange, r.DpiLevels[l].LevelEnabled);
    color(level + " LevelColor", r.DpiLevels[l].LevelColor);
    visit(level + " DpiIndex", kDpiIndexRange, r.DpiLevels[l].DpiIndex);
  }
  visit("PointerSpeed", kPointerSpeedRange, r.PointerSpeed);
  visit("EnhancePrecision", kFlagRange, r.EnhancePrecision);
  visit("DoubleClickTime", kDoubleClickTimeRange, r.DoubleClickTime);
  visit("WheelLines", kWheelLinesRange, r.WheelLines);
  visit("WheelOnePage", kFlagRange, r.WheelOnePage);
  visit("TrailLength", kTrailLengthRange, r.TrailLength);
  visit("TrailsOn", kFlagRange, r.TrailsOn);
}

long long ValueOf(std::uint8_t v) {
  return v;
}
long long ValueOf(const LittleEndian<std::int32_t>& v) {
  return v.Get();
}
void Store(std::uint8_t& field, long long v) {
  field = static_cast<std::uint8_t>(v);
}
void Store(LittleEndian<std::int32_t>& field, long long v) {
  field.Set(static_cast<std::int32_t>(v));
}

// The key codes a slot sends: its single key, or else its events.
bool SendsKeyOutsideTable(const TButtonSlot& slot, std::size_t& eventAt) {
  eventAt = kMaxSlotEvents;
  if (slot.SingleKeyCode != 0) return !kKeyCodeRange.Contains(slot.SingleKeyCode);
  for (std::size_t i = 0; i < slot.UsableEventCount(); ++i) {
    if (!kKeyCodeRange.Contains(slot.EventCodes[i])) {
      eventAt = i;
      return true;
    }
  }
  return false;
}

}  // namespace

std::string FieldRange::Text() const {
  if (codeCount_ == 0) return std::to_string(min_) + ".." + std::to_string(max_);
  std::string text;
  for (std::size_t i = 0; i < codeCount_; ++i) {
    if (!text.empty()) text += ", ";
    text += std::to_string(codes_[i]);
  }
  return text;
}

TButtonSlot InRangeSlot(const TButtonSlot& slot, std::size_t button) {
  std::size_t eventAt = 0;
  if (SendsKeyOutsideTable(slot, eventAt)) return FactoryProfile(0).ButtonSlots.at(button);
  TButtonSlot shown = slot;
  shown.EventCount = static_cast<std::uint8_t>(kEventCountRange.InRange(slot.EventCount));
  return shown;
}

void AppendOutOfRangeSlotFields(const TButtonSlot& slot, std::size_t button,
                                std::vector<OutOfRangeField>& fields) {
  const std::string name = "button " + Number(button + 1);
  if (!kEventCountRange.Contains(slot.EventCount))
    fields.push_back({name + " EventCount", slot.EventCount, kEventCountRange.Text(),
                      std::to_string(kEventCountRange.InRange(slot.EventCount))});
  std::size_t eventAt = 0;
  if (!SendsKeyOutsideTable(slot, eventAt)) return;
  const bool single = eventAt == kMaxSlotEvents;
  fields.push_back({name + (single ? " SingleKeyCode" : " event " + Number(eventAt + 1) + " code"),
                    single ? slot.SingleKeyCode : slot.EventCodes[eventAt], kKeyCodeRange.Text(),
                    "the factory function of " + name});
}

std::vector<OutOfRangeField> OutOfRangeFields(const TProfileRecord& profile) {
  std::vector<OutOfRangeField> fields;
  bool slotsDone = false;
  VisitProfileFields(profile, [&](const std::string& name, const FieldRange& range, const auto& field) {
    // The slots come before ReportRate in the record.
    if (!slotsDone) {
      for (std::size_t j = 0; j < kButtonCount; ++j)
        AppendOutOfRangeSlotFields(profile.ButtonSlots[j], j, fields);
      slotsDone = true;
    }
    const long long v = ValueOf(field);
    if (!range.Contains(v)) fields.push_back({name, v, range.Text(), std::to_string(range.InRange(v))});
  });
  return fields;
}

TProfileRecord InRangeProfile(const TProfileRecord& profile) {
  TProfileRecord shown = profile;
  VisitProfileFields(shown, [](const std::string&, const FieldRange& range, auto& field) {
    Store(field, range.InRange(ValueOf(field)));
  });
  for (std::size_t j = 0; j < kButtonCount; ++j)
    shown.ButtonSlots[j] = InRangeSlot(profile.ButtonSlots[j], j);
  return shown;
}

}  // namespace korvane
