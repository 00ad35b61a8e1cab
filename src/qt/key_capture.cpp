#include "qt/key_capture.h"

#include <QKeyEvent>
#include <QWidget>
#include <QWindow>

#include "qt/qt_key_translation.h"

namespace korvane {

KeyCapture::KeyCapture(QWidget* window, Handler handler) : handler_(std::move(handler)) {
  // The platform window exists once the widget has a native window id.
  window->winId();
  window_ = window->windowHandle();
  if (window_) window_->installEventFilter(this);
}

KeyCapture::~KeyCapture() {
  if (window_) window_->removeEventFilter(this);
}

void KeyCapture::SetEnabled(bool enabled) {
  enabled_ = enabled;
  lastSwallowed_ = false;
}

bool KeyCapture::eventFilter(QObject* watched, QEvent* event) {
  if (!enabled_ || watched != window_) return false;
  if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) return false;
  const auto& keyEvent = static_cast<const QKeyEvent&>(*event);
  if (keyEvent.isAutoRepeat()) return lastSwallowed_;
  const CapturedKey key{KeyStrokeOfKeyEvent(keyEvent).value_or(KeyStroke{}),
                        event->type() == QEvent::KeyPress};
  lastSwallowed_ = handler_(key);
  return lastSwallowed_;
}

}  // namespace korvane
