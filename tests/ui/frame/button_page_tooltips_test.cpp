// The whole function of every button, in the window's language: the Button page's entries tell it
// in their tooltips and to screen readers, and the assignment menu marks the button's function.
#include <QAccessible>
#include <QHelpEvent>
#include <QToolTip>
#include <algorithm>
#include <set>

#include "button_dialog/function_description.h"
#include "button_dialog/slot_writers.h"
#include "localization/localization.h"
#include "skin/window_button_names.h"
#include "ui/button_page_fixture.h"

namespace korvane::test {
namespace {

constexpr std::uint8_t kKeyF = 6;
constexpr std::uint8_t kRightButton = 136;

class ButtonPageToolTipTest : public ButtonPageTest {
 protected:
  TButtonSlot& EditedSlot(int slot) {
    return window->Table().Edited().ButtonSlots.at(static_cast<std::size_t>(slot));
  }
  // Slots 1 to 4: a keyboard fire key F x20, F pressed once, a mouse fire key on the right button
  // (which reads like Right Click in both Chinese languages) and the combo key F.
  void AssignLookAlikes() {
    ApplyFunctionRecord(EditedSlot(1), kRecordKeyboardFire);
    StoreFireKey(EditedSlot(1), kKeyF, 20);
    ApplyFunctionRecord(EditedSlot(2), kRecordKeyboardFire);
    StoreFireKey(EditedSlot(2), kKeyF, 0);
    ApplyFunctionRecord(EditedSlot(3), kRecordMouseFire);
    StoreFireKey(EditedSlot(3), kRightButton, 5);
    ApplyFunctionRecord(EditedSlot(4), kRecordComboKey);
    StoreComboKey(EditedSlot(4), {kKeyF, true, {}});
    window->Buttons().Refresh();
  }
  static std::string_view EntryName(int slot) {
    return button_names::kButtonEntries.at(static_cast<std::size_t>(slot));
  }
  // The tooltip the page shows with the pointer resting on the entry of `slot`.
  QString ToolTipOfEntry(int slot) {
    SkinImageWidget* image = window->Buttons().Image();
    const Rect& b = window->Buttons().Skin()->FindButton(EntryName(slot))->Bounds();
    const QPoint local((b.Left + b.Right) / 2, (b.Top + b.Bottom) / 2);
    QHelpEvent help(QEvent::ToolTip, local, image->mapToGlobal(local));
    QToolTip::hideText();
    QCoreApplication::sendEvent(image, &help);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
  }
  // The entry's child in the accessibility tree (the shown controls in skin file order).
  QAccessibleInterface* AccessibleEntry(int slot) {
    QAccessibleInterface* tree = QAccessible::queryAccessibleInterface(window->Buttons().Image());
    int index = 0;
    for (const auto& button : window->Buttons().Skin()->Buttons()) {
      if (!button->Visible) continue;
      if (button->Name == EntryName(slot)) return tree->child(index);
      ++index;
    }
    return nullptr;
  }
};

struct LanguageCase {
  const char* name;
  int languageMenuItem;
  LanguageList list;
  std::u16string rightClickFireKey;  // slot 3's tooltip
};

class EntryToolTipTest : public ButtonPageToolTipTest, public testing::WithParamInterface<LanguageCase> {};

TEST_P(EntryToolTipTest, EveryEntryTellsItsWholeFunctionInTheWindowsLanguage) {
  const LanguageCase& c = GetParam();
  StartConnected();
  window->OnLanguageMenuItem(*window->LanguageMenu().actions().at(c.languageMenuItem));
  AssignLookAlikes();
  const StringList strings(c.list);
  std::set<QString> seen;
  for (int slot = 0; slot < static_cast<int>(kButtonCount); ++slot) {
    const QString expected = QString::fromStdU16String(FunctionDescription(EditedSlot(slot), strings));
    EXPECT_EQ(ToolTipOfEntry(slot), expected) << slot;
    // A screen reader gets the same text, beside the caption as the entry's name.
    QAccessibleInterface* entry = AccessibleEntry(slot);
    ASSERT_NE(entry, nullptr) << slot;
    EXPECT_EQ(entry->text(QAccessible::Description), expected) << slot;
    EXPECT_EQ(entry->text(QAccessible::Name).toStdU16String(),
              window->Buttons().Skin()->FindButton(EntryName(slot))->Caption);
    if (slot <= 4) seen.insert(expected);
  }
  // Click, the two F keys, the fire key on the right button and the plain F all read differently.
  EXPECT_EQ(seen.size(), 5u);
  EXPECT_EQ(ToolTipOfEntry(3).toStdU16String(), c.rightClickFireKey);
  // Away from the entries (the mouse picture) nothing is shown.
  SkinImageWidget* image = window->Buttons().Image();
  const Rect& mouse = window->Buttons().Skin()->FindButton(button_names::kMouseImage)->Bounds();
  EXPECT_EQ(image->DescribedControlAt(QPoint(mouse.Left + 1, mouse.Top + 1)), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Languages, EntryToolTipTest,
    testing::Values(LanguageCase{"English", 0, LanguageList::English, u"Mouse fire key: RB, fired 5 times"},
                    LanguageCase{"SimplifiedChinese", 1, LanguageList::SimplifiedChinese,
                                 u"鼠标连发键：右键，连发 5 次"},
                    LanguageCase{"TraditionalChinese", 2, LanguageList::TraditionalChinese,
                                 u"滑鼠連發鍵：右鍵，連發 5 次"}),
    [](const testing::TestParamInfo<LanguageCase>& p) { return std::string(p.param.name); });

struct MarkCase {
  const char* name;
  int slot;
  std::function<void(TButtonSlot&)> assign;
  const char* marked;
  const char* markedMenu;  // the sub-menu holding it, or none
};

class MenuMarkTest : public ButtonPageToolTipTest, public testing::WithParamInterface<MarkCase> {};

TEST_P(MenuMarkTest, TheMenuMarksTheButtonsFunctionAndEveryEntryHasATooltip) {
  const MarkCase& c = GetParam();
  StartConnected();
  c.assign(EditedSlot(c.slot));
  window->Buttons().Refresh();
  ButtonAssignmentMenu& menu = window->Buttons().AssignmentMenu();
  std::vector<std::string> checked;
  QString markedTip;
  std::vector<std::string> withoutTip;
  bool toolTipsShown = true;
  WhenReady(
      window.get(), [&menu] { return menu.Menu().isVisible(); },
      [&] {
        std::vector<QMenu*> menus{&menu.Menu()};
        for (QMenu* sub : menu.Menu().findChildren<QMenu*>()) menus.push_back(sub);
        for (QMenu* m : menus) {
          toolTipsShown = toolTipsShown && m->toolTipsVisible();
          for (QAction* action : m->actions()) {
            if (!action->isVisible()) continue;  // the macro choice is never shown
            if (action->isChecked()) checked.push_back(action->objectName().toStdString());
            if (action->toolTip().isEmpty() || action->toolTip() == action->text())
              withoutTip.push_back(action->objectName().toStdString());
          }
        }
        if (menu.MarkedEntry() != nullptr) markedTip = menu.MarkedEntry()->toolTip();
        menu.Menu().close();
      },
      "the menu opening", nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  ClickPage(window->Buttons(), button_names::kButtonEntries.at(static_cast<std::size_t>(c.slot)));

  std::vector<std::string> expected{c.marked};
  if (c.markedMenu != nullptr) expected.insert(expected.begin(), c.markedMenu);
  std::sort(checked.begin(), checked.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(checked, expected);
  EXPECT_TRUE(withoutTip.empty()) << withoutTip.front();
  EXPECT_TRUE(toolTipsShown);
  // The marked entry's tooltip ends with the function as the button holds it.
  const std::u16string line = CurrentFunctionLine(EditedSlot(c.slot), StringList(LanguageList::English));
  EXPECT_TRUE(markedTip.endsWith(QString::fromStdU16String(line))) << markedTip.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Functions, MenuMarkTest,
    testing::Values(MarkCase{"FactoryRightClick", 1, [](TButtonSlot&) {}, "MouseBtnRight", nullptr},
                    MarkCase{"KeyboardFireKey", 2,
                             [](TButtonSlot& s) {
                               ApplyFunctionRecord(s, kRecordKeyboardFire);
                               StoreFireKey(s, kKeyF, 20);
                             },
                             "KeyboardRepeat", nullptr},
                    MarkCase{
                        "MultimediaKey", 2,
                        [](TButtonSlot& s) { ApplyFunctionRecord(s, FunctionRecordOfMenuEntry("VolInc")); },
                        "VolInc", "MultiMedia"},
                    // A macro is marked at the macro manager, the entry that puts one on a button.
                    MarkCase{"Macro", 2,
                             [](TButtonSlot& s) {
                               ApplyFunctionRecord(s, kRecordMacro);
                               s.SetName(u"reload");
                             },
                             "MacroManagement", nullptr}),
    [](const testing::TestParamInfo<MarkCase>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace korvane::test
