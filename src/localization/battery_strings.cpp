#include "localization/battery_strings.h"

#include <array>
#include <string_view>

#include "localization/localization.h"

namespace korvane {
namespace {

using BatteryTable = std::array<std::u16string_view, kBatteryStringCount>;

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
  const auto row = static_cast<std::size_t>(text);
  const auto list = CurrentStringList().List();
  if (!list || row >= kBatteryStringCount) return {};
  const BatteryTable& table = *list == LanguageList::SimplifiedChinese    ? kSimplifiedChinese
                              : *list == LanguageList::TraditionalChinese ? kTraditionalChinese
                                                                          : kEnglish;
  return std::u16string(table[row]);
}

}  // namespace korvane
