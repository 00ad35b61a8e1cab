#include "ui/widgets/popup_menu.h"

#include <QCoreApplication>
#include <QEvent>
#include <QStyleOptionMenuItem>

#include "qt/skin_image_widget.h"
#include "ui/widgets/dark_palette.h"

namespace korvane {
namespace {

// What the platform adds to the width an item reports: its check-mark column. The reported width
// is the button's width less this, so that the menu comes out as wide as the button.
constexpr int kCheckColumn = 18;

void ForEachMenu(QMenu& menu, const std::function<void(QMenu&)>& f) {
  f(menu);
  for (QAction* action : menu.actions()) {
    if (QMenu* sub = action->menu()) ForEachMenu(*sub, f);
  }
}

// The menu's ground (the style paints it from Base) is the buttons' face, a shade above the
// pages it opens over; the item under the pointer takes the deep accent, the teal of the OK button.
QPalette SkinMenuPalette() {
  QPalette palette = SkinDarkPalette();
  palette.setColor(QPalette::Window, palette.color(QPalette::Button));
  palette.setColor(QPalette::Base, palette.color(QPalette::Button));
  palette.setColor(QPalette::Highlight, PaletteColor(skin_palette::kAccentDeep));
  palette.setColor(QPalette::HighlightedText, palette.color(QPalette::Text));
  return palette;
}

}  // namespace

QSize MenuItemSizeStyle::sizeFromContents(ContentsType type, const QStyleOption* option,
                                          const QSize& contentsSize, const QWidget* widget) const {
  QSize size = QProxyStyle::sizeFromContents(type, option, contentsSize, widget);
  if (type != CT_MenuItem) return size;
  size.setWidth(size_.width + kCheckColumn);
  const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
  if (item == nullptr || item->menuItemType != QStyleOptionMenuItem::Separator)
    size.setHeight(MenuItemSize::kItemHeight);
  return size;
}

bool AttachMenuHandlers(QMenu& menu, QStyle& measuring, const std::function<void(QAction&)>& onClick) {
  if (menu.actions().isEmpty()) return false;
  for (QAction* action : menu.actions()) {
    if (QMenu* sub = action->menu()) {
      AttachMenuHandlers(*sub, measuring, onClick);
    } else if (!action->isSeparator()) {
      QObject::connect(action, &QAction::triggered, action, [action, onClick] { onClick(*action); });
    }
  }
  menu.setStyle(&measuring);
  // A light platform menu would glare out of the dark skins; a popup does not take its parent's
  // palette, so each menu gets its own.
  menu.setPalette(SkinMenuPalette());
  return true;
}

void ApplySkinMenuColours(QMenu& menu) {
  ForEachMenu(menu, [](QMenu& m) { m.setPalette(SkinMenuPalette()); });
}

void PopupAtButton(QMenu& menu, MenuItemSize& size, SkinImageWidget* image, const TSkinButton& button,
                   bool toTheRight) {
  if (image == nullptr) return;
  const Rect& b = button.Bounds();
  const QPoint anchor = toTheRight ? QPoint(b.Right + 1, b.Top + 1) : QPoint(b.Left + 1, b.Bottom);
  size.width = (b.Right - b.Left - 1) - kCheckColumn;
  // The menus cache their item sizes: a style change makes them measure again.
  ForEachMenu(menu, [](QMenu& m) {
    QEvent changed(QEvent::StyleChange);
    QCoreApplication::sendEvent(&m, &changed);
  });
  menu.exec(image->mapToGlobal(anchor));
  // Without a window manager nobody hands the focus back from the closed menu, and the skin of
  // the window that opened it only reacts while that window is active.
  if (QWidget* owner = image->window(); owner->isVisible()) owner->activateWindow();
}

}  // namespace korvane
