/*
 * Chooses which of the three string lists the process uses and looks texts up in it. A selection
 * turns the Language setting and the user's language identifier into one list and stores it in a
 * single shared StringList. Lookups then go from that object through a range check to the table of
 * the chosen list. Until a selection has run, the shared object has no list and lookups give empty
 * strings, so the selection has to come before captions are built.
 */
#include "localization/localization.h"

#include "platform/user_locale.h"

namespace korvane {
namespace {

// A local static is created on first use, so it is ready even for code that asks for it during
// static initialization. No lock guards later assignments, so a selection must not run while
// another thread reads the list.
StringList& TheCurrentList() {
  static StringList list;
  return list;
}

}  // namespace

LanguageTable StringsOf(LanguageList list) {
  switch (list) {
    case LanguageList::SimplifiedChinese:
      return SimplifiedChineseStrings();
    case LanguageList::TraditionalChinese:
      return TraditionalChineseStrings();
    case LanguageList::English:
      // English leaves the switch and shares the final return, so a value outside the enumerators
      // gets the English table as well.
      break;
  }
  return EnglishStrings();
}

// The setting wins over the locale: 2 gives Traditional Chinese even with the PRC identifier. Any
// other value, such as -1 or 3, falls through to the identifier, where Taiwan gives Traditional
// and an unlisted one English.
LanguageList LanguageListFor(std::int32_t languageSetting, std::uint16_t userLanguageId) {
  switch (languageSetting) {
    case kLanguageEnglish:
      return LanguageList::English;
    case kLanguageSimplifiedChinese:
      return LanguageList::SimplifiedChinese;
    case kLanguageTraditionalChinese:
      return LanguageList::TraditionalChinese;
    default:
      break;
  }
  switch (userLanguageId) {
    case kLanguageIdChineseTaiwan:
    case kLanguageIdChineseHongKong:
      return LanguageList::TraditionalChinese;
    case kLanguageIdChinesePrc:
      return LanguageList::SimplifiedChinese;
    default:
      return LanguageList::English;
  }
}

std::u16string StringList::At(int index) const {
  // The checks must come before the next line: it dereferences the optional and casts the index,
  // and a negative index would become a huge unsigned one. Index 139 passes, 140 gives an empty
  // string.
  if (!list_ || index < 0 || index >= static_cast<int>(kLanguageStringCount)) return {};
  return std::u16string(StringsOf(*list_)[static_cast<std::size_t>(index)]);
}

// The reference stays bound to the one shared object, so it shows later selections too; copy the
// StringList to hold on to a language.
const StringList& CurrentStringList() {
  return TheCurrentList();
}

void SelectLanguageList(std::int32_t languageSetting, std::uint16_t userLanguageId) {
  // Replaces the value in place. Texts already handed out are copies and stay in the old language
  // until they are fetched again.
  TheCurrentList() = StringList(LanguageListFor(languageSetting, userLanguageId));
}

void SelectLanguageList(std::int32_t languageSetting) {
  // The locale is read even when the setting is 0, 1 or 2, in which case LanguageListFor ignores
  // the identifier.
  SelectLanguageList(languageSetting, UserDefaultLanguageId(CurrentLocaleEnvironment()));
}

std::u16string GetLanguageString(LanguageString text) {
  return CurrentStringList().Get(text);
}

}  // namespace korvane
