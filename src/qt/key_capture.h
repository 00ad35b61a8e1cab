#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <optional>

#include "keystroke/held_key_filter.h"
#include "keystroke/key_stroke.h"

class QWidget;
class QWindow;

namespace korvane {

// The keys of one window, while it is the active window, as presses and releases of Windows
// virtual keys (KeyStrokeOfKeyEvent), each handed to the handler. A key whose keystroke is not known
// arrives as virtual key 0.
//
// A held key arrives as one press and one release, however busy the machine is. On X11 the
// capture asks the server for detectable auto-repeat (XKB), so a held key repeats as presses of
// a key already down, which the capture knows and drops; without XKB the server sends release
// and press pairs, which Qt marks as repeats only when it sees both at once, so a release waits
// briefly for a press with its time stamp. Events the platform marks as repeats are dropped too.
//
// The handler returns true to swallow the key: the window's widgets never see it (a repeat of a
// swallowed press is swallowed too). The capture watches the window's platform window, which is
// where the key events of the windowing system arrive, so tests drive it with the QWindow
// overloads of QTest::keyClick.
class KeyCapture : public QObject {
 public:
  using Handler = std::function<bool(const CapturedKey&)>;

  // How long a release waits for the press that would make it half of a repeat.
  static constexpr int kPairingWaitMs = 50;

  // The form of the repeats is the platform's unless one is given (tests).
  KeyCapture(QWidget* window, Handler handler, std::optional<RepeatForm> form = std::nullopt);
  ~KeyCapture() override;

  RepeatForm Form() const { return keys_.Form(); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool Deliver(const CapturedKey& key);
  void LetHeldReleaseGo();

  QPointer<QWindow> window_;
  Handler handler_;
  HeldKeyFilter keys_;
  QTimer pairingWait_;
  bool lastSwallowed_ = false;
};

}  // namespace korvane
