#include "x11_repeat_rate.h"

#include <QGuiApplication>

// Xlib last: its macros clash with names in Qt's headers.
#include <X11/XKBlib.h>

namespace korvane::test {

bool SetX11RepeatRate(unsigned delayMs, unsigned intervalMs) {
  auto* x11 = qGuiApp != nullptr ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  Display* display = x11 != nullptr ? x11->display() : nullptr;
  if (display == nullptr) return false;
  const bool set = XkbSetAutoRepeatRate(display, XkbUseCoreKbd, delayMs, intervalMs) == True;
  XSync(display, False);
  return set;
}

}  // namespace korvane::test
