/*
 * Checks how a popup menu gets its item sizes, its click handler and its place beside a skin
 * button. One style object, built on the fixture's shared size record, measures the items.
 * Attaching hands that style to a menu and its submenus, and opening a menu at a button writes the
 * width into the record. A test that opens a menu must queue its checks first, because the call
 * returns after the menu has closed.
 */
#include "ui/widgets/popup_menu.h"

#include <gtest/gtest.h>

#include <QStyleOptionMenuItem>
#include <QTest>
#include <QTimer>

#include "qt/skin_image_widget.h"
#include "support/qt_application.h"

namespace korvane {
namespace {

class PopupMenuTest : public testing::Test {
 protected:
  QSize ItemSize(QStyleOptionMenuItem::MenuItemType type) {
    QStyleOptionMenuItem option;
    option.menuItemType = type;
    return style.sizeFromContents(QStyle::CT_MenuItem, &option, QSize(40, 12), nullptr);
  }

  test::TestApplication application;
  MenuItemSize size;
  // Must be declared after size, which it is built from. It sees later changes to size, so a test
  // can set the width once the style exists.
  MenuItemSizeStyle style{size};
};

TEST_F(PopupMenuTest, ItemsAre19PixelsHighSeparatorsKeepTheirHeight) {
  size.width = 101;
  EXPECT_EQ(ItemSize(QStyleOptionMenuItem::Normal).height(), 19);
  EXPECT_EQ(ItemSize(QStyleOptionMenuItem::SubMenu).height(), 19);
  QProxyStyle plain;
  QStyleOptionMenuItem separator;
  separator.menuItemType = QStyleOptionMenuItem::Separator;
  EXPECT_EQ(ItemSize(QStyleOptionMenuItem::Separator).height(),
            plain.sizeFromContents(QStyle::CT_MenuItem, &separator, QSize(40, 12), nullptr).height());
  // The reported width plus the platform's check-mark column, for every item alike.
  EXPECT_EQ(ItemSize(QStyleOptionMenuItem::Normal).width(), 101 + 18);
  EXPECT_EQ(ItemSize(QStyleOptionMenuItem::Separator).width(), 101 + 18);
}

TEST_F(PopupMenuTest, AttachLeavesAMenuWithoutItemsAlone) {
  QMenu menu;
  EXPECT_FALSE(AttachMenuHandlers(menu, style, [](QAction&) {}));
  EXPECT_NE(menu.style(), &style);
}

TEST_F(PopupMenuTest, LeavesGetTheClickHandlerSubmenusTheStyle) {
  QMenu menu;
  QAction* top = menu.addAction("top");
  menu.addSeparator();
  QMenu* sub = menu.addMenu("sub");
  QAction* leaf = sub->addAction("leaf");
  std::vector<QString> clicked;
  ASSERT_TRUE(AttachMenuHandlers(menu, style, [&](QAction& a) { clicked.push_back(a.text()); }));
  EXPECT_EQ(menu.style(), &style);
  EXPECT_EQ(sub->style(), &style);
  top->trigger();
  leaf->trigger();
  // Triggering the submenu's own entry must add nothing to clicked.
  sub->menuAction()->trigger();
  EXPECT_EQ(clicked, (std::vector<QString>{"top", "leaf"}));
}

TEST_F(PopupMenuTest, OpensBelowOrRightOfTheButtonWithItsWidth) {
  QWidget window;
  SkinImageWidget image(&window);
  image.move(10, 20);
  window.show();
  QMenu menu;
  menu.addAction("one");
  AttachMenuHandlers(menu, style, [](QAction&) {});
  TSkinButton button;
  button.MainZone.Bounds = {30, 40, 150, 60};  // 120 pixels wide
  for (const bool right : {false, true}) {
    QPoint shownAt;
    // Queued before PopupAtButton, which blocks in the menu's event loop; closing the menu here
    // lets it return.
    QTimer::singleShot(0, &menu, [&] {
      ASSERT_TRUE(QTest::qWaitFor([&] { return menu.isVisible(); }, 5000));
      shownAt = menu.pos();
      menu.close();
    });
    PopupAtButton(menu, size, &image, button, right);
    // With the 18 pixels of the check-mark column the menu is 119 wide, so opened below at x = 31
    // it ends at 150, the button's right edge.
    EXPECT_EQ(size.width, 101);
    EXPECT_EQ(shownAt, image.mapToGlobal(right ? QPoint(151, 41) : QPoint(31, 60)));
  }
}

TEST_F(PopupMenuTest, NothingWithoutAnImage) {
  QMenu menu;
  menu.addAction("one");
  TSkinButton button;
  PopupAtButton(menu, size, nullptr, button, false);
  EXPECT_FALSE(menu.isVisible());
}

}  // namespace
}  // namespace korvane
