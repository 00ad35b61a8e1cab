/*
 * Gives spoken names to controls that have no caption, in the language of the current string list.
 * The numeric value of the requested name indexes one of three equally ordered tables, and the
 * result is a copy the caller owns.
 */
#include "localization/control_strings.h"

#include <array>
#include <string_view>

#include "localization/extra_strings.h"

namespace korvane {
namespace {

using ControlTable = std::array<std::u16string_view, kControlStringCount>;

// The entries run across one line, so count them from 0 when editing: MoveUp is 4 and is the fifth
// entry, NoModifier is 7 and is the last. An insertion in the middle renumbers what follows and
// needs the same change in the enum and both Chinese tables.
constexpr ControlTable kEnglish = {
    u"Minimize", u"Close", u"Website", u"Help", u"Move up", u"Move down", u"Steady light", u"No modifier key",
};

constexpr ControlTable kSimplifiedChinese = {
    u"最小化", u"关闭", u"网站", u"帮助", u"上移", u"下移", u"常亮", u"无修饰键",
};

constexpr ControlTable kTraditionalChinese = {
    u"最小化", u"關閉", u"網站", u"說明", u"上移", u"下移", u"恆亮", u"無修飾鍵",
};

}  // namespace

std::u16string GetControlString(ControlString text) {
  // The braces follow the member order of ExtraStrings, which is what links each table to its
  // language.
  static constexpr ExtraStrings<kControlStringCount> kTables{kEnglish, kSimplifiedChinese,
                                                             kTraditionalChinese};
  return kTables.Get(static_cast<std::size_t>(text));
}

}  // namespace korvane
