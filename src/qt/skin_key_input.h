#pragma once

#include <QKeyEvent>
#include <QWidget>

#include "skin/focus_chain.h"

namespace korvane {

// The keyboard of a skinned window: Tab and Shift+Tab move the focus along the window's chain of
// skin controls, Space, Return and Enter press the focused control, the arrow keys step a focused
// spin box or slider (Up and Right up, Down and Left down). Other keys, Escape among them, are
// left to the window.
class SkinKeyInput {
 public:
  FocusChain& Chain() { return chain_; }
  // Whether the key was one of these and was used.
  bool HandleKey(const QKeyEvent& event);
  // For a window's event(): a key press the skins take while no Qt field of the window (an edit
  // field, a list) has the focus. True when it was used.
  bool HandleWindowEvent(const QWidget& window, QEvent& event);

 private:
  FocusChain chain_;
};

}  // namespace korvane
