#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/pointer_system.h"
#include "profile/profile_record.h"
#include "profile/profile_values.h"

namespace korvane {

// The values a field of a profile (or of a macro record) may hold, defined once for the upload,
// the pages and korvane-cli. A stored value outside them is shown by the pages, sent to the
// mouse and applied to the desktop as the same in-range value: the nearest one for a field on a
// scale, the fallback for a field of codes that have no order. The stored bytes stay as they are
// until the user edits the field.
class FieldRange {
 public:
  // A scale min..max: a value outside becomes the nearest end.
  constexpr FieldRange(long long min, long long max) : min_(min), max_(max), fallback_(min) {}
  // Codes (at most four) without an order: any other value becomes the fallback.
  constexpr FieldRange(std::initializer_list<long long> codes, long long fallback)
      : min_(0), max_(0), fallback_(fallback) {
    for (const long long c : codes) codes_[codeCount_++] = c;
  }

  constexpr bool Contains(long long value) const {
    if (codeCount_ == 0) return value >= min_ && value <= max_;
    for (std::size_t i = 0; i < codeCount_; ++i) {
      if (codes_[i] == value) return true;
    }
    return false;
  }
  // The value shown and sent for a stored one.
  constexpr long long InRange(long long value) const {
    if (Contains(value)) return value;
    if (codeCount_ != 0) return fallback_;
    return value < min_ ? min_ : max_;
  }
  constexpr long long Min() const { return min_; }
  constexpr long long Max() const { return max_; }
  // "0..9" or "1, 2, 4, 8".
  std::string Text() const;

 private:
  long long min_;
  long long max_;
  long long codes_[4]{};
  std::size_t codeCount_ = 0;
  long long fallback_;
};

inline constexpr FieldRange kColorLevelRange{0, 9};             // every colour component
inline constexpr FieldRange kReportRateRange{{1, 2, 4, 8}, 4};  // unknown codes: the factory 500 Hz
inline constexpr FieldRange kDpiLevelRange{0, 5};               // ActiveDpiLevel
inline constexpr FieldRange kDpiIndexRange{0, static_cast<long long>(kDpiValueTable.size()) - 1};
inline constexpr FieldRange kLightStepRange{0, 3};  // Brightness, BreathingSpeed
inline constexpr FieldRange kBatteryLowLevelRange{0, 5};
inline constexpr FieldRange kFlagRange{0, 1};  // on/off bytes: any other value counts as on
inline constexpr FieldRange kPointerSpeedRange{kSlowestPointerSpeed, kFastestPointerSpeed};
inline constexpr FieldRange kDoubleClickTimeRange{200, 900};
inline constexpr FieldRange kWheelLinesRange{1, 10};
inline constexpr FieldRange kTrailLengthRange{1, 6};
inline constexpr FieldRange kEventCountRange{0, static_cast<long long>(kMaxSlotEvents)};
// Key codes of the key table (0 no key, 1..134 keyboard keys, 135..139 mouse buttons, up to 142
// with a device code). A key code has no nearest one: a slot holding a key code outside the
// table is shown and sent as the factory function of its button.
inline constexpr FieldRange kKeyCodeRange{0, 142};

// One field of a record that holds a value outside its range.
struct OutOfRangeField {
  std::string name;  // e.g. "ReportRate", "DpiLevels 3 LevelColor red", "button 5 SingleKeyCode"
  long long stored = 0;
  std::string range;  // the valid values
  std::string shown;  // what it is shown and sent as
  friend bool operator==(const OutOfRangeField&, const OutOfRangeField&) = default;
};

// Every field of the profile outside its range, in record order. DPI levels and buttons are
// numbered from 1, as the window and korvane-cli show them.
std::vector<OutOfRangeField> OutOfRangeFields(const TProfileRecord& profile);
// The profile as the pages show it and the upload sends it: every field in its range. The name,
// reserved bytes and checksum are kept.
TProfileRecord InRangeProfile(const TProfileRecord& profile);

// A button slot (button 0..12) as shown and sent: EventCount at most 40, and the factory
// function of the button when a key code it sends is outside the key table.
TButtonSlot InRangeSlot(const TButtonSlot& slot, std::size_t button);
// The fields of a slot outside their ranges, named "button N ..." (N = button + 1).
void AppendOutOfRangeSlotFields(const TButtonSlot& slot, std::size_t button,
                                std::vector<OutOfRangeField>& fields);

}  // namespace korvane
