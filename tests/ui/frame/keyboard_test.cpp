// The main window driven by the keyboard only: Tab and Shift+Tab move a focus mark through the
// frame and the page shown, Space presses, the arrows step.
#include <QTest>

#include "skin/window_button_names.h"
#include "ui/page_test_support.h"

namespace korvane::test {
namespace {

class KeyboardTest : public PageTest {
 protected:
  void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(window.get(), key, modifiers);
  }
  // The name of the focused control and the skin it is on; empty without focus.
  std::string Focused(TSkin** skin = nullptr) {
    const std::optional<FocusChain::Place> place = window->Focus().Current();
    if (skin != nullptr) *skin = place ? place->skin : nullptr;
    return place ? place->button->Name : std::string();
  }
  // Tab until the named control of the skin has the focus (at most once round the chain).
  bool TabTo(TSkin* skin, std::string_view name) {
    for (int n = 0; n < 200; ++n) {
      Key(Qt::Key_Tab);
      TSkin* on = nullptr;
      if (Focused(&on) == name && on == skin) return true;
    }
    return false;
  }
};

TEST_F(KeyboardTest, TabsOpenPagesAndSpaceChecksALevel) {
  MainWindow& f = StartConnected();
  EXPECT_EQ(Focused(), "");
  // The tabs come first.
  Key(Qt::Key_Tab);
  EXPECT_EQ(Focused(), button_names::kHomePageTab);
  Key(Qt::Key_Tab);
  Key(Qt::Key_Tab);
  Key(Qt::Key_Tab);
  EXPECT_EQ(Focused(), button_names::kDpiPageTab);
  Key(Qt::Key_Space);
  EXPECT_TRUE(f.FrameSkin()->IsChecked(button_names::kDpiPageTab));
  // Then the controls of the page shown.
  TSkin* on = nullptr;
  Key(Qt::Key_Tab);
  Focused(&on);
  EXPECT_EQ(on, Dpi());

  ASSERT_EQ(f.Table().Edited().DpiLevels[4].LevelEnabled, 1);
  ASSERT_TRUE(TabTo(Dpi(), "DPICheck5"));
  Key(Qt::Key_Space);
  EXPECT_EQ(f.Table().Edited().DpiLevels[4].LevelEnabled, 0);
  EXPECT_FALSE(Dpi()->IsChecked("DPICheck5"));
  Key(Qt::Key_Return);
  EXPECT_EQ(f.Table().Edited().DpiLevels[4].LevelEnabled, 1);
}

TEST_F(KeyboardTest, ArrowsStepASpinAndShiftTabGoesBack) {
  MainWindow& f = StartConnected();
  ClickFrame("DPI Page");
  const std::string spin(button_names::kDpiSpins[4]);
  ASSERT_TRUE(TabTo(Dpi(), spin));
  const int before = Dpi()->FindButton(spin)->SpinValue;
  const auto stored = f.Table().Edited().DpiLevels[4].DpiIndex;
  Key(Qt::Key_Up);
  EXPECT_EQ(Dpi()->FindButton(spin)->SpinValue, before + 1);
  EXPECT_NE(f.Table().Edited().DpiLevels[4].DpiIndex, stored);
  Key(Qt::Key_Down);
  EXPECT_EQ(Dpi()->FindButton(spin)->SpinValue, before);

  Key(Qt::Key_Tab);
  const std::string next = Focused();
  Key(Qt::Key_Tab, Qt::ShiftModifier);
  EXPECT_EQ(Focused(), spin);
  EXPECT_NE(next, spin);
}

TEST_F(KeyboardTest, TheFocusMarkIsDrawnAndTakenOffAgain) {
  StartConnected();
  ClickFrame("DPI Page");
  const Bitmap before = Dpi()->BackBuffer();
  ASSERT_TRUE(TabTo(Dpi(), "DPICheck5"));
  const Rect bounds = Dpi()->FindButton("DPICheck5")->Bounds();
  const Bitmap& marked = Dpi()->BackBuffer();
  EXPECT_NE(marked.Pixel(bounds.Left + 1, bounds.Top + 1), before.Pixel(bounds.Left + 1, bounds.Top + 1));
  // Round to the frame: the page looks as it did without the keyboard.
  Key(Qt::Key_Tab);
  while (!Focused().empty() && window->Focus().Current()->skin == Dpi()) Key(Qt::Key_Tab);
  const Bitmap& after = Dpi()->BackBuffer();
  ASSERT_EQ(after.Bytes().size(), before.Bytes().size());
  EXPECT_TRUE(std::equal(after.Bytes().begin(), after.Bytes().end(), before.Bytes().begin()));
}

}  // namespace
}  // namespace korvane::test
