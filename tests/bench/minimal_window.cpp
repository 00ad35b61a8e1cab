// The yardstick of the start-up benchmark: the smallest Qt Widgets program that maps a window, a
// plain QWidget at Qt's default size, as a side-by-side comparison with other programs uses.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget window;
  window.show();
  return QApplication::exec();
}
