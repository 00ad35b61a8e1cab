#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "macro/macro_table.h"
#include "profile/profile_record.h"

namespace korvane {

// The fields of a profile by the names scripts use: what `korvane-cli profile show --json` prints
// and `profile set` takes. The names and their values are a stable format (kProfileFieldsFormat);
// levels and buttons are numbered from 1 as the window shows them ("dpi.3" is Mode3, "button.4"
// is Btn4).

constexpr int kProfileFieldsFormat = 1;

// A field's value as it is printed: a number, a switch or a text.
using FieldValue = std::variant<long long, bool, std::string>;

struct NamedFieldValue {
  std::string name;
  FieldValue value;
  bool settable = true;  // false for "format", "profile" and "name"
};

// Every field of profile `number` (1..5) in its fixed order, the values as the window shows them.
std::vector<NamedFieldValue> ProfileFieldValues(std::size_t number, const TProfileRecord& record);

// The text `profile set` takes for a value: numbers in decimal, switches "true" or "false",
// texts as they are.
std::string FieldValueText(const FieldValue& value);

// One "FIELD=VALUE" of the command line.
struct FieldAssignment {
  std::string name;
  std::string value;
};
// Splits "FIELD=VALUE" at its first '='; nothing without one.
std::optional<FieldAssignment> ParseFieldAssignment(std::string_view text);

// What is wrong, with what is allowed ("dpi.3 must be one of 500, 1000, ...").
struct FieldError {
  std::string message;
};

// Applies every assignment to a copy of `record` as the window's pages would make the change,
// and checks what the button page holds to (the restricted functions only on their buttons, one
// button keeping "Click"). All or nothing: the new record with its checksum stored, or the first
// error. Macros are looked up by name in `macros`.
std::variant<TProfileRecord, FieldError> ApplyProfileFields(const TProfileRecord& record,
                                                            std::span<const FieldAssignment> assignments,
                                                            const MacroTable& macros);

// The names and value forms, one field (or numbered group of fields) a line, for the help.
std::string ProfileFieldHelp();

}  // namespace korvane
