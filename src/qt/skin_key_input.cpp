/*
 * Turns key presses of a window into moves and actions on its focus chain. A window passes its
 * events in; those that are key presses and not meant for a Qt field go on to the key handler,
 * whose result says whether the key was used up.
 */
#include "qt/skin_key_input.h"

#include "qt/skin_image_widget.h"

namespace korvane {

bool SkinKeyInput::HandleWindowEvent(const QWidget& window, QEvent& event) {
  if (event.type() != QEvent::KeyPress) return false;
  const QWidget* focus = window.focusWidget();
  // The skins take keys when nothing has the focus, or when the window itself or a skin image has
  // it; any other focused widget keeps its keys.
  const bool skins =
      focus == nullptr || focus == &window || dynamic_cast<const SkinImageWidget*>(focus) != nullptr;
  return skins && HandleKey(static_cast<const QKeyEvent&>(event));
}

bool SkinKeyInput::HandleKey(const QKeyEvent& event) {
  const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
  // Ctrl and Alt combinations belong to the window.
  if (modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
  const auto step = [this](int by) {
    const std::optional<FocusChain::Place> focus = chain_.Current();
    return focus && focus->skin->StepFocused(by);
  };
  switch (event.key()) {
    case Qt::Key_Tab:
      return chain_.Move(modifiers.testFlag(Qt::ShiftModifier)).has_value();
    // Qt usually reports Shift+Tab as Backtab, so this key goes backwards whatever the modifiers
    // say.
    case Qt::Key_Backtab:
      return chain_.Move(true).has_value();
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter: {
      // A held key counts as used while a control has the focus but presses nothing more, so
      // holding Space presses once.
      if (event.isAutoRepeat()) return chain_.Current().has_value();
      const std::optional<FocusChain::Place> focus = chain_.Current();
      return focus && focus->skin->PressFocused();
    }
    case Qt::Key_Up:
    case Qt::Key_Right:
      return step(1);
    case Qt::Key_Down:
    case Qt::Key_Left:
      return step(-1);
    default:
      return false;
  }
}

}  // namespace korvane
