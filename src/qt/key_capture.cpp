#include "qt/key_capture.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QWidget>
#include <QWindow>

#include "qt/qt_key_translation.h"
#include "qt/x11_detectable_repeat.h"

namespace korvane {
namespace {

RepeatForm PlatformRepeatForm() {
  if (QGuiApplication::platformName() != QLatin1String("xcb")) return RepeatForm::RepeatedPresses;
  return RequestDetectableAutoRepeat() ? RepeatForm::RepeatedPresses : RepeatForm::ReleasePressPairs;
}

}  // namespace

KeyCapture::KeyCapture(QWidget* window, Handler handler, std::optional<RepeatForm> form)
    : handler_(std::move(handler)), keys_(form.value_or(PlatformRepeatForm())) {
  pairingWait_.setSingleShot(true);
  pairingWait_.setInterval(kPairingWaitMs);
  connect(&pairingWait_, &QTimer::timeout, this, [this] { LetHeldReleaseGo(); });
  // The platform window exists once the widget has a native window id.
  window->winId();
  window_ = window->windowHandle();
  if (window_) window_->installEventFilter(this);
}

KeyCapture::~KeyCapture() {
  if (window_) window_->removeEventFilter(this);
}

bool KeyCapture::Deliver(const CapturedKey& key) {
  lastSwallowed_ = handler_(key);
  return lastSwallowed_;
}

void KeyCapture::LetHeldReleaseGo() {
  pairingWait_.stop();
  if (const auto release = keys_.ReleaseHeld()) Deliver(*release);
}

bool KeyCapture::eventFilter(QObject* watched, QEvent* event) {
  if (watched != window_) return false;
  if (event->type() == QEvent::FocusOut) {
    // The releases of the keys held now go to the window that has the keyboard.
    LetHeldReleaseGo();
    keys_.Forget();
    return false;
  }
  if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) return false;
  const auto& keyEvent = static_cast<const QKeyEvent&>(*event);
  if (keyEvent.isAutoRepeat()) return lastSwallowed_;
  const CapturedKey key{KeyStrokeOfKeyEvent(keyEvent).value_or(KeyStroke{}),
                        event->type() == QEvent::KeyPress};
  pairingWait_.stop();
  bool swallowed = lastSwallowed_;
  for (const CapturedKey& passed : keys_.Take(key, keyEvent.timestamp())) swallowed = Deliver(passed);
  if (keys_.HoldsRelease()) pairingWait_.start();
  return swallowed;
}

}  // namespace korvane
