#include "skin/focus_chain.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "skin_fixture.h"

namespace korvane {
namespace {

using test::SkinBuilder;
using test::SkinLayout;

class FocusChainTest : public testing::Test {
 protected:
  FocusChainTest() : b_(SkinLayout({"A,10,10,20,20", "B,40,10,20,20", "C,70,10,20,20", "S,100,10,40,20"})) {
    b_.skin().SetCheckGroup("A", -1);
    b_.skin().SetupSpin("S", 0, 3, 1, true, u"");
    b_.skin().PaintAll();
  }
  std::string Focused() {
    const auto place = chain_.Current();
    return place ? place->button->Name : std::string();
  }
  SkinBuilder b_;
  FocusChain chain_;
};

TEST_F(FocusChainTest, TabFollowsTheGivenOrderPassingOverDisabledControlsAndWraps) {
  chain_.Add(b_.skin(), {"C", "B", "A"});
  b_.skin().SetEnabled("B", false);
  EXPECT_EQ(Focused(), "");
  chain_.Move(false);
  EXPECT_EQ(Focused(), "C");
  chain_.Move(false);
  EXPECT_EQ(Focused(), "A");
  chain_.Move(false);
  EXPECT_EQ(Focused(), "C");
  chain_.Move(true);
  EXPECT_EQ(Focused(), "A");
  chain_.ClearFocus();
  EXPECT_EQ(Focused(), "");
  chain_.Move(true);
  EXPECT_EQ(Focused(), "A");
}

// Without wrapping the chain ends at either end (passing over a disabled last control), so
// a window can go on to stops of its own.
TEST_F(FocusChainTest, WithoutWrappingAMovePastEitherEndGivesNothingAndKeepsTheFocus) {
  chain_.Add(b_.skin(), {"C", "B", "A"});
  b_.skin().SetEnabled("A", false);
  struct Step {
    bool backward;
    const char* focused;  // after the move
    bool moved;
  };
  const Step steps[] = {
      {false, "C", true},                       // from nowhere: the first
      {true, "C", false},                       // nothing before the first
      {false, "B", true}, {false, "B", false},  // A is disabled: B is the last that takes the focus
      {true, "C", true},
  };
  for (const Step& step : steps) {
    const auto place = chain_.Move(step.backward, false);
    EXPECT_EQ(place.has_value(), step.moved) << step.focused;
    EXPECT_EQ(Focused(), step.focused);
  }
  chain_.ClearFocus();
  ASSERT_TRUE(chain_.Move(true, false).has_value());
  EXPECT_EQ(Focused(), "B");  // from nowhere backwards: the last
}

TEST_F(FocusChainTest, SpacePressesAsAClickAndArrowsStepWithinTheRange) {
  chain_.Add(b_.skin());
  chain_.Move(false);
  ASSERT_EQ(Focused(), "A");
  EXPECT_TRUE(b_.skin().PressFocused());
  EXPECT_TRUE(b_.skin().IsChecked("A"));
  EXPECT_FALSE(b_.skin().StepFocused(1));  // a check box takes no steps
  chain_.Move(false);
  EXPECT_TRUE(b_.skin().PressFocused());  // B, a push button
  chain_.Move(true);
  chain_.Move(true);
  ASSERT_EQ(Focused(), "S");
  EXPECT_FALSE(b_.skin().PressFocused());
  EXPECT_TRUE(b_.skin().StepFocused(1));
  EXPECT_TRUE(b_.skin().StepFocused(1));
  EXPECT_TRUE(b_.skin().StepFocused(1));  // at its maximum: no change, no event
  EXPECT_EQ(b_.skin().FindButton("S")->SpinValue, 3);
  const std::vector<std::string> expected = {"A 1 -1 -1", "B 0 -1 -1", "S 0 2 -1", "S 0 3 -1"};
  EXPECT_EQ(b_.events, expected);
}

TEST_F(FocusChainTest, TheMarkLeavesTheButtonAsItWas) {
  chain_.Add(b_.skin());
  const Bitmap before = b_.skin().BackBuffer();
  chain_.Move(false);
  const Bitmap& marked = b_.skin().BackBuffer();
  EXPECT_NE(marked.Pixel(11, 11), before.Pixel(11, 11));  // just inside A
  EXPECT_EQ(marked.Pixel(10, 10), before.Pixel(10, 10));  // its edge stays
  chain_.ClearFocus();
  const Bitmap& after = b_.skin().BackBuffer();
  EXPECT_TRUE(
      std::equal(after.Bytes().begin(), after.Bytes().end(), before.Bytes().begin(), before.Bytes().end()));
}

}  // namespace
}  // namespace korvane
