#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QTest>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "app/instance_start.h"
#include "support/qt_application.h"
#include "support/temp_dir.h"
#include "ui/frame/main_window.h"

namespace korvane::test {

// A configurator in a program folder of its own (user files in a temporary folder, the skins of
// the build tree), with its own instance folder, against the simulated receiver with short
// pauses and its commands traced.
class MainWindowTest : public testing::Test {
 protected:
  MainWindowTest() {
    std::filesystem::create_directories(RuntimeDir());
    chmod(RuntimeDir().c_str(), 0700);
  }

  std::filesystem::path UserDir() const { return dir / "user"; }
  std::filesystem::path RuntimeDir() const { return dir / "run"; }
  std::filesystem::path TracePath() const { return dir / "trace.txt"; }
  ProgramFolder Folder() const { return {UserDir(), dataDir.value_or(KORVANE_PROGRAM_DIR)}; }
  // The shipped files' folder, when not the build tree's program folder.
  std::optional<std::filesystem::path> dataDir;
  SessionEnvironment session;
  std::chrono::milliseconds followSettleTime{1};
  // False: the pages not shown and the button function dialog are built at their first use.
  bool buildAheadOfUse = true;

  MainWindow& Start(StartRequest request = StartRequest::Normal, const std::string& simulate = "") {
    MainWindowOptions options;
    options.folder = Folder();
    options.commandLine.request = request;
    options.commandLine.simulate = simulate;
    options.commandLine.trace = TracePath();
    options.runtimeDir = RuntimeDir();
    // As the program's start does before it makes its window (a test may hold the lock itself).
    options.instanceLock = InstanceLock::Acquire(InstanceLockPath(RuntimeDir())).lock;
    options.timings = {ackTimeout, std::chrono::milliseconds(1), std::chrono::milliseconds(1)};
    // Whatever session the tests run in, the window sees the one the test gives (none: no display,
    // so following never reaches an X server).
    options.session = session;
    options.followSettleTime = followSettleTime;
    options.buildAheadOfUse = buildAheadOfUse;
    std::filesystem::create_directories(UserDir());
    settings = LoadSettings(options.folder, &options.settingsProblems);
    window = std::make_unique<MainWindow>(settings, options);
    return *window;
  }

  // Starts and waits for the receiver's arrival to be handled and the window to be built whole.
  MainWindow& StartConnected(StartRequest request = StartRequest::Normal, const std::string& simulate = "") {
    MainWindow& f = Start(request, simulate);
    EXPECT_TRUE(f.ApplicationReady());
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return f.DeviceReady() && !f.Transferring() && Commands() >= 36 && !f.BuildPending(); },
        10000));
    if (f.isVisible()) {
      EXPECT_TRUE(QTest::qWaitForWindowActive(&f));
    }
    return f;
  }

  // One primary-button click on a skin button at its centre, as the pointer would do it.
  static void Click(SkinImageWidget* image, TSkin* skin, std::string_view name) {
    ASSERT_NE(image, nullptr);
    ASSERT_NE(skin, nullptr);
    const TSkinButton* button = skin->FindButton(name);
    ASSERT_NE(button, nullptr) << name;
    const Rect& b = button->Bounds();
    const QPoint p((b.Left + b.Right) / 2, (b.Top + b.Bottom) / 2);
    QTest::mouseMove(image, p);
    QTest::mousePress(image, Qt::LeftButton, {}, p);
    QTest::mouseRelease(image, Qt::LeftButton, {}, p);
  }

  void ClickFrame(std::string_view name) { Click(window->FrameImage(), window->FrameSkin(), name); }
  void ClickPage(const MainWindowPage& page, std::string_view name) {
    Click(page.Image(), page.Skin(), name);
  }

  // The next skinned message box that opens is answered with this button, once it is up and
  // active.
  void AnswerNextMessageBox(std::string_view button) {
    auto* watch = new QTimer(window.get());
    QObject::connect(watch, &QTimer::timeout, window.get(), [this, watch, name = std::string(button)] {
      SkinMessageBox& box = window->MessageBox();
      if (!box.isVisible() || box.Skin() == nullptr || !box.isActiveWindow()) return;
      watch->stop();
      watch->deleteLater();
      answeredTitle = box.Skin()->FindButton("Caption Title")->Caption;
      answeredMessage = box.Skin()->FindButton("Caption Message")->Caption;
      answeredMessage1 = box.Skin()->FindButton("Caption Message1")->Caption;
      Click(box.Image(), box.Skin(), name);
    });
    watch->start(1);
  }

  // Runs action once the widget is shown (from within the modal loop that shows it).
  void WhenShown(QWidget& widget, std::function<void()> action) {
    auto* watch = new QTimer(window.get());
    QObject::connect(watch, &QTimer::timeout, window.get(), [watch, &widget, action = std::move(action)] {
      if (!widget.isVisible()) return;
      watch->stop();
      watch->deleteLater();
      action();
    });
    watch->start(1);
  }

  // Commands the simulated receiver got so far.
  unsigned Commands() { return window->Simulated() ? window->Simulated()->CommandsWritten() : 0; }

  std::u16string Caption(TSkin* skin, std::string_view name) {
    const TSkinButton* b = skin ? skin->FindButton(name) : nullptr;
    return b ? b->Caption : u"<missing>";
  }

  TestApplication application;
  TempDir dir;
  std::chrono::milliseconds ackTimeout{3000};
  Settings settings;
  std::unique_ptr<MainWindow> window;
  std::u16string answeredTitle;
  std::u16string answeredMessage;
  std::u16string answeredMessage1;
};

}  // namespace korvane::test
