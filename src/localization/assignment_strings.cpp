/*
 * Holds the wording for assigning functions to mouse buttons in three parallel tables and hands
 * out one row as an owned string. The enum value is the row number in each table, so the three
 * tables and the enum in the header must keep the same order. ExtraStrings picks the table from
 * the list held by the given StringList, then copies the row. The tables themselves are constants
 * that view string literals, so nothing has to be set up before a lookup except the choice of a
 * list.
 */
#include "localization/assignment_strings.h"

#include <array>
#include <string_view>

#include "localization/extra_strings.h"

namespace korvane {
namespace {

using AssignmentTable = std::array<std::u16string_view, kAssignmentStringCount>;

// Position alone ties a text to its enum value: FiredTimes is 6, so it reads the seventh entry.
// The array size is fixed by kAssignmentStringCount, so an extra row fails to compile, but a
// dropped row would compile, shift the later texts up and leave the last one empty.
constexpr AssignmentTable kEnglish = {
    u"Clear the key",
    u"Mouse button",
    u"Keyboard fire key",
    u"Mouse fire key",
    u"Mouse function",
    u"%1: %2",
    u"%1, fired %2 times",
    u"%1, pressed once (no repeat)",
    u"no key",
    u"a key pressed together with Ctrl, Shift, Alt or Win",
    u"a key pressed once or fired up to 20 times",
    u"a mouse button clicked once or fired up to 20 times",
    u"record, edit and choose this button's macro",
    u"one of the recorded macros",
    u"editor commands sent as keys",
    u"media player and volume keys",
    u"desktop and window commands",
    u"This button now: %1",
    u"Press the key to assign: every key counts, Tab and Esc too. Ctrl+Tab moves on, Shift+Tab goes back.",
};

// Rows 5, 6, 7 and 17 carry the same %1 and %2 as the English rows. A translation may move the
// markers within its sentence but has to keep them, as the filled-in parts have no other place to
// go.
constexpr AssignmentTable kSimplifiedChinese = {
    u"清除按键",
    u"鼠标按键",
    u"键盘连发键",
    u"鼠标连发键",
    u"鼠标功能",
    u"%1：%2",
    u"%1，连发 %2 次",
    u"%1，单次按下（不连发）",
    u"无按键",
    u"与 Ctrl、Shift、Alt 或 Win 同时按下的按键",
    u"单次按下或连发最多 20 次的按键",
    u"单击一次或连发最多 20 次的鼠标按键",
    u"录制、编辑并选择此按键的宏",
    u"已录制的宏之一",
    u"以按键发送的编辑命令",
    u"媒体播放与音量按键",
    u"桌面与窗口命令",
    u"此按键当前：%1",
    u"按下要指定的按键：每个键都算，Tab 和 Esc 也是。Ctrl+Tab 移到下一项，Shift+Tab 返回。",
};

constexpr AssignmentTable kTraditionalChinese = {
    u"清除按鍵",
    u"滑鼠按鍵",
    u"鍵盤連發鍵",
    u"滑鼠連發鍵",
    u"滑鼠功能",
    u"%1：%2",
    u"%1，連發 %2 次",
    u"%1，單次按下（不連發）",
    u"無按鍵",
    u"與 Ctrl、Shift、Alt 或 Win 同時按下的按鍵",
    u"單次按下或連發最多 20 次的按鍵",
    u"單擊一次或連發最多 20 次的滑鼠按鍵",
    u"錄製、編輯並選擇此按鍵的巨集",
    u"已錄製的巨集之一",
    u"以按鍵傳送的編輯命令",
    u"媒體播放與音量按鍵",
    u"桌面與視窗命令",
    u"此按鍵目前：%1",
    u"按下要指定的按鍵：每個鍵都算，Tab 和 Esc 也是。Ctrl+Tab 移到下一項，Shift+Tab 返回。",
};

// The order of the braces is the member order of ExtraStrings: English, Simplified, Traditional.
// All three have the same type, so swapping two would compile and show the wrong language.
constexpr ExtraStrings<kAssignmentStringCount> kTables{kEnglish, kSimplifiedChinese, kTraditionalChinese};

}  // namespace

// Takes the language from the caller's list instead of the current one, so a text can be fetched
// in another language without changing the process-wide choice.
std::u16string GetAssignmentString(AssignmentString text, const StringList& strings) {
  return kTables.Get(static_cast<std::size_t>(text), strings);
}

// Reads the current list anew at each call, so the result follows the latest SelectLanguageList,
// while strings returned earlier keep their language.
std::u16string GetAssignmentString(AssignmentString text) {
  return GetAssignmentString(text, CurrentStringList());
}

}  // namespace korvane
