#include "qt/key_capture.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>
#include <cstdlib>
#include <string>
#include <vector>

#include "qt/qt_key_translation.h"
#include "support/qt_application.h"
#include "support/run_process.h"
#include "support/slowed_x_server.h"
#include "support/temp_dir.h"
#include "x11_repeat_rate.h"

namespace korvane {
namespace {

struct QtKeyCase {
  std::string_view label;
  int key;
  Qt::KeyboardModifiers modifiers;
  unsigned virtualKey;
  bool extended;
};

const QtKeyCase kQtKeyCases[] = {
    {"A", Qt::Key_A, Qt::NoModifier, 0x41, false},
    {"ShiftedA", Qt::Key_A, Qt::ShiftModifier, 0x41, false},
    {"Digit7", Qt::Key_7, Qt::NoModifier, 0x37, false},
    {"Keypad7", Qt::Key_7, Qt::KeypadModifier, 0x67, false},
    {"F24", Qt::Key_F24, Qt::NoModifier, 0x87, false},
    {"Home", Qt::Key_Home, Qt::NoModifier, 0x24, true},
    {"KeypadHome", Qt::Key_Home, Qt::KeypadModifier, 0x24, false},
    {"KeypadClear", Qt::Key_Clear, Qt::KeypadModifier, 0x0C, false},
    {"Return", Qt::Key_Return, Qt::NoModifier, 0x0D, false},
    {"KeypadEnter", Qt::Key_Enter, Qt::KeypadModifier, 0x0D, true},
    {"KeypadSlash", Qt::Key_Slash, Qt::KeypadModifier, 0x6F, true},
    {"Slash", Qt::Key_Slash, Qt::NoModifier, 0xBF, false},
    {"Question", Qt::Key_Question, Qt::ShiftModifier, 0xBF, false},
    {"Control", Qt::Key_Control, Qt::ControlModifier, 0xA2, false},
    {"Shift", Qt::Key_Shift, Qt::ShiftModifier, 0xA0, false},
    {"Alt", Qt::Key_Alt, Qt::AltModifier, 0xA4, false},
    {"Meta", Qt::Key_Meta, Qt::MetaModifier, 0x5B, true},
    {"Menu", Qt::Key_Menu, Qt::NoModifier, 0x5D, true},
    {"Print", Qt::Key_Print, Qt::NoModifier, 0x2C, true},
    {"Pause", Qt::Key_Pause, Qt::NoModifier, 0x13, false},
    {"VolumeUp", Qt::Key_VolumeUp, Qt::NoModifier, 0xAF, true},
    {"MediaPlay", Qt::Key_MediaTogglePlayPause, Qt::NoModifier, 0xB3, true},
    {"BrowserBack", Qt::Key_Back, Qt::NoModifier, 0xA6, true},
};

class QtKeyTranslationTest : public testing::TestWithParam<QtKeyCase> {};

TEST_P(QtKeyTranslationTest, MapsTheQtKeyWhereNoKeysymIsGiven) {
  const QtKeyCase& c = GetParam();
  const auto stroke = KeyStrokeOfQtKey(c.key, c.modifiers);
  ASSERT_TRUE(stroke.has_value());
  EXPECT_EQ(stroke->virtualKey, c.virtualKey);
  EXPECT_EQ(stroke->extended, c.extended);
}

INSTANTIATE_TEST_SUITE_P(Fallback, QtKeyTranslationTest, testing::ValuesIn(kQtKeyCases),
                         [](const testing::TestParamInfo<QtKeyCase>& p) {
                           return std::string(p.param.label);
                         });

// A window with a text field, as the dialog has its key field, and a capture on it.
class KeyCaptureTest : public testing::Test {
 protected:
  KeyCaptureTest() {
    auto* layout = new QVBoxLayout(&window);
    field = new QLineEdit(&window);
    layout->addWidget(field);
    window.show();
    window.activateWindow();
    field->setFocus();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    capture = std::make_unique<KeyCapture>(&window, [this](const CapturedKey& key) {
      keys.push_back(key);
      return swallow;
    });
  }

  void SendAutoRepeat(QEvent::Type type, int key) {
    QKeyEvent event(type, key, Qt::NoModifier, QString(), /*autorep=*/true);
    QCoreApplication::sendEvent(window.windowHandle(), &event);
  }

  test::TestApplication application;
  QWidget window;
  QLineEdit* field = nullptr;
  std::unique_ptr<KeyCapture> capture;
  std::vector<CapturedKey> keys;
  bool swallow = true;
};

TEST_F(KeyCaptureTest, DeliversPressAndReleaseAndSwallowsThem) {
  QTest::keyClick(window.windowHandle(), Qt::Key_A);
  const std::vector<CapturedKey> expected = {{{0x41, false}, true}, {{0x41, false}, false}};
  EXPECT_EQ(keys, expected);
  EXPECT_TRUE(field->text().isEmpty());
}

TEST_F(KeyCaptureTest, KeysThatAreNotSwallowedReachTheFocusedField) {
  swallow = false;
  QTest::keyClick(window.windowHandle(), Qt::Key_A, Qt::NoModifier);
  EXPECT_EQ(keys.size(), 2u);
  EXPECT_EQ(field->text(), QStringLiteral("a"));
}

TEST_F(KeyCaptureTest, AHeldKeyArrivesAsOnePressAndOneRelease) {
  QTest::keyPress(window.windowHandle(), Qt::Key_F);
  for (int i = 0; i < 3; ++i) {
    SendAutoRepeat(QEvent::KeyRelease, Qt::Key_F);
    SendAutoRepeat(QEvent::KeyPress, Qt::Key_F);
  }
  QTest::keyRelease(window.windowHandle(), Qt::Key_F);
  const std::vector<CapturedKey> expected = {{{0x46, false}, true}, {{0x46, false}, false}};
  EXPECT_EQ(keys, expected);
}

// With detectable auto-repeat the server repeats a held key as presses that nobody marks as
// repeats: the capture knows the key is down.
TEST_F(KeyCaptureTest, UnmarkedPressesOfAKeyThatIsDownAreRepeats) {
  QTest::keyPress(window.windowHandle(), Qt::Key_D);
  for (int i = 0; i < 5; ++i) QTest::keyPress(window.windowHandle(), Qt::Key_D);
  QTest::keyRelease(window.windowHandle(), Qt::Key_D);
  QTest::keyClick(window.windowHandle(), Qt::Key_D);
  const std::vector<CapturedKey> expected = {
      {{0x44, false}, true}, {{0x44, false}, false}, {{0x44, false}, true}, {{0x44, false}, false}};
  EXPECT_EQ(keys, expected);
}

TEST_F(KeyCaptureTest, UnknownKeysArriveAsVirtualKeyZero) {
  QTest::keyPress(window.windowHandle(), Qt::Key_Hyper_L);
  ASSERT_EQ(keys.size(), 1u);
  EXPECT_EQ(keys[0].stroke, (KeyStroke{0, false}));
}

// On X11 the native virtual key is the keysym, which tells the keypad with NumLock off from the
// navigation keys; this runs under a private X server (see CMakeLists.txt).
TEST_F(KeyCaptureTest, OnX11TheKeysymDecides) {
  if (QGuiApplication::platformName() != QLatin1String("xcb") ||
      std::getenv("KORVANE_PRIVATE_DISPLAY") == nullptr) {
    GTEST_SKIP() << "needs the xcb platform";
  }
  constexpr quint32 kKeypadHome = 0xFF95;
  QKeyEvent event(QEvent::KeyPress, Qt::Key_Home, Qt::KeypadModifier, 0, kKeypadHome, 0);
  QCoreApplication::sendEvent(window.windowHandle(), &event);
  ASSERT_EQ(keys.size(), 1u);
  EXPECT_EQ(keys[0].stroke, (KeyStroke{0x24, false}));
}

// A key held for a second on an X server slowed down as on a loaded machine, with a quick repeat:
// the server's repeats arrive late and are no longer all marked as repeats by Qt, yet the
// capture hands on one press and one release. Real X key events (XTest, through xdotool).
TEST_F(KeyCaptureTest, OnX11AHeldKeyCountsOnceOnABusyServer) {
  // Real key events go to the server: only the test's private one, never the user's.
  if (QGuiApplication::platformName() != QLatin1String("xcb") ||
      std::getenv("KORVANE_PRIVATE_DISPLAY") == nullptr)
    GTEST_SKIP() << "needs the xcb platform on the test's private X server";
  if (!std::filesystem::exists("/usr/bin/xdotool")) GTEST_SKIP() << "needs xdotool";
  EXPECT_EQ(capture->Form(), RepeatForm::RepeatedPresses) << "the server grants detectable auto-repeat";
  ASSERT_TRUE(test::SetX11RepeatRate(100, 20));
  test::TempDir scratch;
  {
    test::SlowedXServer slowed(3);
    ASSERT_TRUE(slowed.Slowed());
    ASSERT_EQ(test::RunProcess("/usr/bin/xdotool", {"keydown", "d"}, scratch.Path()).exitStatus, 0);
    QTest::qWait(1000);
    ASSERT_EQ(test::RunProcess("/usr/bin/xdotool", {"keyup", "d"}, scratch.Path()).exitStatus, 0);
    EXPECT_TRUE(QTest::qWaitFor([this] { return !keys.empty() && !keys.back().pressed; }, 20000));
  }
  const std::vector<CapturedKey> expected = {{{0x44, false}, true}, {{0x44, false}, false}};
  EXPECT_EQ(keys, expected);
}

// Without detectable auto-repeat a release waits for the press with its time stamp: such a pair
// is a repeat, while a later press is a key struck again.
TEST(KeyCapturePairsTest, AReleaseAndAPressAtOneTimeAreARepeat) {
  test::TestApplication application;
  QWidget window;
  window.show();
  std::vector<CapturedKey> keys;
  KeyCapture capture(
      &window,
      [&keys](const CapturedKey& key) {
        keys.push_back(key);
        return true;
      },
      RepeatForm::ReleasePressPairs);
  const auto send = [&window](QEvent::Type type, std::uint64_t time) {
    QKeyEvent event(type, Qt::Key_D, Qt::NoModifier);
    event.setTimestamp(time);
    QCoreApplication::sendEvent(window.windowHandle(), &event);
  };
  send(QEvent::KeyPress, 10);
  for (std::uint64_t time : {500u, 530u, 560u}) {
    send(QEvent::KeyRelease, time);
    send(QEvent::KeyPress, time);
  }
  send(QEvent::KeyRelease, 700);
  EXPECT_EQ(keys.size(), 1u) << "the last release waits for a press that might pair with it";
  EXPECT_TRUE(QTest::qWaitFor([&keys] { return keys.size() == 2; }, 5000));
  send(QEvent::KeyPress, 800);
  const std::vector<CapturedKey> expected = {
      {{0x44, false}, true}, {{0x44, false}, false}, {{0x44, false}, true}};
  EXPECT_EQ(keys, expected);
}

}  // namespace
}  // namespace korvane
