#include "qt/x11_detectable_repeat.h"

#include <QGuiApplication>

// Xlib last: its macros (None, KeyPress, Bool, ...) clash with names in Qt's headers.
#include <X11/XKBlib.h>

namespace korvane {

bool RequestDetectableAutoRepeat() {
  auto* x11 = qGuiApp != nullptr ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  Display* display = x11 != nullptr ? x11->display() : nullptr;
  if (display == nullptr) return false;
  // The setting belongs to the client's connection, which Qt's Xlib display shares with its xcb one.
  Bool supported = False;
  XkbSetDetectableAutoRepeat(display, True, &supported);
  return supported == True;
}

}  // namespace korvane
