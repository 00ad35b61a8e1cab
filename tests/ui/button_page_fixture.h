#pragma once

#include <QApplication>
#include <QWindow>
#include <functional>
#include <utility>
#include <vector>

#include "page_test_support.h"
#include "profile/function_records.h"

namespace korvane::test {

using Events = std::vector<std::pair<int, bool>>;  // (key code, press)

inline Events EventsOf(const TButtonSlot& slot) {
  Events events;
  for (std::size_t i = 0; i < slot.UsableEventCount(); ++i)
    events.emplace_back(slot.EventCodes[i], slot.EventIsDown(i));
  return events;
}

inline TButtonSlot SlotWithRecord(std::size_t record) {
  TButtonSlot slot{};
  ApplyFunctionRecord(slot, record);
  return slot;
}

// The Button page and its dialog, driven through the real window.
class ButtonPageTest : public PageTest {
 protected:
  ButtonFunctionDialog& Dialog() { return window->ButtonDialog(); }

  // Runs action once the dialog is up and the active window (its skin reacts only then).
  void WhenActive(std::function<void(ButtonFunctionDialog&)> action) {
    auto* watch = new QTimer(window.get());
    QObject::connect(watch, &QTimer::timeout, window.get(), [this, watch, action = std::move(action)] {
      ButtonFunctionDialog& d = Dialog();
      if (!d.isVisible() || d.Skin() == nullptr || !d.isActiveWindow()) return;
      watch->stop();
      watch->deleteLater();
      action(d);
    });
    watch->start(1);
  }

  // Once `menu` is open, these keys go to the menu on top (a sub-menu once one has opened).
  static void ChooseFromNextMenu(QMenu& menu, std::vector<Qt::Key> keys) {
    auto* watch = new QTimer(&menu);
    QObject::connect(watch, &QTimer::timeout, &menu, [&menu, watch, keys] {
      if (!menu.isVisible()) return;
      watch->stop();
      watch->deleteLater();
      for (const Qt::Key key : keys) {
        QWidget* popup = QApplication::activePopupWidget();
        QTest::keyClick(popup != nullptr ? popup : &menu, key);
      }
    });
    watch->start(1);
  }

  // The entry `downs` steps below the top of a menu, chosen.
  static std::vector<Qt::Key> Downs(int downs) {
    std::vector<Qt::Key> keys(static_cast<std::size_t>(downs), Qt::Key_Down);
    keys.push_back(Qt::Key_Return);
    return keys;
  }

  void ClickDialog(std::string_view name) { Click(Dialog().Image(), Dialog().Skin(), name); }

  int Run(ButtonDialogKind kind, TButtonSlot& slot) {
    return Dialog().RunButtonFunctionDialog(ButtonDialogSkinFile(kind), kind, slot);
  }
};

}  // namespace korvane::test
