/*
 * Feeds pointer positions and button states to a TSkin on a fake host and checks the events, zone
 * flags and values that result. A press captures the button under it, or starts a window drag
 * where there is none, and later calls go to that target until the release. The tests go from push
 * buttons, window dragging and the hover timer to check boxes, radio groups and spin boxes, and
 * then to linear and circular sliders. Events are compared as "name checked spin slider", where -1
 * marks a spin or slider value that the button does not use.
 */
#include <gtest/gtest.h>

#include "skin/skin.h"
#include "skin_fixture.h"

namespace korvane {
namespace {

using test::SkinBuilder;
using test::SkinLayout;
using test::Solid;
using Events = std::vector<std::string>;

// Names for the two flags of ProcessMouse, which takes the foreground flag first and the button
// state second.
constexpr bool kDown = true;
constexpr bool kUp = false;
constexpr bool kForeground = true;

// Push buttons P and Q, a spot outside every button at (190, 110).
SkinLayout TwoButtons() {
  return {{"P,10,10,40,20", "Q,60,10,40,20"}};
}

// One ProcessMouse call. The engine sees states rather than edges, so a press or release exists
// only as a change of down between two steps.
struct Step {
  int x;
  int y;
  bool down;
};

struct SequenceCase {
  std::string what;
  std::vector<Step> steps;
  Events events;
};

class PushButtonSequenceTest : public ::testing::TestWithParam<SequenceCase> {};

// The whole sequence runs on one skin, so each step depends on the capture left by those before
// it.
TEST_P(PushButtonSequenceTest, FiresOnReleaseInsideOnly) {
  SkinBuilder b(TwoButtons());
  for (const Step& s : GetParam().steps) b.skin().ProcessMouse(s.x, s.y, kForeground, s.down);
  EXPECT_EQ(b.events, GetParam().events);
}

// P covers x 10 to 50 and Q covers 60 to 100, both at y 10 to 30, so (70, 20) is on Q and (150,
// 90) is on neither. OutAndBackIn still clicks because P keeps the capture while the pointer is
// away. PressedOutsideReleasedInside does not, since the press never belonged to P.
INSTANTIATE_TEST_SUITE_P(
    Sequences, PushButtonSequenceTest,
    ::testing::Values(
        SequenceCase{"Click", {{20, 20, kUp}, {20, 20, kDown}, {20, 20, kUp}}, {"P 0 -1 -1"}},
        SequenceCase{"OutAndBackIn",
                     {{20, 20, kDown}, {150, 90, kDown}, {25, 15, kDown}, {25, 15, kUp}},
                     {"P 0 -1 -1"}},
        SequenceCase{
            "ReleasedOutside", {{20, 20, kDown}, {150, 90, kDown}, {150, 90, kUp}, {20, 20, kUp}}, {}},
        SequenceCase{"ReleasedOverAnother", {{20, 20, kDown}, {70, 20, kDown}, {70, 20, kUp}}, {}},
        SequenceCase{"PressedOutsideReleasedInside", {{150, 90, kDown}, {20, 20, kDown}, {20, 20, kUp}}, {}},
        SequenceCase{"TwoClicks",
                     {{20, 20, kDown}, {20, 20, kUp}, {70, 20, kDown}, {70, 20, kUp}},
                     {"P 0 -1 -1", "Q 0 -1 -1"}}),
    [](const auto& p) { return p.param.what; });

// While P is held, moving onto Q gives Q no hover and leaves P pressed; otherwise a drag across
// buttons would light them up.
TEST(SkinInputTest, CapturedButtonOwnsTheMouse) {
  SkinBuilder b(TwoButtons());
  b.skin().ProcessMouse(20, 20, kForeground, kDown);
  b.skin().ProcessMouse(70, 20, kForeground, kDown);
  EXPECT_FALSE(b.skin().FindButton("Q")->MainZone.Hover);
  EXPECT_TRUE(b.skin().FindButton("P")->MainZone.Pressed);
}

// Hover is cleared as well, although the pointer is still over P; it takes another mouse call to
// bring it back.
TEST(SkinInputTest, ReleaseAfterAnEventReturnsAllToIdle) {
  SkinBuilder b(TwoButtons());
  b.skin().ProcessMouse(20, 20, kForeground, kDown);
  b.skin().ProcessMouse(20, 20, kForeground, kUp);
  const HitZone& zone = b.skin().FindButton("P")->MainZone;
  EXPECT_FALSE(zone.Hover || zone.Down || zone.Pressed || zone.Clicked);
}

TEST(SkinInputTest, BackgroundWindowGetsNoHoverAndNoPress) {
  SkinBuilder b(TwoButtons());
  b.skin().ProcessMouse(20, 20, !kForeground, kUp);
  b.skin().ProcessMouse(20, 20, !kForeground, kDown);
  b.skin().ProcessMouse(20, 20, !kForeground, kUp);
  const HitZone& zone = b.skin().FindButton("P")->MainZone;
  EXPECT_FALSE(zone.Hover || zone.Down || zone.Pressed);
  EXPECT_TRUE(b.events.empty());
}

// ImageMouseEvent passes on only the position and takes the button state and the foreground from
// the host. Without an owner the release counts as coming from a background window, so the press
// that was accepted before it fires no event.
TEST(SkinInputTest, ImageMouseEventAsksTheHost) {
  SkinBuilder b(TwoButtons());
  b.host.buttonDown = true;
  b.skin().ImageMouseEvent(20, 20);
  EXPECT_TRUE(b.skin().FindButton("P")->MainZone.Pressed);
  b.host.buttonDown = false;
  b.host.hasOwner = false;  // without an owner the skin is never foreground
  b.skin().ImageMouseEvent(20, 20);
  EXPECT_TRUE(b.events.empty());
}

// The window follows the host's cursor, not the image coordinates, which shift as the window
// moves. From (500, 400) to (510, 395) is a move of 10, -5, and going on to (512, 395) adds 2, 0,
// which makes 12, -5. After the release the jump to (600, 600) moves nothing.
TEST(SkinInputTest, PressOutsideDragsTheWindowUntilRelease) {
  SkinBuilder b(TwoButtons());
  b.host.cursor = {500, 400};
  b.skin().ProcessMouse(150, 90, kForeground, kDown);
  b.host.cursor = {510, 395};
  b.skin().ProcessMouse(160, 85, kForeground, kDown);
  EXPECT_EQ(b.host.windowPosition, (Point{10, -5}));
  b.host.cursor = {512, 395};
  b.skin().ProcessMouse(152, 90, kForeground, kDown);
  EXPECT_EQ(b.host.windowPosition, (Point{12, -5}));
  b.skin().ProcessMouse(152, 90, kForeground, kUp);
  b.host.cursor = {600, 600};
  b.skin().ProcessMouse(152, 90, kForeground, kUp);
  EXPECT_EQ(b.host.windowPosition, (Point{12, -5}));
}

// A press on a disabled button must still be taken by that button. If it counted as a press
// outside, the cursor's move of 20 pixels would drag the window.
TEST(SkinInputTest, DisabledButtonCapturesButFiresNothing) {
  SkinBuilder b(TwoButtons());
  b.skin().SetEnabled("P", false);
  b.host.cursor = {500, 400};
  b.skin().ProcessMouse(20, 20, kForeground, kDown);
  b.host.cursor = {520, 400};
  b.skin().ProcessMouse(25, 20, kForeground, kDown);
  b.skin().ProcessMouse(25, 20, kForeground, kUp);
  EXPECT_EQ(b.host.windowPosition, (Point{0, 0}));
  EXPECT_TRUE(b.events.empty());
}

// MakePicture takes the button out of hit testing, so a press and release within its rectangle
// fires nothing.
TEST(SkinInputTest, InvisibleButtonIsNeverInside) {
  SkinBuilder b(TwoButtons());
  b.skin().MakePicture("P");
  b.skin().ProcessMouse(20, 20, kForeground, kDown);
  b.skin().ProcessMouse(20, 20, kForeground, kUp);
  EXPECT_TRUE(b.events.empty());
}

TEST(HoverTimerTest, RunsWhileHoveringAndReleasesWhenThePointerLeaves) {
  SkinBuilder b(TwoButtons());
  b.skin().ProcessMouse(20, 20, kForeground, kUp);
  EXPECT_EQ(b.host.timerId, 1);
  EXPECT_EQ(b.host.timerInterval, 100);
  b.skin().TimerTick(1);  // pointer still over the image: nothing happens
  EXPECT_TRUE(b.skin().FindButton("P")->MainZone.Hover);
  EXPECT_EQ(b.host.timerId, 1);
  // No mouse call tells the skin that the pointer has left the image, so the next tick has to find
  // out from the host, clear the hover and stop the timer.
  b.host.pointerOverImage = false;
  b.skin().TimerTick(1);
  EXPECT_FALSE(b.skin().FindButton("P")->MainZone.Hover);
  EXPECT_EQ(b.host.timerId, 0);
}

// Moving to a free spot within the image ends the hover in the mouse call itself, so the timer
// stops without waiting for a tick.
TEST(HoverTimerTest, StopsWhenNothingIsHovered) {
  SkinBuilder b(TwoButtons());
  b.skin().ProcessMouse(20, 20, kForeground, kUp);
  b.skin().ProcessMouse(150, 90, kForeground, kUp);
  EXPECT_EQ(b.host.timerId, 0);
  EXPECT_FALSE(b.skin().TimerRunning());
}

// Unlike a push button, whose events carry 0, a check box has already toggled when its event
// fires, so three clicks report 1, 0, 1.
TEST(CheckInputTest, CheckBoxTogglesAndFiresEachTime) {
  SkinBuilder b(TwoButtons());
  b.skin().SetCheckGroup("P", -1);
  for (int i = 0; i < 3; ++i) {
    b.skin().ProcessMouse(20, 20, kForeground, kDown);
    b.skin().ProcessMouse(20, 20, kForeground, kUp);
  }
  EXPECT_EQ(b.events, (Events{"P 1 -1 -1", "P 0 -1 -1", "P 1 -1 -1"}));
}

// A check box the window checked (a record button switched on from a menu) is down without a
// press; a pointer that comes straight onto it, as after a popup menu, still clicks it at once.
TEST(CheckInputTest, ACheckBoxCheckedByTheWindowTakesTheFirstClick) {
  SkinBuilder b(TwoButtons());
  b.skin().SetCheckGroup("P", -1);
  // Setting the state from code fires no event; the only one expected below comes from the click.
  b.skin().SetChecked("P", true);
  b.skin().ProcessMouse(20, 20, kForeground, kUp);
  b.skin().ProcessMouse(20, 20, kForeground, kDown);
  b.skin().ProcessMouse(20, 20, kForeground, kUp);
  EXPECT_EQ(b.events, (Events{"P 0 -1 -1"}));
  EXPECT_FALSE(b.skin().IsChecked("P"));
}

// Clicking B, which is already checked, changes nothing and stays silent. Clicking C unchecks B as
// part of the group, but only C reports an event, so a listener must not wait for one from the
// button that was switched off.
TEST(CheckInputTest, RadioFiresOnlyWhenItBecomesChecked) {
  SkinBuilder b({{"A,10,10,20,20", "B,40,10,20,20", "C,70,10,20,20"}});
  const std::string_view names[] = {"A", "B", "C"};
  b.skin().SetCheckGroups(names, 2);
  b.skin().SetChecked("B", true);
  auto click = [&b](int x) {
    b.skin().ProcessMouse(x, 20, kForeground, kDown);
    b.skin().ProcessMouse(x, 20, kForeground, kUp);
  };
  click(50);  // B is already checked
  EXPECT_TRUE(b.events.empty());
  click(80);
  EXPECT_EQ(b.events, (Events{"C 1 -1 -1"}));
  EXPECT_FALSE(b.skin().IsChecked("B"));
  EXPECT_TRUE(b.skin().IsChecked("C"));
}

// A spin box 0..5 at (10, 10)-(60, 30): up half (45, 10)-(60, 20), down half (45, 21)-(60, 30).
class SpinInputTest : public ::testing::Test {
 protected:
  // Starts at the maximum, so the up half has no room and five steps down reach the minimum.
  SpinInputTest() : b({{"S,10,10,50,20"}}) { b.skin().SetupSpin("S", 0, 5, 5, true, u""); }
  void Click(int x, int y) {
    b.skin().ProcessMouse(x, y, kForeground, kDown);
    b.skin().ProcessMouse(x, y, kForeground, kUp);
  }
  SkinBuilder b;
};

TEST_F(SpinInputTest, UpAtMaximumChangesNothing) {
  Click(50, 12);
  EXPECT_TRUE(b.events.empty());
  EXPECT_EQ(b.skin().FindButton("S")->SpinValue, 5);
}

// Seven clicks give only five events: 5 falls to 0, and the last two clicks change nothing. The
// caption follows the value.
TEST_F(SpinInputTest, DownHalfStepsDownToTheMinimum) {
  for (int i = 0; i < 7; ++i) Click(50, 28);
  EXPECT_EQ(b.events, (Events{"S 0 4 -1", "S 0 3 -1", "S 0 2 -1", "S 0 1 -1", "S 0 0 -1"}));
  EXPECT_EQ(b.skin().FindButton("S")->Caption, u"0");
}

TEST_F(SpinInputTest, TextAreaGivesNoEvent) {
  Click(20, 20);
  EXPECT_TRUE(b.events.empty());
}

// A click mark left on the up half while disabled would be carried out by the next click anywhere
// on the spin box and raise 2 to 3. The value is set to 2 first because at the maximum of 5 such a
// step would go unnoticed.
TEST_F(SpinInputTest, ClickOnAHalfWhileDisabledIsForgotten) {
  b.skin().SetSpinValue("S", 2, u"");
  b.skin().SetEnabled("S", false);
  Click(50, 12);
  b.skin().SetEnabled("S", true);
  Click(20, 20);  // the text area
  EXPECT_TRUE(b.events.empty());
  EXPECT_EQ(b.skin().FindButton("S")->SpinValue, 2);
  const TSkinButton& spin = *b.skin().FindButton("S");
  EXPECT_FALSE(spin.SpinText.Clicked || spin.SpinUp.Clicked || spin.SpinDown.Clicked);
}

// A linear slider over the 100-pixel track (10, 50)-(110, 70).
struct SliderCase {
  std::string what;
  int minimum;
  int maximum;
  bool reversed;
  int x;
  int value;
};

class LinearSliderClickTest : public ::testing::TestWithParam<SliderCase> {};

TEST_P(LinearSliderClickTest, TrackIsCutIntoEqualBins) {
  const SliderCase& c = GetParam();
  SkinBuilder b({{"S,10,50,100,20"}});
  // The starting value, 5 or 3, differs from each result expected for that range, so a click that
  // did nothing cannot pass.
  b.skin().SetupSlider("S", c.minimum, c.maximum, c.minimum == 1 ? 5 : 3, c.reversed);
  b.skin().ProcessMouse(c.x, 60, kForeground, kDown);
  b.skin().ProcessMouse(c.x, 60, kForeground, kUp);
  EXPECT_EQ(b.skin().FindButton("S")->SliderValue, c.value);
}

// Ten values over 100 pixels give bins 10 pixels wide: x = 60 is offset 50, bin 5, value 1 + 5 =
// 6. The right edge, x = 110, still counts as inside and falls in bin 10, which would be 11 and is
// clamped. Reversed from 0 to 10 there are eleven bins, so offset 99 gives trunc(99 * 0.11) = 10
// and the value 10 - 10 = 0.
INSTANTIATE_TEST_SUITE_P(Clicks, LinearSliderClickTest,
                         ::testing::Values(SliderCase{"LeftEdge", 1, 10, false, 10, 1},
                                           SliderCase{"FiftyPixels", 1, 10, false, 60, 6},
                                           SliderCase{"RightEdgeClamped", 1, 10, false, 110, 10},
                                           SliderCase{"ReversedLeft", 0, 10, true, 10, 10},
                                           SliderCase{"ReversedRight", 0, 10, true, 109, 0}),
                         [](const auto& p) { return p.param.what; });

// An event needs a changed value after clamping. In both halves the slider already has the value
// that the click leads to, so neither click fires, and setting up the slider fires nothing either.
TEST(LinearSliderEdgeTest, RightEdgeAtTheMaximumIsNoChange) {
  SkinBuilder b({{"S,10,50,100,20"}});
  b.skin().SetupSlider("S", 1, 10, 10, false);  // the right edge is bin 10: value 11, clamped
  b.skin().ProcessMouse(110, 60, kForeground, kDown);
  b.skin().ProcessMouse(110, 60, kForeground, kUp);
  b.skin().SetupSlider("S", 1, 10, 1, true);  // reversed: the right edge is the minimum
  b.skin().ProcessMouse(110, 60, kForeground, kDown);
  b.skin().ProcessMouse(110, 60, kForeground, kUp);
  EXPECT_TRUE(b.events.empty());
  EXPECT_EQ(b.skin().FindButton("S")->SliderValue, 1);
}

// The press at x = 15 lies in the first bin and keeps the value 1. The first move to the edge
// clamps 11 to 10 and fires; positions further right also give 10 and must stay silent, as must
// the release.
TEST(LinearSliderEdgeTest, DragAlongTheRightEdgeFiresOnce) {
  SkinBuilder b({{"S,10,50,100,20"}, 200, 120, true, Solid(10, 20, 0xFF00FF)});
  b.skin().SetupSlider("S", 1, 10, 1, false);  // the right edge is bin trunc(100 * 0.1) = 10: value 11
  b.skin().ProcessMouse(15, 60, kForeground, kDown);
  b.skin().ProcessMouse(110, 60, kForeground, kDown);
  b.skin().ProcessMouse(130, 60, kForeground, kDown);
  b.skin().ProcessMouse(150, 62, kForeground, kDown);
  b.skin().ProcessMouse(150, 62, kForeground, kUp);
  EXPECT_EQ(b.events, (Events{"S 0 -1 10"}));
}

// The same slider with a 10 x 20 thumb picture.
class SliderDragTest : public ::testing::Test {
 protected:
  SliderDragTest() : b({{"S,10,50,100,20"}, 200, 120, true, Solid(10, 20, 0xFF00FF)}) {
    b.skin().SetupSlider("S", 0, 10, 0, false);
  }
  TSkinButton& slider() { return *b.skin().FindButton("S"); }
  SkinBuilder b;
};

// The thumb's left edge travels over the track less its own width, so the value 5 puts it at 10 +
// 5 * 9 = 55. The value 99 is clamped to 10, which places the thumb flush with the right end at
// 110.
TEST_F(SliderDragTest, ThumbPlacedFromTheValue) {
  EXPECT_EQ(slider().Thumb.Bounds, (Rect{10, 50, 20, 70}));
  b.skin().SetSliderValue("S", 5);  // step (100 - 10) / 10 = 9
  EXPECT_EQ(slider().Thumb.Bounds, (Rect{55, 50, 65, 70}));
  b.skin().SetSliderValue("S", 99);
  EXPECT_EQ(slider().SliderValue, 10);
  EXPECT_EQ(slider().Thumb.Bounds, (Rect{100, 50, 110, 70}));
}

// While dragging, the thumb is centred on the pointer rather than on the value. At x = 60 both
// give 55, so only x = 73 tells them apart: 68 under the pointer, then 64 once the release snaps
// it to the value 6. The move to 61 stays in the same bin and fires nothing.
TEST_F(SliderDragTest, DragFiresForEveryChangeAndSnapsOnRelease) {
  b.skin().ProcessMouse(15, 60, kForeground, kDown);
  b.skin().ProcessMouse(60, 60, kForeground, kDown);  // bin trunc(50 * 0.11) = 5
  EXPECT_EQ(slider().Thumb.Bounds, (Rect{55, 50, 65, 70}));
  b.skin().ProcessMouse(61, 60, kForeground, kDown);  // still 5
  b.skin().ProcessMouse(73, 60, kForeground, kDown);  // trunc(63 * 0.11) = 6
  EXPECT_EQ(slider().Thumb.Bounds, (Rect{68, 50, 78, 70}));
  b.skin().ProcessMouse(73, 60, kForeground, kUp);
  EXPECT_EQ(b.events, (Events{"S 0 -1 5", "S 0 -1 6"}));
  EXPECT_EQ(slider().Thumb.Bounds, (Rect{64, 50, 74, 70}));  // 10 + trunc(6 * 9 + 0.5)
  EXPECT_EQ(slider().PressedZone, nullptr);
}

// The value and the thumb are limited separately. The thumb also keeps its vertical place although
// the pointer is 30 pixels below the track.
TEST_F(SliderDragTest, DragBeyondTheTrackKeepsTheThumbInside) {
  b.skin().ProcessMouse(15, 60, kForeground, kDown);
  b.skin().ProcessMouse(190, 100, kForeground, kDown);
  EXPECT_EQ(slider().Thumb.Bounds, (Rect{100, 50, 110, 70}));
  EXPECT_EQ(slider().SliderValue, 10);
}

// The thumb is only for show here: with empty thumb bounds the track still takes the click, and
// offset 50 gives trunc(50 * 0.11) = 5.
TEST(SliderTest, NoThumbWithoutThumbPicture) {
  SkinBuilder b({{"S,10,50,100,20"}});
  b.skin().SetupSlider("S", 0, 10, 4, false);
  EXPECT_TRUE(b.skin().FindButton("S")->Thumb.Bounds.IsEmpty());
  b.skin().ProcessMouse(60, 60, kForeground, kDown);
  b.skin().ProcessMouse(60, 60, kForeground, kUp);
  EXPECT_EQ(b.events, (Events{"S 0 -1 5"}));
}

// A circular slider 0..9 on a quarter arc around (100, 100) from the right clockwise to below,
// radii 30 to 50 (mid circle 40); the thumb is 10 x 10.
class CircularSliderTest : public ::testing::Test {
 protected:
  CircularSliderTest()
      : b({{"D,50,50,100,100,100,100,50,30,150,100,100,150"}, 200, 200, true, Solid(10, 10, 0xFF00FF)}) {
    // Ten values span 90 degrees, so neighbouring values lie 10 degrees apart. Since y grows
    // downwards, angles increase clockwise.
    b.skin().SetupSlider("D", 0, 9, 0, false);
  }
  TSkinButton& dial() { return *b.skin().FindButton("D"); }
  SkinBuilder b;
};

// Coordinates are truncated, not rounded: at 0.5 degrees the centre is 100 + 40 * cos = 139.998,
// which becomes 139. The thumb then reaches 5 pixels to each side.
TEST_F(CircularSliderTest, ThumbOnTheMidCircle) {
  // Angle 90 / 9 * 0 + 0.5 degrees: centre (139, 100).
  EXPECT_EQ(dial().Thumb.Bounds, (Rect{134, 95, 144, 105}));
  b.skin().SetSliderValue("D", 9);  // 90.5 degrees: (99, 139)
  EXPECT_EQ(dial().Thumb.Bounds, (Rect{94, 134, 104, 144}));
}

// The point is about 39.6 pixels from the centre, between the two radii, so it is on the ring.
// Adding 0.5 before truncating rounds to the nearest value, so 44 degrees would still give 4.
TEST_F(CircularSliderTest, ClickOnTheArcSetsTheValueFromTheAngle) {
  b.skin().ProcessMouse(128, 128, kForeground, kDown);  // 45 degrees: trunc(45 * 0.1 + 0.5) = 5
  b.skin().ProcessMouse(128, 128, kForeground, kUp);
  EXPECT_EQ(b.events, (Events{"D 0 -1 5"}));
}

// Beyond the sweep the value is neither clamped nor wrapped: thumb and value stay as they were,
// and the release there fires nothing.
TEST_F(CircularSliderTest, PointBeyondTheSweepChangesNothing) {
  const Rect thumb = dial().Thumb.Bounds;
  b.skin().ProcessMouse(137, 100, kForeground, kDown);  // on the thumb
  b.skin().ProcessMouse(60, 100, kForeground, kDown);   // 180 degrees, outside the sweep
  EXPECT_EQ(dial().Thumb.Bounds, thumb);
  EXPECT_EQ(dial().SliderValue, 0);
  b.skin().ProcessMouse(60, 100, kForeground, kUp);
  EXPECT_TRUE(b.events.empty());
}

TEST_F(CircularSliderTest, DragAlongTheArcMovesTheThumb) {
  b.skin().ProcessMouse(137, 100, kForeground, kDown);
  b.skin().ProcessMouse(100, 140, kForeground, kDown);  // 90 degrees: value 9
  // During the drag the thumb sits at the pointer's own angle, 90.0, and not at the 90.5 degrees
  // that the value 9 would give. Its centre is therefore (100, 140) and not (99, 139).
  EXPECT_EQ(dial().ThumbAngle, 90.0);
  EXPECT_EQ(dial().Thumb.Bounds, (Rect{95, 135, 105, 145}));
  b.skin().ProcessMouse(100, 140, kForeground, kUp);
  EXPECT_EQ(b.events, (Events{"D 0 -1 9"}));
}

}  // namespace
}  // namespace korvane

namespace korvane {
namespace {

// Start (150, 100) and end (140, 100) both lie at angle 0 from the centre, so there is no sweep to
// divide a value range over. The slider starts at 5 so that the click's result, the minimum 0,
// shows as a change and fires an event.
TEST(ZeroSweepSliderTest, OnlyTheStartIsAValue) {
  // End point in the start direction: the sweep is 0.
  SkinBuilder b({{"Z,50,50,100,100,100,100,50,30,150,100,140,100"}});
  b.skin().SetupSlider("Z", 0, 9, 5, false);
  EXPECT_EQ(b.skin().FindButton("Z")->MainZone.Sweep, 0.0);
  b.skin().ProcessMouse(140, 100, kForeground, kDown);
  b.skin().ProcessMouse(140, 100, kForeground, kUp);
  EXPECT_EQ(b.events, (Events{"Z 0 -1 0"}));
}

}  // namespace
}  // namespace korvane
