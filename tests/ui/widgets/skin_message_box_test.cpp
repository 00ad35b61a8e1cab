// The skinned message box answered from the keyboard alone: its default button has the focus
// when it opens.
#include "ui/widgets/skin_message_box.h"

#include <gtest/gtest.h>

#include <QTest>
#include <QTimer>
#include <filesystem>
#include <string>

#include "qt/qt_text_drawer.h"
#include "skin/window_button_names.h"
#include "support/qt_application.h"

namespace korvane {
namespace {

const std::filesystem::path kSkinFolder = std::filesystem::path(KORVANE_PROGRAM_DIR) / "skins";

struct KeyCase {
  std::string what;
  std::string_view skinFile;
  std::string_view focused;  // when the box opens
  std::vector<Qt::Key> keys;
  int result;
};

// GoogleTest calls this to print a parameter, so a failure shows the case's name instead of raw
// bytes.
void PrintTo(const KeyCase& c, std::ostream* os) {
  *os << c.what;
}

class MessageBoxKeyTest : public testing::TestWithParam<KeyCase> {
 protected:
  test::TestApplication application;
  QtTextDrawer text;
  // Built without a parent window, and after the text drawer it is given.
  SkinMessageBox box{nullptr, kSkinFolder, text};
};

TEST_P(MessageBoxKeyTest, TheDefaultButtonHasTheFocusAndTheKeysAnswer) {
  const KeyCase& c = GetParam();
  // Stays if ShowMessageBox returns before the timer has seen the box ready, so the focus check
  // then fails with a telling text.
  std::string focusedAtOpen = "<never shown>";
  QTimer watch;
  QObject::connect(&watch, &QTimer::timeout, [&] {
    // Keys sent before the box is visible, has its skin and is active could be lost, so the timer
    // simply tries again at its next tick.
    if (!box.isVisible() || box.Skin() == nullptr || !box.isActiveWindow()) return;
    // Stopped before the keys go out, so that events handled meanwhile cannot start a second round
    // of them.
    watch.stop();
    const TSkinButton* focused = box.Skin()->Focused();
    focusedAtOpen = focused != nullptr ? focused->Name : std::string();
    for (const Qt::Key key : c.keys) QTest::keyClick(&box, key);
    // A key that does not answer leaves the box open: the test closes it then.
    if (box.isVisible()) box.done(0);
  });
  // Has to run before ShowMessageBox, which returns once the box is closed; the timer fires inside
  // its event loop.
  watch.start(1);
  const int result = box.ShowMessageBox(c.skinFile, u"Reset this profile?", u"", u"");
  EXPECT_EQ(focusedAtOpen, c.focused);
  EXPECT_EQ(result, c.result);
}

using button_names::kCancelButton;
using button_names::kMessageHintSkinFile;
using button_names::kMessageOk1Button;
using button_names::kMessageSkinFile;
using button_names::kOkButton;

// Return, Enter and Space press the focused button. In QuestionTabToCancel, Tab first moves the
// focus from OK to Cancel, so the same Return gives the other result. Escape cancels although OK
// has the focus.
INSTANTIATE_TEST_SUITE_P(
    Keys, MessageBoxKeyTest,
    testing::Values(
        KeyCase{"QuestionReturn", kMessageSkinFile, kOkButton, {Qt::Key_Return}, kMessageBoxOk},
        KeyCase{"QuestionSpace", kMessageSkinFile, kOkButton, {Qt::Key_Space}, kMessageBoxOk},
        KeyCase{"QuestionEnter", kMessageSkinFile, kOkButton, {Qt::Key_Enter}, kMessageBoxOk},
        KeyCase{"QuestionTabToCancel",
                kMessageSkinFile,
                kOkButton,
                {Qt::Key_Tab, Qt::Key_Return},
                kMessageBoxCancel},
        KeyCase{"QuestionEscape", kMessageSkinFile, kOkButton, {Qt::Key_Escape}, kMessageBoxCancel},
        KeyCase{"NoticeReturn", kMessageHintSkinFile, kMessageOk1Button, {Qt::Key_Return}, kMessageBoxOk},
        KeyCase{"NoticeSpace", kMessageHintSkinFile, kMessageOk1Button, {Qt::Key_Space}, kMessageBoxOk}),
    [](const auto& p) { return p.param.what; });

}  // namespace
}  // namespace korvane
