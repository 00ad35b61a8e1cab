#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QWindow>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "profile/function_records.h"
#include "ui/page_test_support.h"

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

  // How long a test waits for a window or menu to come up before it gives up.
  static constexpr int kWaitMs = 5000;

  // Polls `ready` in the event loop (also inside modal loops) and runs `action` once it holds.
  // When it does not hold within kWaitMs, the test fails saying `what` never happened and
  // `giveUp` ends whatever modal loop the test is stuck in.
  static void WhenReady(QObject* context, std::function<bool()> ready, std::function<void()> action,
                        std::string what, std::function<void()> giveUp) {
    auto* watch = new QTimer(context);
    auto started = std::make_shared<QElapsedTimer>();
    started->start();
    QObject::connect(watch, &QTimer::timeout, context,
                     [watch, started, ready = std::move(ready), action = std::move(action),
                      what = std::move(what), giveUp = std::move(giveUp)] {
                       if (!ready()) {
                         if (started->elapsed() < kWaitMs) return;
                         watch->stop();
                         watch->deleteLater();
                         ADD_FAILURE() << what << " did not happen within " << kWaitMs << " ms";
                         if (giveUp) giveUp();
                         return;
                       }
                       watch->stop();
                       watch->deleteLater();
                       action();
                     });
    watch->start(1);
  }

  // Runs action once the dialog is up and the active window (its skin reacts only then).
  void WhenActive(std::function<void(ButtonFunctionDialog&)> action) {
    ButtonFunctionDialog& d = Dialog();
    WhenReady(
        window.get(), [&d] { return d.isVisible() && d.Skin() != nullptr && d.isActiveWindow(); },
        [&d, action = std::move(action)] {
          action(d);
          // The action must have closed the dialog; one left open would keep its loop running.
          WhenReady(
              &d, [&d] { return !d.isVisible(); }, [] {}, "the dialog closing after the test's clicks",
              [&d] { d.reject(); });
        },
        "the dialog becoming the active window",
        [&d] {
          if (d.isVisible()) d.reject();
        });
  }

  // Once `menu` is open and has the keyboard, these keys go to the menu on top (a sub-menu once
  // one has opened).
  static void ChooseFromNextMenu(QMenu& menu, std::vector<Qt::Key> keys) {
    WhenReady(
        &menu, [&menu] { return menu.isVisible() && QApplication::activePopupWidget() == &menu; },
        [&menu, keys] {
          for (const Qt::Key key : keys) {
            QWidget* popup = QApplication::activePopupWidget();
            QTest::keyClick(popup != nullptr ? popup : &menu, key);
          }
          // The keys must have closed it; a menu left open would keep its modal loop running.
          if (menu.isVisible()) {
            ADD_FAILURE() << "the menu stayed open after the keys";
            menu.close();
          }
        },
        "the menu opening", nullptr);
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
