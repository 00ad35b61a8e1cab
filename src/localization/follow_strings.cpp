/*
 * Supplies the wording for letting the program in front decide the mouse's profile: headings,
 * buttons, the name prompt, status lines and the reasons why the feature is unavailable. A request
 * turns its enum value into a row number, and ExtraStrings reads that row from the table of the
 * current language. Markers are returned unfilled, so the caller has to replace them before
 * showing the text.
 */
#include "localization/follow_strings.h"

#include <array>
#include <string_view>

#include "localization/extra_strings.h"

namespace korvane {
namespace {

using FollowTable = std::array<std::u16string_view, kFollowStringCount>;

// Some rows refer to each other: row 14 ends in "Add one" and so names the Add of row 3, and rows
// 5 and 11 both speak of the profile chosen in the window. Reword them together, in the Chinese
// tables as well.
constexpr FollowTable kEnglish = {
    u"Follow the program in front",
    u"PROGRAM",
    u"PROFILE",
    u"Add",
    u"Remove",
    u"Everything else: the profile chosen in the window",
    u"Type a name...",
    u"No other program has a window now",
    u"Program name",
    u"The program's executable, or its window class:",
    u"Profile %1: for %2",
    u"Profile %1: chosen in the window",
    u"Not on Wayland: an X11 program cannot see the program in front there",
    u"Not available: there is no X11 display",
    u"No program has a profile of its own: Add one",
};

// Row 10 takes two parts, the profile as %1 and what it is used for as %2, in the same roles as in
// English. The word for a profile here is also the one in the page tips, so the two tables should
// change together.
constexpr FollowTable kSimplifiedChinese = {
    u"跟随前台程序",
    u"程序",
    u"模式",
    u"添加",
    u"移除",
    u"其他所有程序：窗口中选择的模式",
    u"输入名称...",
    u"现在没有其他程序的窗口",
    u"程序名称",
    u"程序的可执行文件名或窗口类名：",
    u"模式 %1：用于 %2",
    u"模式 %1：窗口中选择的模式",
    u"Wayland 下不可用：X11 程序无法看到前台程序",
    u"不可用：没有 X11 显示",
    u"还没有程序有自己的模式：请添加",
};

constexpr FollowTable kTraditionalChinese = {
    u"跟隨前景程式",
    u"程式",
    u"模式",
    u"新增",
    u"移除",
    u"其他所有程式：視窗中選擇的模式",
    u"輸入名稱...",
    u"現在沒有其他程式的視窗",
    u"程式名稱",
    u"程式的執行檔名或視窗類別名：",
    u"模式 %1：用於 %2",
    u"模式 %1：視窗中選擇的模式",
    u"Wayland 下無法使用：X11 程式看不到前景程式",
    u"無法使用：沒有 X11 顯示",
    u"還沒有程式有自己的模式：請新增",
};

}  // namespace

// The language is looked up on each call, so a text that stays on screen has to be fetched again
// after the list changes.
std::u16string GetFollowString(FollowString text) {
  static constexpr ExtraStrings<kFollowStringCount> kTables{kEnglish, kSimplifiedChinese,
                                                            kTraditionalChinese};
  return kTables.Get(static_cast<std::size_t>(text));
}

}  // namespace korvane
