#include "qt/overlay_focus_order.h"

#include <QLineEdit>

namespace korvane {

bool OverlayFocusOrder::TakesFocus(const QWidget& widget) {
  return widget.isVisible() && widget.isEnabled();
}

int OverlayFocusOrder::FocusedWidget() const {
  const QWidget* focus = window_.focusWidget();
  for (std::size_t i = 0; i < widgets_.size(); ++i) {
    if (widgets_[i] == focus) return static_cast<int>(i);
  }
  return -1;
}

bool OverlayFocusOrder::FocusWidgetFrom(int from, bool backward) {
  const int n = static_cast<int>(widgets_.size());
  for (int i = from; i >= 0 && i < n; i += backward ? -1 : 1) {
    QWidget& widget = *widgets_[static_cast<std::size_t>(i)];
    if (!TakesFocus(widget)) continue;
    chain_.ClearFocus();
    // A field one cannot type in takes the focus without its text selected.
    const auto* field = qobject_cast<const QLineEdit*>(&widget);
    const bool readOnly = field != nullptr && field->isReadOnly();
    widget.setFocus(readOnly ? Qt::OtherFocusReason : backward ? Qt::BacktabFocusReason : Qt::TabFocusReason);
    return true;
  }
  return false;
}

bool OverlayFocusOrder::FocusChainEnd(bool backward) {
  chain_.ClearFocus();
  if (!chain_.Move(backward, false)) return false;
  window_.setFocus(backward ? Qt::BacktabFocusReason : Qt::TabFocusReason);
  return true;
}

bool OverlayFocusOrder::Move(bool backward) {
  const int n = static_cast<int>(widgets_.size());
  const int widget = FocusedWidget();
  if (widget >= 0) {
    // On to the next widget, or past the last (first) one into the chain at its near end.
    if (FocusWidgetFrom(widget + (backward ? -1 : 1), backward)) return true;
    if (FocusChainEnd(backward)) return true;
    return FocusWidgetFrom(backward ? n - 1 : 0, backward);
  }
  if (chain_.Current()) {
    if (chain_.Move(backward, false)) return true;
    // Past the chain's end the widgets come round again.
    if (FocusWidgetFrom(backward ? n - 1 : 0, backward)) return true;
    return chain_.Move(backward).has_value();
  }
  // From nowhere: the first stop (the last, backwards).
  if (backward) return FocusChainEnd(true) || FocusWidgetFrom(n - 1, true);
  return FocusWidgetFrom(0, false) || FocusChainEnd(false);
}

}  // namespace korvane
