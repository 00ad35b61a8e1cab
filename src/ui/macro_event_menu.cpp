/*
 * Builds the menu for macro events and translates a chosen item back into a command. Items carry
 * their data as dynamic properties: a text number that Recaption reads, and a command kind, with a
 * button code for mouse events, that CommandOf reads. ConnectItems wires the items that have a
 * command, and Prepare shows or hides entries by the number of rows in the list.
 */
#include "ui/macro_event_menu.h"

#include <array>

#include "localization/localization.h"
#include "macro/key_codes.h"

namespace korvane {
namespace {

// The name is the stem of several object names: "Left" gives the item "Left", its submenu
// "LeftMenu" and the leaves "LeftDown", "LeftUp" and "LeftClick". Renaming it breaks lookups
// through Item.
struct MouseButtonItem {
  const char* name;
  std::uint8_t code;
  int caption;  // language string
};

// In the menu's order.
constexpr std::array<MouseButtonItem, 5> kMouseButtons = {{
    {"Left", kKeyCodeMouseLeft, 129},
    {"Right", kKeyCodeMouseRight, 130},
    {"Middle", kKeyCodeMouseMiddle, 131},
    {"Forward", kKeyCodeMouseForward, 132},
    {"Backward", kKeyCodeMouseBackward, 133},
}};

struct ActionItem {
  const char* suffix;
  MacroEventCommand::Kind kind;
  int caption;
};

constexpr std::array<ActionItem, 3> kMouseActions = {{
    {"Down", MacroEventCommand::Kind::MouseDown, 134},
    {"Up", MacroEventCommand::Kind::MouseUp, 135},
    {"Click", MacroEventCommand::Kind::MouseClick, 136},
}};

constexpr int kRecordBeforeText = 123;
constexpr int kRecordAfterText = 124;
constexpr int kInsertDelayText = 125;
constexpr int kInsertMouseText = 126;
constexpr int kEditDelayText = 127;
constexpr int kDeleteText = 128;

// Property keys. Reading a property that was never set gives an invalid QVariant, which is how the
// functions below tell items with a command or caption from those without.
const char* const kCommandProperty = "korvaneCommand";
const char* const kMouseCodeProperty = "korvaneMouseCode";
const char* const kCaptionProperty = "korvaneCaption";

// The text stays blank until SetCaptions runs; the number stored here is what lets it be filled in
// and changed later.
QAction* AddItem(QMenu& menu, const char* name, int caption) {
  QAction* action = menu.addAction(QString());
  action->setObjectName(QString::fromLatin1(name));
  action->setProperty(kCaptionProperty, caption);
  return action;
}

void Recaption(QMenu& menu) {
  for (QAction* action : menu.actions()) {
    const QVariant caption = action->property(kCaptionProperty);
    if (caption.isValid()) action->setText(QString::fromStdU16String(GetLanguageString(caption.toInt())));
    // actions() lists a menu's direct entries only, so the recursion is what reaches the leaves:
    // menu_, then the mouse menu, then the button's submenu.
    if (QMenu* sub = action->menu()) Recaption(*sub);
  }
}

}  // namespace

MacroEventMenu::MacroEventMenu(QWidget* parent) : menu_(parent) {
  menu_.setObjectName(QStringLiteral("MacroEventMenu"));
  recordBefore_ = AddItem(menu_, "StartRecordBefore", kRecordBeforeText);
  recordBefore_->setProperty(kCommandProperty, static_cast<int>(MacroEventCommand::Kind::RecordBefore));
  recordAfter_ = AddItem(menu_, "StartRecordAfter", kRecordAfterText);
  recordAfter_->setProperty(kCommandProperty, static_cast<int>(MacroEventCommand::Kind::RecordAfter));
  insertDelay_ = AddItem(menu_, "InsertDelay", kInsertDelayText);
  insertDelay_->setVisible(false);

  // Parenting the submenus under menu_ gives them an owner and also lets findChildren and
  // findChild, which search recursively, reach the nested items.
  auto* mouse = new QMenu(&menu_);
  mouse->setObjectName(QStringLiteral("InsertMouseEventMenu"));
  for (const MouseButtonItem& button : kMouseButtons) {
    auto* sub = new QMenu(mouse);
    sub->setObjectName(QString::fromLatin1(button.name) + QStringLiteral("Menu"));
    QAction* subItem = mouse->addMenu(sub);
    subItem->setObjectName(QString::fromLatin1(button.name));
    subItem->setProperty(kCaptionProperty, button.caption);
    for (const ActionItem& item : kMouseActions) {
      QAction* leaf = AddItem(*sub, "", item.caption);
      leaf->setObjectName(QString::fromLatin1(button.name) + QString::fromLatin1(item.suffix));
      leaf->setProperty(kCommandProperty, static_cast<int>(item.kind));
      leaf->setProperty(kMouseCodeProperty, button.code);
    }
  }
  insertMouse_ = menu_.addMenu(mouse);
  insertMouse_->setObjectName(QStringLiteral("InsertMouseEvent"));
  insertMouse_->setProperty(kCaptionProperty, kInsertMouseText);
  editDelay_ = AddItem(menu_, "EditDelay", kEditDelayText);
  editDelay_->setVisible(false);
  delete_ = AddItem(menu_, "Delete", kDeleteText);
  delete_->setProperty(kCommandProperty, static_cast<int>(MacroEventCommand::Kind::Delete));
  // Must come last, since Recaption only sees items already in the menu.
  SetCaptions();
}

void MacroEventMenu::SetCaptions() {
  Recaption(menu_);
}

void MacroEventMenu::ConnectItems(const std::function<void(const QAction&)>& onItem) {
  for (QAction* action : menu_.findChildren<QAction*>()) {
    if (!action->property(kCommandProperty).isValid()) continue;
    // The lambda holds its own copy of onItem, so the caller's function object need not outlive
    // this call. A second call to ConnectItems adds a second connection, and onItem would then run
    // twice per click.
    QObject::connect(action, &QAction::triggered, action, [action, onItem] { onItem(*action); });
  }
}

void MacroEventMenu::Prepare(std::size_t rows) {
  // Once the list holds kRowsForDeleteOnly rows, the entries that would add events disappear and
  // Delete stays.
  const bool room = rows < kRowsForDeleteOnly;
  recordBefore_->setVisible(room);
  recordAfter_->setVisible(room);
  insertMouse_->setVisible(room);
  insertDelay_->setVisible(false);
  editDelay_->setVisible(false);
}

std::optional<MacroEventCommand> MacroEventMenu::CommandOf(const QAction& item) {
  const QVariant kind = item.property(kCommandProperty);
  if (!kind.isValid()) return std::nullopt;
  // Recording and Delete items have no button code; the invalid QVariant converts to 0.
  return MacroEventCommand{static_cast<MacroEventCommand::Kind>(kind.toInt()),
                           static_cast<std::uint8_t>(item.property(kMouseCodeProperty).toUInt())};
}

QAction* MacroEventMenu::Item(std::string_view name) const {
  // The length is passed because a string_view need not end in a null character. An unknown name
  // gives a null pointer.
  return menu_.findChild<QAction*>(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
}

}  // namespace korvane
