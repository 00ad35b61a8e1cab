#pragma once

#include <QObject>
#include <QPointer>
#include <functional>

#include "keystroke/key_stroke.h"

class QWidget;
class QWindow;

namespace korvane {

// The keys of one window, while it is the active window and capture is on, as presses and
// releases of Windows virtual keys (KeyStrokeOfKeyEvent). A key whose keystroke is not known
// arrives as virtual key 0. Auto-repeat is dropped: X sends a held key as repeated release and
// press pairs marked as repeats, and the handler sees one press and one release.
//
// The handler returns true to swallow the key: the window's widgets never see it (a repeat of a
// swallowed press is swallowed too). The capture watches the window's platform window, which is
// where the key events of the windowing system arrive, so tests drive it with the QWindow
// overloads of QTest::keyClick.
class KeyCapture : public QObject {
 public:
  using Handler = std::function<bool(const CapturedKey&)>;

  KeyCapture(QWidget* window, Handler handler);
  ~KeyCapture() override;

  void SetEnabled(bool enabled);
  bool IsEnabled() const { return enabled_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QPointer<QWindow> window_;
  Handler handler_;
  bool enabled_ = false;
  bool lastSwallowed_ = false;
};

}  // namespace korvane
