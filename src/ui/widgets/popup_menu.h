#pragma once

#include <QMenu>
#include <QProxyStyle>
#include <functional>

#include "skin/skin_button.h"

namespace korvane {

class SkinImageWidget;

// The item size every skinned popup menu reports, set each time a menu is opened. Items are 19
// pixels high; separators keep the style's height.
struct MenuItemSize {
  static constexpr int kItemHeight = 19;
  int width = 0;
};

// The style that makes a menu's items report that size; drawing stays the platform's.
class MenuItemSizeStyle final : public QProxyStyle {
 public:
  explicit MenuItemSizeStyle(const MenuItemSize& size) : size_(size) {}
  QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& contentsSize,
                         const QWidget* widget) const override;

 private:
  const MenuItemSize& size_;
};

// Connects every leaf item of menu (and of its submenus, recursively) to onClick and gives the
// menu and its submenus the measuring style and the skins' dark colours. False, and nothing changed, when the
// menu has no items.
bool AttachMenuHandlers(QMenu& menu, QStyle& measuring, const std::function<void(QAction&)>& onClick);

// Gives menu and its submenus the skins' dark colours, for menus that open elsewhere than at a
// skin button (AttachMenuHandlers does it for the others).
void ApplySkinMenuColours(QMenu& menu);

// Opens menu at the skin button: below it (Left + 1, Bottom) or to its right (Right + 1, Top + 1),
// in the image's coordinates; the items report the button's width less 19 pixels. Returns when
// the menu has closed (a chosen leaf has run its handler). Nothing without an image.
void PopupAtButton(QMenu& menu, MenuItemSize& size, SkinImageWidget* image, const TSkinButton& button,
                   bool toTheRight);

}  // namespace korvane
