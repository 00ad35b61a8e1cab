// The accessibility tree of the main window's pages: every control of a skin is a child of its
// image control, with a role, a name, its state and value, and actions a screen reader can use.
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAccessibleValueInterface>

#include "skin/window_button_names.h"
#include "ui/page_test_support.h"

namespace korvane::test {
namespace {

QAccessible::Role RoleOf(const TSkinButton& button) {
  switch (button.Kind) {
    case TSkinButtonKind::skCheck:
      return button.Group < 0 ? QAccessible::CheckBox : QAccessible::RadioButton;
    case TSkinButtonKind::skSpin:
      return QAccessible::SpinBox;
    case TSkinButtonKind::skSlider:
      return QAccessible::Slider;
    case TSkinButtonKind::skLevel:
      return QAccessible::ProgressBar;
    default:
      return QAccessible::Button;
  }
}

class AccessibilityTest : public PageTest {
 protected:
  QAccessibleInterface* Tree(const MainWindowPage& page) {
    return QAccessible::queryAccessibleInterface(page.Image());
  }
  // The child of the named control: the shown controls in skin file order.
  QAccessibleInterface* Control(const MainWindowPage& page, std::string_view name) {
    QAccessibleInterface* tree = Tree(page);
    int index = 0;
    for (const auto& button : page.Skin()->Buttons()) {
      if (!button->Visible) continue;
      if (button->Name == name) return tree != nullptr ? tree->child(index) : nullptr;
      ++index;
    }
    return nullptr;
  }
};

TEST_F(AccessibilityTest, EveryControlOfThePagesHasRoleNameAndState) {
  StartConnected();
  for (const MainWindowPage* page : {static_cast<const MainWindowPage*>(&window->Dpi()),
                                     static_cast<const MainWindowPage*>(&window->Buttons())}) {
    QAccessibleInterface* tree = Tree(*page);
    ASSERT_NE(tree, nullptr);
    std::vector<const TSkinButton*> shown;
    for (const auto& button : page->Skin()->Buttons()) {
      if (button->Visible) shown.push_back(button.get());
    }
    ASSERT_EQ(tree->childCount(), static_cast<int>(shown.size()));
    for (int n = 0; n < tree->childCount(); ++n) {
      const TSkinButton& button = *shown[static_cast<std::size_t>(n)];
      QAccessibleInterface* child = tree->child(n);
      ASSERT_NE(child, nullptr);
      SCOPED_TRACE(button.Name);
      EXPECT_EQ(child->parent(), tree);
      EXPECT_EQ(tree->indexOfChild(child), n);
      EXPECT_EQ(child->role(), RoleOf(button));
      EXPECT_FALSE(child->text(QAccessible::Name).isEmpty());
      if (!button.Caption.empty() && button.Kind != TSkinButtonKind::skSpin && !button.IsSlider()) {
        EXPECT_EQ(child->text(QAccessible::Name).toStdU16String(), button.Caption);
      }
      EXPECT_EQ(child->state().disabled, !button.Enabled);
      EXPECT_EQ(child->state().checked, button.Kind == TSkinButtonKind::skCheck && button.Checked);
      if (button.Kind == TSkinButtonKind::skSpin || button.IsSlider()) {
        QAccessibleValueInterface* value = child->valueInterface();
        ASSERT_NE(value, nullptr);
        EXPECT_EQ(value->currentValue().toInt(), button.IsSlider() ? button.SliderValue : button.SpinValue);
      }
    }
  }
}

TEST_F(AccessibilityTest, TheDpiPageReadsAsItStands) {
  StartConnected();
  ClickFrame("DPI Page");
  // Factory: level 3 in use (its check box disabled), brightness 2 on the slider.
  QAccessibleInterface* inUse = Control(window->Dpi(), "DPICheck3");
  ASSERT_NE(inUse, nullptr);
  EXPECT_EQ(inUse->role(), QAccessible::CheckBox);
  EXPECT_TRUE(inUse->state().checked);
  EXPECT_TRUE(inUse->state().disabled);
  QAccessibleInterface* mode = Control(window->Dpi(), "Mode3");
  ASSERT_NE(mode, nullptr);
  EXPECT_EQ(mode->role(), QAccessible::RadioButton);
  EXPECT_EQ(mode->text(QAccessible::Name), QStringLiteral("2000"));
  EXPECT_TRUE(mode->state().checked);
  QAccessibleInterface* light = Control(window->Dpi(), "Light");
  ASSERT_NE(light, nullptr);
  EXPECT_EQ(light->role(), QAccessible::Slider);
  QAccessibleValueInterface* value = light->valueInterface();
  ASSERT_NE(value, nullptr);
  EXPECT_EQ(value->currentValue().toInt(), 2);
}

TEST_F(AccessibilityTest, AScreenReaderPressesAndSetsValues) {
  MainWindow& f = StartConnected();
  ClickFrame("DPI Page");
  QAccessibleInterface* level = Control(window->Dpi(), "DPICheck5");
  ASSERT_NE(level, nullptr);
  QAccessibleActionInterface* actions = level->actionInterface();
  ASSERT_NE(actions, nullptr);
  actions->doAction(QAccessibleActionInterface::toggleAction());
  EXPECT_EQ(f.Table().Edited().DpiLevels[4].LevelEnabled, 0);
  EXPECT_FALSE(level->state().checked);

  QAccessibleInterface* light = Control(window->Dpi(), "Light");
  ASSERT_NE(light, nullptr);
  QAccessibleValueInterface* value = light->valueInterface();
  ASSERT_NE(value, nullptr);
  value->setCurrentValue(value->maximumValue());
  EXPECT_EQ(window->Dpi().Skin()->FindButton("Light")->SliderValue, value->maximumValue().toInt());
}

}  // namespace
}  // namespace korvane::test
