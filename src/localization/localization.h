#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "localization/language_string.h"
#include "localization/language_tables.h"

namespace korvane {

static_assert(static_cast<std::size_t>(LanguageString::FireRepeatHint) + 1 == kLanguageStringCount,
              "every row of the string lists has its name");

// Values of the Language setting that name a list; any other value means "follow the user's locale".
constexpr std::int32_t kLanguageEnglish = 0;
constexpr std::int32_t kLanguageSimplifiedChinese = 1;
constexpr std::int32_t kLanguageTraditionalChinese = 2;

// The list for a Language setting: 0, 1 and 2 name one; otherwise the user's language identifier
// decides (Taiwan and Hong Kong Traditional, the PRC Simplified, every other locale English).
LanguageList LanguageListFor(std::int32_t languageSetting, std::uint16_t userLanguageId);

// One of the three lists, or none (before the first choice). With no list every text is empty.
class StringList {
 public:
  StringList() = default;
  explicit StringList(LanguageList list) : list_(list) {}

  std::optional<LanguageList> List() const { return list_; }
  std::u16string Get(LanguageString text) const { return At(static_cast<int>(text)); }
  // The text of a row number that comes from data (a button slot's FunctionId, a table of rows);
  // empty outside 0..139.
  std::u16string At(int index) const;

 private:
  std::optional<LanguageList> list_;
};

// The current string list of the process, which every caption reads.
const StringList& CurrentStringList();

// Makes the list of LanguageListFor current; the one-argument form asks the platform for the
// user's language identifier.
void SelectLanguageList(std::int32_t languageSetting, std::uint16_t userLanguageId);
void SelectLanguageList(std::int32_t languageSetting);

// The text of the current list; empty when no list is current.
std::u16string GetLanguageString(LanguageString text);

}  // namespace korvane
