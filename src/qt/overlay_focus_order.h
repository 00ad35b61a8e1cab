#pragma once

#include <QWidget>
#include <vector>

#include "skin/focus_chain.h"

namespace korvane {

// The keyboard focus order of a skinned window with Qt widgets laid over its skin (the edit
// fields of a dialog): those widgets first, in the order given, then the skin controls of the
// window's chain, and round again. Widgets hidden or disabled at the moment are passed over, as
// the chain passes over its disabled controls. While a skin control has the focus the
// window itself holds Qt's focus, so that the window's keys go to the skins (SkinKeyInput).
class OverlayFocusOrder {
 public:
  OverlayFocusOrder(QWidget& window, FocusChain& chain) : window_(window), chain_(chain) {}

  void SetWidgets(std::vector<QWidget*> widgets) { widgets_ = std::move(widgets); }
  // Moves the focus one stop on (or back) from where it is; false when no stop takes it.
  bool Move(bool backward);
  // Whether the widget is one of the order's and takes the focus now.
  static bool TakesFocus(const QWidget& widget);

 private:
  // The index of the widget of the order that has Qt's focus, or -1.
  int FocusedWidget() const;
  // The first widget from index `from` on (or back) that takes the focus, given the focus.
  bool FocusWidgetFrom(int from, bool backward);
  // The chain's first (last) control, given the focus.
  bool FocusChainEnd(bool backward);

  QWidget& window_;
  FocusChain& chain_;
  std::vector<QWidget*> widgets_;
};

}  // namespace korvane
