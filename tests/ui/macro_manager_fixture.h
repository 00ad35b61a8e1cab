#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "localization/localization.h"
#include "macro/capture_hook.h"
#include "macro/macro_table.h"
#include "platform/key_capture/key_capture.h"
#include "platform/qt/qt_skin_host.h"
#include "platform/qt/qt_text_drawer.h"
#include "skin/skin.h"
#include "support/qt_application.h"
#include "support/temp_dir.h"
#include "ui/macro_manager_panel.h"
#include "ui/message_box.h"

namespace korvane::test {

// A window that carries the macro manager's skin and panel as the button function dialog does:
// its keys go through the key capture and the capture hook, OK stores the choice and saves the
// macro file, Cancel and Exit drop everything.
class MacroManagerWindow final : public QDialog, private KeyboardHookSwitch {
 public:
  MacroManagerWindow(const std::filesystem::path& skinFolder, const std::filesystem::path& configDir)
      : QDialog(nullptr, Qt::Dialog | Qt::FramelessWindowHint),
        skinFolder_(skinFolder),
        table(configDir),
        messageBox(this, skinFolder, text_),
        hook(*this),
        capture_(this, [this](const CapturedKey& key) { return hook.HandleCapturedKey(key); }),
        panel(*this, table, messageBox, hook) {
    QObject::connect(qApp, &QGuiApplication::applicationStateChanged, this,
                     [this](Qt::ApplicationState state) {
                       if (state == Qt::ApplicationActive) {
                         hook.ApplicationActivated();
                       } else {
                         hook.ApplicationDeactivated();
                       }
                     });
  }

  // Builds the skin and opens the manager on the working slot, as the dialog's run does.
  void Open() {
    skin.reset();
    host_ = std::make_unique<QtSkinHost>(this, text_);
    skin = std::make_unique<TSkin>(skinFolder_, "skin_macro_manager.ini", 0, 0, *host_,
                                   [this](TSkin&, TSkinButton& button) { SkinEvent(button); });
    host_->Attach(skin.get());
    setFixedSize(host_->Image()->size());
    skin->ApplyWindowShape(0xFFFFFF);
    hook.SetTarget(&panel);
    hook.SetCaptureHook(false, true);
    panel.Open(*skin, skinFolder_);
    panel.SelectSlotMacro();
    panel.ShowMacroSlot(true);
    skin->SetCaptionStyle("BUTTON_New", GetLanguageString(72), kAlignCenter, 10, 0xFFFFFF, false, false, {});
    skin->SetCaptionStyle("BUTTON_Delete", GetLanguageString(73), kAlignCenter, 10, 0xFFFFFF, false, false,
                          {});
    skin->PaintAll();
    show();
    raise();
    activateWindow();
  }

  SkinImageWidget* Image() const { return host_ ? host_->Image() : nullptr; }

  std::filesystem::path skinFolder_;
  QtTextDrawer text_;
  MacroTable table;
  SkinMessageBox messageBox;
  CaptureHook hook;
  KeyCapture capture_;
  MacroManagerPanel panel;
  std::unique_ptr<QtSkinHost> host_;
  std::unique_ptr<TSkin> skin;
  int closedWith = 0;

 private:
  void SetKeyHook(bool on) override { capture_.SetEnabled(on); }

  void SkinEvent(TSkinButton& button) {
    if (button.Name == "OK" || button.Name == "BUTTON_OK") {
      Close(panel.StoreChoice(true) ? 1 : 2);
    } else if (button.Name == "Cancel" || button.Name == "BUTTON_CANCEL" || button.Name == "Exit" ||
               button.Name == "BUTTON_EXIT") {
      Close(2);
    } else {
      panel.HandleSkinEvent(button);
    }
  }

  void Close(int result) {
    closedWith = result;
    panel.Close();
    hide();
  }
};

class MacroManagerTest : public testing::Test {
 protected:
  MacroManagerTest() { SelectLanguageList(kLanguageEnglish, 0); }

  std::filesystem::path ConfigDir() const { return dir / "config"; }
  std::filesystem::path MacroFile() const { return ConfigDir() / "macro.qvd"; }

  MacroManagerWindow& Open() {
    window = std::make_unique<MacroManagerWindow>(std::filesystem::path(KORVANE_PROGRAM_DIR) / "skins",
                                                  ConfigDir());
    window->Open();
    EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
    return *window;
  }

  // One primary-button click at the centre of a skin button.
  void Click(std::string_view name) {
    const TSkinButton* button = window->skin->FindButton(name);
    ASSERT_NE(button, nullptr) << name;
    const TRect& b = button->Bounds();
    const QPoint p =
        window->Image()->mapTo(window.get(), QPoint((b.Left + b.Right) / 2, (b.Top + b.Bottom) / 2));
    QWindow* handle = window->windowHandle();
    // The pointer comes from elsewhere, as a hand's would: the skin sees it leave what it was
    // over (the lists cover the image, so it may still think the pointer is on a button).
    const TRect& title = window->skin->FindButton("Caption Title")->Bounds();
    QTest::mouseMove(handle, QPoint(title.Left + 1, title.Top + 1));
    QTest::mouseMove(handle, p);
    QTest::mousePress(handle, Qt::LeftButton, {}, p);
    QTest::mouseRelease(handle, Qt::LeftButton, {}, p);
  }

  bool Enabled(std::string_view name) const { return window->skin->FindButton(name)->Enabled; }
  bool Checked(std::string_view name) const { return window->skin->FindButton(name)->Checked; }

  // Keys as the windowing system delivers them to the window.
  void Type(const QString& keys) {
    for (QChar c : keys) {
      QTest::keyClick(window->windowHandle(), static_cast<Qt::Key>(c.toUpper().unicode()));
    }
  }
  void Key(Qt::Key key) { QTest::keyClick(window->windowHandle(), key); }

  // New, the name typed, Enter.
  void NewMacro(const QString& name) {
    Click("BUTTON_New");
    ASSERT_TRUE(window->panel.NameEntry().isVisible());
    QTest::keyClicks(&window->panel.NameEntry(), name);
    Key(Qt::Key_Return);
  }

  // Records the keys with the record button.
  void Record(const QString& keys) {
    Click("BUTTON_Start_Record");
    ASSERT_TRUE(window->panel.Recording());
    Type(keys);
    if (window->panel.Recording()) Click("BUTTON_Start_Record");
  }

  // The next message box is answered with this button once it is up.
  void AnswerNextMessageBox(std::string_view button) {
    auto* watch = new QTimer(window.get());
    QObject::connect(watch, &QTimer::timeout, window.get(), [this, watch, name = std::string(button)] {
      SkinMessageBox& box = window->messageBox;
      if (!box.isVisible() || box.Skin() == nullptr || !box.isActiveWindow()) return;
      watch->stop();
      watch->deleteLater();
      answeredMessage = box.Skin()->FindButton("Caption Message")->Caption;
      const TSkinButton* answer = box.Skin()->FindButton(name);
      if (answer == nullptr) {
        ADD_FAILURE() << "the message box has no " << name;
        box.reject();
        return;
      }
      const TRect& b = answer->Bounds();
      const QPoint p((b.Left + b.Right) / 2, (b.Top + b.Bottom) / 2);
      QTest::mouseMove(box.Image(), p);
      QTest::mousePress(box.Image(), Qt::LeftButton, {}, p);
      QTest::mouseRelease(box.Image(), Qt::LeftButton, {}, p);
    });
    watch->start(1);
  }

  // Right-clicks event row `row` through the window (as the windowing system would) and hands
  // the menu that opens to `inMenu`, which must close it or trigger an item.
  void RightClickEventRow(int row, std::function<void(QMenu&)> inMenu) {
    QListView& list = window->panel.EventList();
    list.scrollTo(list.model()->index(row, 0));
    const QRect rect = list.visualRect(list.model()->index(row, 0));
    const QPoint at = list.viewport()->mapTo(window.get(), rect.center());
    menuSeen = false;
    auto* watch = new QTimer(window.get());
    QObject::connect(watch, &QTimer::timeout, window.get(), [this, watch, inMenu = std::move(inMenu)] {
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      if (menu == nullptr) return;
      watch->stop();
      watch->deleteLater();
      menuSeen = true;
      inMenu(*menu);
    });
    watch->start(1);
    QTest::mouseClick(window->windowHandle(), Qt::RightButton, {}, at);
    if (!menuSeen) {
      watch->stop();
      watch->deleteLater();
    }
    EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
  }

  std::vector<std::string> EventCaptions() const {
    std::vector<std::string> out;
    for (const MacroEventRow& row : window->panel.Rows().Rows())
      out.push_back(row.caption + (row.IsPress() ? "+" : "-"));
    return out;
  }

  TestApplication application;
  TempDir dir;
  std::unique_ptr<MacroManagerWindow> window;
  std::u16string answeredMessage;
  bool menuSeen = false;
};

}  // namespace korvane::test
