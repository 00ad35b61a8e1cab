/*
 * Builds the assignment menu once from a constant table, then finds every action again by its
 * object name. Captions, tooltips, visibility and check marks are each set by walking the tables,
 * so the action's name ties a table row to its menu entry. For each opening, PrepareForSlot has to
 * run before MarkCurrentFunction, because the marking skips hidden entries. RecordOf and DialogOf
 * translate a chosen action back into the record number and the name that the constructor stored
 * in it.
 */
#include "ui/pages/button_assignment_menu.h"

#include "button_dialog/function_description.h"
#include "localization/localization.h"
#include "profile/function_records.h"

namespace korvane {
namespace {

// One entry of the menu: its name, the language string of its caption, and the sub-menu it
// belongs to (empty: the menu itself). Sub-menus are entries too; their children follow them.
struct EntryInfo {
  std::string_view name;
  LanguageString caption;
  std::string_view parent;
  bool submenu = false;
  // Read only when submenu is true; leaves carry the default without any meaning.
  FunctionCategory holds = FunctionCategory::MouseButton;  // a sub-menu's functions
};

// The order is the menu's order, and a sub-menu must stand before its children: the constructor
// looks the parent up while it builds. Names must be unique, since a lookup by name returns a
// single action.
constexpr EntryInfo kEntries[] = {
    {"MacroManagement", LanguageString::MacroManager, ""},
    {"MouseBtnLeft", LanguageString::Click, ""},
    {"MouseBtnRight", LanguageString::RightClick, ""},
    {"MouseBtnMid", LanguageString::MiddleClick, ""},
    {"MouseBtn5F", LanguageString::Forward, ""},
    {"MouseBtn4B", LanguageString::Backward, ""},
    {"MouseBtnLDBClick", LanguageString::DoubleClick, ""},
    {"HotKey", LanguageString::ComboKey, ""},
    {"KeyboardRepeat", LanguageString::KeyboardKeys, ""},
    {"MouseBtnRepeat", LanguageString::MouseClick, ""},
    {"Editor", LanguageString::Edit, "", true, FunctionCategory::EditorCommand},
    {"Copy", LanguageString::Copy, "Editor"},
    {"Cut", LanguageString::Cut, "Editor"},
    {"New", LanguageString::New, "Editor"},
    {"Open", LanguageString::Open, "Editor"},
    {"Paste", LanguageString::Paste, "Editor"},
    {"Print", LanguageString::Print, "Editor"},
    {"Repeat", LanguageString::Redo, "Editor"},
    {"Save", LanguageString::Save, "Editor"},
    {"SelectAll", LanguageString::SelectAll, "Editor"},
    {"Cancel", LanguageString::Undo, "Editor"},
    {"KeyCtrl", LanguageString::Ctrl, "Editor"},
    {"KeyAlt", LanguageString::Alt, "Editor"},
    {"KeyShift", LanguageString::Shift, "Editor"},
    {"WindowGUI", LanguageString::WindowsKey, "Editor"},
    {"MultiMedia", LanguageString::Multimedia, "", true, FunctionCategory::Multimedia},
    {"MediaCenter", LanguageString::MediaPlayer, "MultiMedia"},
    {"PreviousTrack", LanguageString::PreviousTrack, "MultiMedia"},
    {"NextTrack", LanguageString::NextTrack, "MultiMedia"},
    {"PlayPause", LanguageString::PlayPause, "MultiMedia"},
    {"Stop", LanguageString::Stop, "MultiMedia"},
    {"Mute", LanguageString::Mute, "MultiMedia"},
    {"VolInc", LanguageString::VolumeUp, "MultiMedia"},
    {"VolDec", LanguageString::VolumeDown, "MultiMedia"},
    {"Window", LanguageString::Windows, "", true, FunctionCategory::WindowsCommand},
    {"MyComputer", LanguageString::MyComputer, "Window"},
    {"WindowMail", LanguageString::Mail, "Window"},
    {"ACHome", LanguageString::BrowserHome, "Window"},
    {"WindowWebSearch", LanguageString::WwwSearch, "Window"},
    {"CloseWindow", LanguageString::CloseWindow, "Window"},
    {"Search", LanguageString::Search, "Window"},
    {"Max", LanguageString::Maximize, "Window"},
    {"Min", LanguageString::Minimize, "Window"},
    {"WindowFiles", LanguageString::File, "Window"},
    {"Desktop", LanguageString::ShowDesktop, "Window"},
    {"Execute", LanguageString::Run, "Window"},
    {"Macro", LanguageString::Macro, "", true, FunctionCategory::Macro},
    {"MacroSelect", LanguageString::Select, "Macro"},
    {"DpiCycle", LanguageString::CpiCycle, ""},
    {"DpiInc", LanguageString::CpiUp, ""},
    {"DpiDec", LanguageString::CpiDown, ""},
    {"FireKey", LanguageString::FireKey, ""},
    {"KeyDisable", LanguageString::Disable, ""},
};

// The entries shown only for one slot.
struct SlotOnlyEntry {
  std::string_view name;
  int slot;
};
// Slots count from 0, so 12 is the last of the 13 buttons. The constructor leaves these entries
// visible; their visibility is right only after PrepareForSlot.
constexpr SlotOnlyEntry kSlotOnlyEntries[] = {{"DpiInc", 4}, {"DpiDec", 3}, {"FireKey", 9}, {"DpiCycle", 12}};

// The macro sub-menu is part of the menu but never shown: a macro reaches a button through the
// macro manager.
constexpr std::string_view kHiddenEntry = "Macro";

struct DialogEntry {
  std::string_view name;
  ButtonDialogKind kind;
};
// An entry missing from this list opens no dialog: choosing it puts its record straight on the
// button.
constexpr DialogEntry kDialogEntries[] = {
    {"HotKey", ButtonDialogKind::ComboKey},
    {"MouseBtnRepeat", ButtonDialogKind::MouseFireKey},
    {"KeyboardRepeat", ButtonDialogKind::KeyboardFireKey},
    {"MacroManagement", ButtonDialogKind::MacroManager},
    {"MacroSelect", ButtonDialogKind::MacroSelect},
};

// The length is passed along because a string_view need not end in a null character.
QString NameOf(std::string_view name) {
  return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

std::optional<ButtonDialogKind> DialogOfEntry(std::string_view name) {
  for (const DialogEntry& entry : kDialogEntries) {
    if (name == entry.name) return entry.kind;
  }
  return std::nullopt;
}

}  // namespace

ButtonAssignmentMenu::ButtonAssignmentMenu() {
  menu_.setObjectName(QStringLiteral("ButtonAssignmentMenu"));
  for (const EntryInfo& entry : kEntries) {
    QMenu* parent = &menu_;
    // The parent's action already exists here only because its row comes earlier in kEntries; for
    // a later row the lookup would give null.
    if (!entry.parent.empty()) parent = Entry(entry.parent)->menu();
    QAction* action = nullptr;
    if (entry.submenu) {
      // Being a Qt child of its parent menu, the sub-menu is deleted with it, and the recursive
      // child search from menu_ reaches its actions.
      auto* sub = new QMenu(parent);
      action = sub->menuAction();
      parent->addAction(action);
    } else {
      // The text stays empty until ApplyCaptions fills it in.
      action = parent->addAction(QString());
      // Only leaves get data. RecordOf relies on this to tell a function from a sub-menu.
      action->setData(static_cast<qulonglong>(FunctionRecordOfMenuEntry(entry.name)));
    }
    action->setObjectName(NameOf(entry.name));
  }
  // This hides the sub-menu's own action only; its child MacroSelect still reports itself visible,
  // which is why MarkCurrentFunction also asks the parent.
  Entry(kHiddenEntry)->setVisible(false);
  menu_.setToolTipsVisible(true);
  // Qt keeps this setting per menu, so the sub-menus do not take it over from menu_.
  for (QMenu* sub : menu_.findChildren<QMenu*>()) sub->setToolTipsVisible(true);
}

// Searches all levels below menu_, so a child of a sub-menu is found without naming its parent.
// The result is null for an unknown name; the loops here pass table names and use it unchecked.
QAction* ButtonAssignmentMenu::Entry(std::string_view name) const {
  return menu_.findChild<QAction*>(NameOf(name));
}

// Also rebuilds the tooltips without the line on the button's current function, even if an entry
// is still marked; the next MarkCurrentFunction adds that line again.
void ButtonAssignmentMenu::ApplyCaptions() {
  for (const EntryInfo& entry : kEntries) {
    QString text = QString::fromStdU16String(GetLanguageString(entry.caption));
    // A caption is shown as it stands: '&' is no mnemonic here.
    text.replace(QLatin1Char('&'), QStringLiteral("&&"));
    Entry(entry.name)->setText(text);
  }
  SetToolTips(nullptr);
}

// With null, each tooltip gets its general description only. With a slot, the marked entry and its
// sub-menu get an extra line about the function as that slot holds it.
void ButtonAssignmentMenu::SetToolTips(const TButtonSlot* current) {
  const StringList& strings = CurrentStringList();
  for (const EntryInfo& entry : kEntries) {
    QAction* action = Entry(entry.name);
    std::u16string text;
    if (entry.submenu)
      text = SubmenuDescription(entry.holds, strings);
    else if (const auto kind = DialogOfEntry(entry.name))
      text = DialogEntryDescription(*kind, strings);
    else
      text = MenuEntryDescription(FunctionRecordOfMenuEntry(entry.name), strings);
    // The sub-menu gets the line too, so the current function can be read before the sub-menu is
    // opened. A null markedMenu_ matches no entry.
    if (current != nullptr && (action == marked_ || action == markedMenu_))
      text += u"\n" + CurrentFunctionLine(*current, strings);
    action->setToolTip(QString::fromStdU16String(text));
  }
}

// Works in two passes: the first finds the entry, the second sets or clears the check on every
// entry, which also removes the mark of the previous call.
void ButtonAssignmentMenu::MarkCurrentFunction(const TButtonSlot& function) {
  // The first shown leaf whose function is the button's: the macro manager before the (hidden)
  // macro choice, as both put a macro on the button.
  marked_ = nullptr;
  markedMenu_ = nullptr;
  for (const EntryInfo& entry : kEntries) {
    QAction* action = Entry(entry.name);
    if (marked_ != nullptr || entry.submenu || !action->isVisible()) continue;
    // Visibility is stored per action, so a child of a hidden sub-menu has to be ruled out through
    // its parent.
    if (!entry.parent.empty() && !Entry(entry.parent)->isVisible()) continue;
    const std::size_t record = FunctionRecordOfMenuEntry(entry.name);
    // The range check must come first, as the record number is used as an index right after it.
    if (record < kFunctionRecordCount && FunctionRecordTable()[record].captionId == function.FunctionId) {
      marked_ = action;
      markedMenu_ = entry.parent.empty() ? nullptr : Entry(entry.parent);
    }
  }
  for (const EntryInfo& entry : kEntries) {
    QAction* action = Entry(entry.name);
    const bool mark = action == marked_ || action == markedMenu_;
    // Entries without the mark are made uncheckable too, so that a click on them cannot toggle a
    // check.
    action->setCheckable(mark);
    action->setChecked(mark);
  }
  // Must follow the search, because SetToolTips reads marked_ and markedMenu_.
  SetToolTips(&function);
}

void ButtonAssignmentMenu::PrepareForSlot(int slot) {
  // For slot 9 this shows FireKey and hides the other three; for slot 0 it hides all four.
  for (const SlotOnlyEntry& entry : kSlotOnlyEntries) Entry(entry.name)->setVisible(entry.slot == slot);
  slot_ = slot;
}

// Gives none for a sub-menu's action, for an action without data and for a number outside the
// record table, so a caller may index the table with the result.
std::optional<std::size_t> ButtonAssignmentMenu::RecordOf(const QAction& item) {
  if (item.menu() != nullptr || !item.data().isValid()) return std::nullopt;
  const auto record = static_cast<std::size_t>(item.data().toULongLong());
  if (record >= kFunctionRecordCount) return std::nullopt;
  return record;
}

std::optional<ButtonDialogKind> ButtonAssignmentMenu::DialogOf(const QAction& item) {
  // The bytes need a named variable, since the string_view points into them. Going by object name
  // keeps the answer independent of the caption's language.
  const QByteArray name = item.objectName().toLatin1();
  return DialogOfEntry(std::string_view(name.constData(), static_cast<std::size_t>(name.size())));
}

}  // namespace korvane
