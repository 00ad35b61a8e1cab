#pragma once

#include <QApplication>
#include <cstdlib>

namespace korvane::test {

// The one QApplication of a test program, on the offscreen platform unless the environment
// names another. Made on first use, so listing the tests needs no display.
inline QApplication& TestApplication() {
  static int argc = 1;
  static char name[] = "korvane-test";
  static char* argv[] = {name, nullptr};
  static QApplication* app = [] {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    auto* a = new QApplication(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    return a;
  }();
  return *app;
}

}  // namespace korvane::test
