/*
 * Builds the menu from which a mouse button's function is picked, out of one table of entries. The
 * constructor turns the table into nested menus and stores a function record number in each entry
 * that opens no sub-menu. From then on an entry is found by its object name, so captions can be
 * set again and entries shown or hidden per slot without rebuilding. For a chosen item, two
 * independent lookups give its record and the dialog it opens, if it has one.
 */
#include "ui/assignment_menu.h"

#include "localization/localization.h"
#include "profile/function_records.h"

namespace korvane {
namespace {

// One entry of the menu: its name, the language string of its caption, and the sub-menu it
// belongs to (empty: the menu itself). Sub-menus are entries too; their children follow them.
struct EntryInfo {
  // Becomes the action's object name, the key for every later lookup, so it must be unique in the
  // table.
  std::string_view name;
  int caption;
  std::string_view parent;
  bool submenu = false;
};

// Table order is display order, and a sub-menu must stand before its children, because the
// constructor looks the parent up while adding them.
constexpr EntryInfo kEntries[] = {
    {"MacroManagement", 54, ""},
    {"MouseBtnLeft", 13, ""},
    {"MouseBtnRight", 14, ""},
    {"MouseBtnMid", 15, ""},
    {"MouseBtn5F", 21, ""},
    {"MouseBtn4B", 20, ""},
    {"MouseBtnLDBClick", 16, ""},
    {"HotKey", 19, ""},
    {"KeyboardRepeat", 17, ""},
    {"MouseBtnRepeat", 18, ""},
    {"Editor", 11, "", true},
    {"Copy", 36, "Editor"},
    {"Cut", 37, "Editor"},
    {"New", 38, "Editor"},
    {"Open", 39, "Editor"},
    {"Paste", 40, "Editor"},
    {"Print", 41, "Editor"},
    {"Repeat", 42, "Editor"},
    {"Save", 43, "Editor"},
    {"SelectAll", 44, "Editor"},
    {"Cancel", 45, "Editor"},
    {"KeyCtrl", 62, "Editor"},
    {"KeyAlt", 63, "Editor"},
    {"KeyShift", 64, "Editor"},
    {"WindowGUI", 57, "Editor"},
    {"MultiMedia", 8, "", true},
    {"MediaCenter", 22, "MultiMedia"},
    {"PreviousTrack", 23, "MultiMedia"},
    {"NextTrack", 24, "MultiMedia"},
    {"PlayPause", 25, "MultiMedia"},
    {"Stop", 26, "MultiMedia"},
    {"Mute", 27, "MultiMedia"},
    {"VolInc", 28, "MultiMedia"},
    {"VolDec", 29, "MultiMedia"},
    {"Window", 12, "", true},
    {"MyComputer", 46, "Window"},
    {"WindowMail", 58, "Window"},
    {"ACHome", 47, "Window"},
    {"WindowWebSearch", 59, "Window"},
    {"CloseWindow", 48, "Window"},
    {"Search", 49, "Window"},
    {"Max", 50, "Window"},
    {"Min", 51, "Window"},
    {"WindowFiles", 60, "Window"},
    {"Desktop", 52, "Window"},
    {"Execute", 53, "Window"},
    {"Macro", 7, "", true},
    {"MacroSelect", 55, "Macro"},
    {"DpiCycle", 30, ""},
    {"DpiInc", 31, ""},
    {"DpiDec", 32, ""},
    {"FireKey", 4, ""},
    {"KeyDisable", 56, ""},
};

// The entries shown only for one slot.
struct SlotOnlyEntry {
  std::string_view name;
  int slot;
};
// For slot 4 DpiInc is shown and the other three are hidden; for a slot not listed here, such as
// 0, all four are hidden.
constexpr SlotOnlyEntry kSlotOnlyEntries[] = {{"DpiInc", 4}, {"DpiDec", 3}, {"FireKey", 9}, {"DpiCycle", 12}};

// The macro sub-menu is part of the menu but never shown: a macro reaches a button through the
// macro manager.
constexpr std::string_view kHiddenEntry = "Macro";

struct DialogEntry {
  std::string_view name;
  ButtonDialogKind kind;
};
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

}  // namespace

ButtonAssignmentMenu::ButtonAssignmentMenu() {
  menu_.setObjectName(QStringLiteral("ButtonAssignmentMenu"));
  for (const EntryInfo& entry : kEntries) {
    QMenu* parent = &menu_;
    // The lookup reaches the sub-menu through its action, which got its object name in an earlier
    // pass of this loop.
    if (!entry.parent.empty()) parent = Entry(entry.parent)->menu();
    QAction* action = nullptr;
    if (entry.submenu) {
      auto* sub = new QMenu(parent);
      action = sub->menuAction();
      parent->addAction(action);
    } else {
      action = parent->addAction(QString());
      action->setData(static_cast<qulonglong>(FunctionRecordOfMenuEntry(entry.name)));
    }
    action->setObjectName(NameOf(entry.name));
  }
  // Only the action is hidden: the entry and its child stay in the tree, so ApplyCaptions still
  // finds them.
  Entry(kHiddenEntry)->setVisible(false);
}

QAction* ButtonAssignmentMenu::Entry(std::string_view name) const {
  return menu_.findChild<QAction*>(NameOf(name));
}

void ButtonAssignmentMenu::ApplyCaptions() {
  for (const EntryInfo& entry : kEntries) {
    // Starts from the language string each time, so repeated calls don't double the '&' again.
    QString text = QString::fromStdU16String(GetLanguageString(entry.caption));
    // A caption is shown as it stands: '&' is no mnemonic here.
    text.replace(QLatin1Char('&'), QStringLiteral("&&"));
    Entry(entry.name)->setText(text);
  }
}

void ButtonAssignmentMenu::PrepareForSlot(int slot) {
  for (const SlotOnlyEntry& entry : kSlotOnlyEntries) Entry(entry.name)->setVisible(entry.slot == slot);
  slot_ = slot;
}

std::optional<std::size_t> ButtonAssignmentMenu::RecordOf(const QAction& item) {
  // An action without data would convert to 0 and pass for record 0.
  if (item.menu() != nullptr || !item.data().isValid()) return std::nullopt;
  const auto record = static_cast<std::size_t>(item.data().toULongLong());
  if (record >= kFunctionRecordCount) return std::nullopt;
  return record;
}

std::optional<ButtonDialogKind> ButtonAssignmentMenu::DialogOf(const QAction& item) {
  // Compares object names, not captions, so the result doesn't depend on the language.
  const QString name = item.objectName();
  for (const DialogEntry& entry : kDialogEntries) {
    if (name == NameOf(entry.name)) return entry.kind;
  }
  return std::nullopt;
}

}  // namespace korvane
