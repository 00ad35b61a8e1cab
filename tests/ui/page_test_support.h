#pragma once

#include <QApplication>
#include <QColorDialog>
#include <fstream>
#include <string>
#include <vector>

#include "device/command_trace.h"
#include "device/upload_commands.h"
#include "ui/main_window_fixture.h"

namespace korvane::test {

// What the page tests share: clicks on given points of a button, the colour dialog answered,
// and the trace read back.
class PageTest : public MainWindowTest {
 protected:
  // One primary-button click at (x, y) of a page's skin.
  void ClickPageAt(const MainWindowPage& page, int x, int y) {
    SkinImageWidget* image = page.Image();
    ASSERT_NE(image, nullptr);
    const QPoint p(x, y);
    QTest::mouseMove(image, p);
    QTest::mousePress(image, Qt::LeftButton, {}, p);
    QTest::mouseRelease(image, Qt::LeftButton, {}, p);
  }

  static QPoint Centre(const Rect& r) { return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2}; }

  const TSkinButton& Button(const MainWindowPage& page, std::string_view name) {
    const TSkinButton* button = page.Skin()->FindButton(name);
    EXPECT_NE(button, nullptr) << name;
    static const TSkinButton kNone;
    return button ? *button : kNone;
  }

  // A click on the upper (up) or lower half of a spin box.
  void ClickSpin(const MainWindowPage& page, std::string_view name, bool up) {
    const TSkinButton& spin = Button(page, name);
    const QPoint p = Centre(up ? spin.SpinUp.Bounds : spin.SpinDown.Bounds);
    ClickPageAt(page, p.x(), p.y());
  }

  // A click on a linear slider's track at fraction (0 = left end, 1 = right end).
  void ClickSlider(const MainWindowPage& page, std::string_view name, double fraction) {
    const Rect& track = Button(page, name).Track.Bounds;
    const int x = track.Left + static_cast<int>(fraction * (track.Width() - 1));
    ClickPageAt(page, x, (track.Top + track.Bottom) / 2);
  }

  // The next colour dialog is answered once it is up: with a colour (OK) or cancelled. The colour
  // it was preset with is kept in dialogPreset.
  void AnswerNextColorDialog(std::optional<QColor> answer) {
    auto* watch = new QTimer(window.get());
    QObject::connect(watch, &QTimer::timeout, window.get(), [this, watch, answer] {
      auto* dialog = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
      if (dialog == nullptr || !dialog->isVisible()) return;
      watch->stop();
      watch->deleteLater();
      dialogPreset = dialog->currentColor();
      dialogPalette = dialog->palette();
      if (answer) {
        dialog->setCurrentColor(*answer);
        dialog->accept();
      } else {
        dialog->reject();
      }
    });
    watch->start(1);
  }

  // The tray's Config on the hidden window, and the window active again. The offscreen platform
  // keeps a hidden window as its focus window, so activating it once more would change nothing:
  // another window takes the focus in between, as the desktop would have.
  void ReopenFromTray() {
    window->OnTrayConfig();
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    other.hide();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  }

  std::vector<std::string> TraceLines() {
    std::vector<std::string> lines;
    std::ifstream in(TracePath());
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  // The lines an upload of profile sends, built without any device.
  static std::vector<std::string> UploadLines(const TProfileRecord& profile, bool dpiIndicator) {
    std::vector<DeviceCommand> commands;
    for (std::size_t level = 0; level < kDpiLevelCount; ++level)
      commands.push_back(DpiLevelCommand(profile, level, dpiIndicator));
    commands.push_back(RateAndLightCommand(profile));
    for (std::size_t button = 0; button < kButtonCount; ++button)
      for (const DeviceCommand& c : ButtonSlotCommands(profile.ButtonSlots[button], button))
        commands.push_back(c);
    commands.push_back(DpiLevelCommand(profile, ActiveDpiLevelOf(profile), dpiIndicator));
    std::vector<std::string> lines;
    for (const DeviceCommand& c : commands) {
      std::array<std::uint8_t, 7> report{kDeviceReportId};
      std::copy(c.begin(), c.end(), report.begin() + 1);
      lines.push_back(CommandTraceLine(report));
    }
    return lines;
  }

  TSkin* Dpi() { return window->Dpi().Skin(); }
  TSkin* Adv() { return window->Advanced().Skin(); }

  std::optional<QColor> dialogPreset;
  QPalette dialogPalette;
};

}  // namespace korvane::test
