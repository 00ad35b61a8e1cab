#include "localization/assignment_strings.h"

#include <array>
#include <string_view>

#include "localization/extra_strings.h"

namespace korvane {
namespace {

using AssignmentTable = std::array<std::u16string_view, kAssignmentStringCount>;

constexpr AssignmentTable kEnglish = {
    u"Clear the key",
};

constexpr AssignmentTable kSimplifiedChinese = {
    u"清除按键",
};

constexpr AssignmentTable kTraditionalChinese = {
    u"清除按鍵",
};

constexpr ExtraStrings<kAssignmentStringCount> kTables{kEnglish, kSimplifiedChinese, kTraditionalChinese};

}  // namespace

std::u16string GetAssignmentString(AssignmentString text, const StringList& strings) {
  return kTables.Get(static_cast<std::size_t>(text), strings);
}

std::u16string GetAssignmentString(AssignmentString text) {
  return GetAssignmentString(text, CurrentStringList());
}

}  // namespace korvane
