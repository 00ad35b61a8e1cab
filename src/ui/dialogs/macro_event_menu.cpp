/*
 * Builds the event list's menu as a tree of Qt actions and turns a chosen item back into a
 * command. The constructor stores the command, the mouse code and the caption's id on the actions
 * as dynamic properties, and the other methods work from those. An action without a command
 * property, such as one that opens a sub-menu, is not connected and yields no command. Prepare
 * adapts the finished menu to the number of rows, so it belongs before each showing.
 */
#include "ui/dialogs/macro_event_menu.h"

#include <array>

#include "localization/localization.h"
#include "macro/key_codes.h"
#include "ui/widgets/popup_menu.h"

namespace korvane {
namespace {

// The name also builds object names: "Right" names the item that opens the sub-menu, "RightMenu"
// the sub-menu, and "RightClick" one of its leaves.
struct MouseButtonItem {
  const char* name;
  std::uint8_t code;
  LanguageString caption;
};

// In the menu's order.
constexpr std::array<MouseButtonItem, 5> kMouseButtons = {{
    {"Left", kKeyCodeMouseLeft, LanguageString::LeftEvent},
    {"Right", kKeyCodeMouseRight, LanguageString::RightEvent},
    {"Middle", kKeyCodeMouseMiddle, LanguageString::MiddleEvent},
    {"Forward", kKeyCodeMouseForward, LanguageString::ForwardEvent},
    {"Backward", kKeyCodeMouseBackward, LanguageString::BackwardEvent},
}};

struct ActionItem {
  const char* suffix;
  MacroEventCommand::Kind kind;
  LanguageString caption;
};

constexpr std::array<ActionItem, 3> kMouseActions = {{
    {"Down", MacroEventCommand::Kind::MouseDown, LanguageString::DownEvent},
    {"Up", MacroEventCommand::Kind::MouseUp, LanguageString::UpEvent},
    {"Click", MacroEventCommand::Kind::MouseClick, LanguageString::ClickEvent},
}};

// A property that was not set reads as an invalid QVariant, which is how the code below tells that
// an action has no command or caption.
const char* const kCommandProperty = "korvaneCommand";
const char* const kMouseCodeProperty = "korvaneMouseCode";
const char* const kCaptionProperty = "korvaneCaption";

// The text stays empty here; Recaption fills it in from the stored id. The menu owns the new
// action.
QAction* AddItem(QMenu& menu, const char* name, LanguageString caption) {
  QAction* action = menu.addAction(QString());
  action->setObjectName(QString::fromLatin1(name));
  action->setProperty(kCaptionProperty, static_cast<int>(caption));
  return action;
}

// Works from the stored ids, so it can run again after a change of language without rebuilding the
// menu. An item that opens a sub-menu gets its own caption before the sub-menu's items are
// visited.
void Recaption(QMenu& menu) {
  for (QAction* action : menu.actions()) {
    const QVariant caption = action->property(kCaptionProperty);
    if (caption.isValid())
      action->setText(
          QString::fromStdU16String(GetLanguageString(static_cast<LanguageString>(caption.toInt()))));
    if (QMenu* sub = action->menu()) Recaption(*sub);
  }
}

}  // namespace

MacroEventMenu::MacroEventMenu(QWidget* parent) : menu_(parent) {
  menu_.setObjectName(QStringLiteral("MacroEventMenu"));
  recordBefore_ = AddItem(menu_, "StartRecordBefore", LanguageString::InsertRecordingBefore);
  recordBefore_->setProperty(kCommandProperty, static_cast<int>(MacroEventCommand::Kind::RecordBefore));
  recordAfter_ = AddItem(menu_, "StartRecordAfter", LanguageString::InsertRecordingAfter);
  recordAfter_->setProperty(kCommandProperty, static_cast<int>(MacroEventCommand::Kind::RecordAfter));
  insertDelay_ = AddItem(menu_, "InsertDelay", LanguageString::InsertDelay);
  insertDelay_->setVisible(false);

  auto* mouse = new QMenu(&menu_);
  mouse->setObjectName(QStringLiteral("InsertMouseEventMenu"));
  for (const MouseButtonItem& button : kMouseButtons) {
    auto* sub = new QMenu(mouse);
    sub->setObjectName(QString::fromLatin1(button.name) + QStringLiteral("Menu"));
    QAction* subItem = mouse->addMenu(sub);
    subItem->setObjectName(QString::fromLatin1(button.name));
    subItem->setProperty(kCaptionProperty, static_cast<int>(button.caption));
    for (const ActionItem& item : kMouseActions) {
      // The name is left empty because it is put together from button and action on the next line.
      QAction* leaf = AddItem(*sub, "", item.caption);
      leaf->setObjectName(QString::fromLatin1(button.name) + QString::fromLatin1(item.suffix));
      leaf->setProperty(kCommandProperty, static_cast<int>(item.kind));
      leaf->setProperty(kMouseCodeProperty, button.code);
    }
  }
  insertMouse_ = menu_.addMenu(mouse);
  insertMouse_->setObjectName(QStringLiteral("InsertMouseEvent"));
  insertMouse_->setProperty(kCaptionProperty, static_cast<int>(LanguageString::InsertMouseEvent));
  editDelay_ = AddItem(menu_, "EditDelay", LanguageString::EditDelay);
  editDelay_->setVisible(false);
  delete_ = AddItem(menu_, "Delete", LanguageString::DeleteEvent);
  delete_->setProperty(kCommandProperty, static_cast<int>(MacroEventCommand::Kind::Delete));
  // Has to follow the last item, as the items are created without text and only those already in
  // the menu are reached.
  SetCaptions();
  ApplySkinMenuColours(menu_);
}

void MacroEventMenu::SetCaptions() {
  Recaption(menu_);
}

// The search is recursive and so finds the leaves of the sub-menus, which are descendants of
// menu_. Each connection keeps its own copy of onItem and ends with its action. A second call
// would connect the items again, and onItem would run twice per choice.
void MacroEventMenu::ConnectItems(const std::function<void(const QAction&)>& onItem) {
  for (QAction* action : menu_.findChildren<QAction*>()) {
    if (!action->property(kCommandProperty).isValid()) continue;
    QObject::connect(action, &QAction::triggered, action, [action, onItem] { onItem(*action); });
  }
}

// With 38 rows the recording and mouse items are offered; with 39 they are hidden. Delete is not
// touched and stays visible.
void MacroEventMenu::Prepare(std::size_t rows) {
  const bool room = rows < kRowsForDeleteOnly;
  recordBefore_->setVisible(room);
  recordAfter_->setVisible(room);
  insertMouse_->setVisible(room);
  insertDelay_->setVisible(false);
  editDelay_->setVisible(false);
}

// An item without a mouse code, such as Delete, gets mouseCode 0, because an invalid QVariant
// converts to 0.
std::optional<MacroEventCommand> MacroEventMenu::CommandOf(const QAction& item) {
  const QVariant kind = item.property(kCommandProperty);
  if (!kind.isValid()) return std::nullopt;
  return MacroEventCommand{static_cast<MacroEventCommand::Kind>(kind.toInt()),
                           static_cast<std::uint8_t>(item.property(kMouseCodeProperty).toUInt())};
}

// Searches the sub-menus too, and returns null when no action has that name.
QAction* MacroEventMenu::Item(std::string_view name) const {
  return menu_.findChild<QAction*>(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
}

}  // namespace korvane
