/*
 * Supplies the three texts of the low-battery notice in the language of the current string list.
 * The enum value selects the row, ExtraStrings selects the language table, and the caller receives
 * its own copy with %1 still in it.
 */
#include "localization/battery_strings.h"

#include <array>
#include <string_view>

#include "localization/extra_strings.h"

namespace korvane {
namespace {

using BatteryTable = std::array<std::u16string_view, kBatteryStringCount>;

// In the last row %1 is the marker and the percent sign after it is literal text: filling in 15
// gives "The battery is at 15%." Replacing the marker together with that sign would lose the unit.
constexpr BatteryTable kEnglish = {
    u"Battery notices",
    u"Mouse battery low",
    u"The battery is at %1%. Please charge the mouse.",
};

constexpr BatteryTable kSimplifiedChinese = {
    u"电池电量提醒",
    u"鼠标电池电量低",
    u"电池电量为 %1%，请为鼠标充电。",
};

constexpr BatteryTable kTraditionalChinese = {
    u"電池電量提醒",
    u"滑鼠電池電量低",
    u"電池電量為 %1%，請為滑鼠充電。",
};

}  // namespace

std::u16string GetBatteryString(BatteryString text) {
  // Being constexpr, the table is built at compile time, and static keeps one copy for all calls
  // instead of one per call.
  static constexpr ExtraStrings<kBatteryStringCount> kTables{kEnglish, kSimplifiedChinese,
                                                             kTraditionalChinese};
  return kTables.Get(static_cast<std::size_t>(text));
}

}  // namespace korvane
