/*
 * Supplies the explanatory tips for the settings pages: CPI levels, colors, light, report rate,
 * scrolling, pointer trails and per-program profiles. Both lookups end in the same ExtraStrings
 * table, one with a list given by the caller and one with the current list. The row is the numeric
 * value of the requested tip, so the three language tables must stay in step with the enum.
 * Numbers such as the level or the CPI are left as %1 and %2 for the caller to fill in.
 */
#include "localization/page_tip_strings.h"

#include <array>
#include <string_view>

#include "localization/extra_strings.h"

namespace korvane {
namespace {

using PageTipTable = std::array<std::u16string_view, kPageTipStringCount>;

// The row with two markers needs them in the right roles: level 3 at 1600 CPI gives "Use level 3
// (1600 CPI) now". The brightness and breathing speed rows have the upper limit 4 written into the
// text, so a change in the number of steps means editing these rows in all three tables. The long
// tip about the program in front is two adjacent literals that form one row; a comma between them
// would split it and shift the rows after it.
constexpr PageTipTable kEnglish = {
    u"Checked: level %1 is in the CPI cycle, which the mouse's CPI button steps through",
    u"Level %1 is in use, so it stays in the CPI cycle",
    u"Use level %1 (%2 CPI) now",
    u"CPI of level %1: the arrows change it and make it the level in use",
    u"Color of level %1 (click to choose)",
    u"Color of profile %1 (click to choose)",
    u"The color the light shows now (click to choose)",
    u"On: each CPI level lights in its own color. Off: the light shows the profile's color",
    u"Breathing light (fades in and out)",
    u"Brightness %1 of 4",
    u"Breathing speed %1 of 4",
    u"%1 reports a second: a higher rate is smoother and uses more battery",
    u"Each wheel notch scrolls the number of lines set here",
    u"One line more per wheel notch",
    u"One line less per wheel notch",
    u"Length of the pointer trails (while they are shown)",
    u"On: while a program below is in front, the mouse takes its profile; every other program gets the "
    u"profile chosen in the window",
    u"Click to select this program (for Remove)",
    u"The profile the mouse takes while this program is in front (click to choose)",
    u"Steady light (always on)",
};

// The tip for selecting a program names the Remove button, so its wording has to match the Remove
// text of the follow strings. The steady light tip likewise opens with the same word as the
// SteadyLight control name.
constexpr PageTipTable kSimplifiedChinese = {
    u"勾选：第 %1 级在 CPI 循环中，鼠标的 CPI 键在循环中依次切换",
    u"第 %1 级正在使用，因此保留在 CPI 循环中",
    u"立即使用第 %1 级（%2 CPI）",
    u"第 %1 级的 CPI：用箭头调整，并设为正在使用的级别",
    u"第 %1 级的颜色（单击选择）",
    u"模式 %1 的颜色（单击选择）",
    u"灯光当前显示的颜色（单击选择）",
    u"开：每个 CPI 级别以各自的颜色发光。关：灯光显示模式的颜色",
    u"呼吸灯（渐亮渐暗）",
    u"亮度 %1 / 4",
    u"呼吸速度 %1 / 4",
    u"每秒回报 %1 次：回报率越高越流畅，也越耗电",
    u"滚轮每格滚动此处设置的行数",
    u"滚轮每格多滚动一行",
    u"滚轮每格少滚动一行",
    u"指针轨迹的长度（显示轨迹时）",
    u"开：下方的程序在前台时，鼠标使用它的模式；其他程序使用窗口中选择的模式",
    u"单击选择此程序（用于移除）",
    u"此程序在前台时鼠标使用的模式（单击选择）",
    u"常亮（一直亮着）",
};

constexpr PageTipTable kTraditionalChinese = {
    u"勾選：第 %1 級在 CPI 循環中，滑鼠的 CPI 鍵在循環中依次切換",
    u"第 %1 級正在使用，因此保留在 CPI 循環中",
    u"立即使用第 %1 級（%2 CPI）",
    u"第 %1 級的 CPI：用箭頭調整，並設為正在使用的級別",
    u"第 %1 級的顏色（按一下選擇）",
    u"模式 %1 的顏色（按一下選擇）",
    u"燈光目前顯示的顏色（按一下選擇）",
    u"開：每個 CPI 級別以各自的顏色發光。關：燈光顯示模式的顏色",
    u"呼吸燈（漸亮漸暗）",
    u"亮度 %1 / 4",
    u"呼吸速度 %1 / 4",
    u"每秒回報 %1 次：回報率越高越流暢，也越耗電",
    u"滾輪每格捲動此處設定的行數",
    u"滾輪每格多捲動一行",
    u"滾輪每格少捲動一行",
    u"指標軌跡的長度（顯示軌跡時）",
    u"開：下方的程式在前景時，滑鼠使用它的模式；其他程式使用視窗中選擇的模式",
    u"按一下選擇此程式（用於移除）",
    u"此程式在前景時滑鼠使用的模式（按一下選擇）",
    u"恆亮（一直亮著）",
};

// Kept at file level and built at compile time; the tables go in the member order of ExtraStrings,
// as the compiler can't tell one language from another.
constexpr ExtraStrings<kPageTipStringCount> kTables{kEnglish, kSimplifiedChinese, kTraditionalChinese};

}  // namespace

// Yields an empty string when the given list has made no choice or the value lies beyond the last
// row, so a caller sees no tip rather than an error.
std::u16string GetPageTipString(PageTipString text, const StringList& strings) {
  return kTables.Get(static_cast<std::size_t>(text), strings);
}

std::u16string GetPageTipString(PageTipString text) {
  // Passing the current list on keeps a single lookup path, so both forms treat rows and languages
  // alike.
  return GetPageTipString(text, CurrentStringList());
}

}  // namespace korvane
