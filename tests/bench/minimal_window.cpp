// The yardstick of the start-up benchmark: the smallest Qt Widgets program that maps a window of
// the main window's size.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget window;
  window.setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
  window.resize(1000, 650);
  window.show();
  return QApplication::exec();
}
