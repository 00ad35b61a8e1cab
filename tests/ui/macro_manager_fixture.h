#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "localization/localization.h"
#include "profile/function_records.h"
#include "qt/qt_text_drawer.h"
#include "support/qt_application.h"
#include "support/temp_dir.h"
#include "ui/dialogs/button_function_dialog.h"
#include "ui/dialogs/macro_manager_panel.h"
#include "ui/widgets/skin_message_box.h"

namespace korvane::test {

// The button function dialog with the macro manager panel, as the main window sets them up, on a
// plain window standing in for the main window; a test runs the manager on a slot and drives it
// with clicks and keys from within its modal run.
class MacroManagerTest : public testing::Test {
 protected:
  MacroManagerTest() {
    SelectLanguageList(kLanguageEnglish, 0);
    mainWindow.setFixedSize(900, 600);
    slot = FunctionRecordSlot(kRecordMacro);
  }

  static std::filesystem::path SkinFolder() { return std::filesystem::path(KORVANE_PROGRAM_DIR) / "skins"; }
  std::filesystem::path ConfigDir() const { return dir / "config"; }
  std::filesystem::path MacroFilePath() const { return ConfigDir() / "macro.qvd"; }
  MacroTable& Table() { return dialog.Macros(); }

  // Runs the macro manager on `slot`; steps run once it is up and active, and should end it
  // (Cancel follows when they do not). The dialog's result.
  int RunManager(std::function<void()> steps) {
    auto* watch = new QTimer(&dialog);
    QObject::connect(watch, &QTimer::timeout, &dialog, [this, watch, steps = std::move(steps)] {
      if (!dialog.isVisible() || dialog.Skin() == nullptr || !dialog.isActiveWindow()) return;
      watch->stop();
      watch->deleteLater();
      steps();
      if (dialog.isVisible()) dialog.reject();
    });
    watch->start(1);
    return dialog.RunButtonFunctionDialog(ButtonDialogSkinFile(ButtonDialogKind::MacroManager),
                                          ButtonDialogKind::MacroManager, slot);
  }

  // One primary-button click at the centre of a skin button, the pointer coming from the title
  // (the lists cover parts of the image, so the skin may still think the pointer is where it last
  // saw it).
  void Click(std::string_view name) {
    TSkin* skin = dialog.Skin();
    ASSERT_NE(skin, nullptr);
    const TSkinButton* button = skin->FindButton(name);
    ASSERT_NE(button, nullptr) << name;
    const Rect& b = button->Bounds();
    const Rect& title = skin->FindButton("Caption Title")->Bounds();
    QWindow* handle = dialog.windowHandle();
    const QPoint p = dialog.Image()->mapTo(&dialog, QPoint((b.Left + b.Right) / 2, (b.Top + b.Bottom) / 2));
    QTest::mouseMove(handle, dialog.Image()->mapTo(&dialog, QPoint(title.Left + 1, title.Top + 1)));
    QTest::mouseMove(handle, p);
    QTest::mousePress(handle, Qt::LeftButton, {}, p);
    QTest::mouseRelease(handle, Qt::LeftButton, {}, p);
  }

  // A click of a pointer that comes straight onto the button (from a menu that had it): the skin
  // sees no move outside the button first.
  void ClickStraight(std::string_view name) {
    const TSkinButton* button = dialog.Skin()->FindButton(name);
    ASSERT_NE(button, nullptr) << name;
    const Rect& b = button->Bounds();
    const QPoint p = dialog.Image()->mapTo(&dialog, QPoint((b.Left + b.Right) / 2, (b.Top + b.Bottom) / 2));
    QTest::mouseMove(dialog.windowHandle(), p);
    QTest::mousePress(dialog.windowHandle(), Qt::LeftButton, {}, p);
    QTest::mouseRelease(dialog.windowHandle(), Qt::LeftButton, {}, p);
  }

  bool Enabled(std::string_view name) const { return dialog.Skin()->FindButton(name)->Enabled; }
  bool Checked(std::string_view name) const { return dialog.Skin()->FindButton(name)->Checked; }
  std::u16string Caption(std::string_view name) const { return dialog.Skin()->FindButton(name)->Caption; }

  // Letter keys as the windowing system delivers them to the window.
  void Type(const QString& keys) {
    for (QChar c : keys) QTest::keyClick(dialog.windowHandle(), static_cast<Qt::Key>(c.toUpper().unicode()));
  }
  void Key(Qt::Key key) { QTest::keyClick(dialog.windowHandle(), key); }

  // New, the name typed, Enter.
  void NewMacro(const QString& name) {
    Click("BUTTON_New");
    ASSERT_TRUE(panel->NameEntry().isVisible());
    for (QChar c : name) QTest::keyClick(dialog.windowHandle(), c.toLatin1());
    Key(Qt::Key_Return);
  }

  // Records the keys with the record button.
  void Record(const QString& keys) {
    Click("BUTTON_Start_Record");
    ASSERT_TRUE(panel->Recording());
    Type(keys);
    if (panel->Recording()) Click("BUTTON_Start_Record");
  }

  // The next message box is answered with this button once it is up.
  void AnswerNextMessageBox(std::string_view button) {
    auto* watch = new QTimer(&dialog);
    QObject::connect(watch, &QTimer::timeout, &dialog, [this, watch, name = std::string(button)] {
      if (!messageBox.isVisible() || messageBox.Skin() == nullptr || !messageBox.isActiveWindow()) return;
      watch->stop();
      watch->deleteLater();
      answeredMessage = messageBox.Skin()->FindButton("Caption Message")->Caption;
      const TSkinButton* answer = messageBox.Skin()->FindButton(name);
      if (answer == nullptr) {
        ADD_FAILURE() << "the message box has no " << name;
        messageBox.reject();
        return;
      }
      const Rect& b = answer->Bounds();
      const QPoint p((b.Left + b.Right) / 2, (b.Top + b.Bottom) / 2);
      QTest::mouseMove(messageBox.Image(), p);
      QTest::mousePress(messageBox.Image(), Qt::LeftButton, {}, p);
      QTest::mouseRelease(messageBox.Image(), Qt::LeftButton, {}, p);
    });
    watch->start(1);
  }

  // Right-clicks event row `row` through the window (as the windowing system would) and hands
  // the menu that opens to `inMenu`, which must close it or trigger an item.
  void RightClickEventRow(int row, std::function<void(QMenu&)> inMenu) {
    QListView& list = panel->EventList();
    list.scrollTo(list.model()->index(row, 0));
    const QRect rect = list.visualRect(list.model()->index(row, 0));
    const QPoint at = list.viewport()->mapTo(&dialog, rect.center());
    menuSeen = false;
    auto* watch = new QTimer(&dialog);
    QObject::connect(watch, &QTimer::timeout, &dialog, [this, watch, inMenu = std::move(inMenu)] {
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      if (menu == nullptr) return;
      watch->stop();
      watch->deleteLater();
      menuSeen = true;
      inMenu(*menu);
    });
    watch->start(1);
    QTest::mouseClick(dialog.windowHandle(), Qt::RightButton, {}, at);
    if (!menuSeen) {
      watch->stop();
      watch->deleteLater();
    }
    EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
  }

  std::vector<std::string> EventCaptions() const {
    std::vector<std::string> out;
    for (const MacroEventRow& row : panel->Rows().Rows())
      out.push_back(row.caption + (row.IsPress() ? "+" : "-"));
    return out;
  }

  TestApplication application;
  TempDir dir;
  QtTextDrawer text;
  QWidget mainWindow;
  SkinMessageBox messageBox{&mainWindow, SkinFolder(), text};
  ButtonFunctionDialog dialog{&mainWindow, SkinFolder(), ConfigDir(), text, messageBox};
  MacroManagerPanel* panel = &dialog.Manager();
  TButtonSlot slot;
  std::u16string answeredMessage;
  bool menuSeen = false;
};

}  // namespace korvane::test
