/*
 * Builds small skins whose state pictures are flat colours, puts their buttons into a given state,
 * and reads back single pixels to tell which picture each spot was copied from. SkinBuilder writes
 * the skin folder and owns both the skin and its host; the host records drawn text and counts how
 * often the picture was shown, so captions are checked by rectangle and style rather than by
 * pixels. The usual path is builder, setters or mouse calls, PaintAll, then BackBuffer. Tests that
 * look at recorded text clear the record just before the paint they measure. Some tests leave out
 * PaintAll on purpose, to show that a setter or a mouse call repaints by itself.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "skin/skin.h"
#include "skin_fixture.h"

namespace korvane {
namespace {

using test::kDisableColor;
using test::kDownColor;
using test::kNormalColor;
using test::kOverColor;
using test::SkinBuilder;
using test::SkinLayout;
using test::Solid;

constexpr Rgb kRed = MakeColor(255, 0, 0);
constexpr Rgb kGreen = MakeColor(0, 255, 0);
constexpr Rgb kBlue = MakeColor(0, 0, 255);
constexpr Rgb kMagenta = MakeColor(255, 0, 255);
constexpr Rgb kWhite = 0xFFFFFF;

// Names the calls made before painting, not just a state: kChecked also puts the mouse over the
// button, and kDisabledHover sends the same pressed mouse as kPressed, so a disabled button is
// shown to ignore both.
enum class Setup {
  kIdle,
  kHover,
  kPressed,
  kChecked,
  kCheckedIdle,
  kDisabled,
  kDisabledHover,
  kCheckedDisabled,
  kCheckedDisabledPressed
};

// Each byte the mean of the two colours', rounded up: a checked control that is disabled.
constexpr Rgb Mean(Rgb a, Rgb b) {
  // The sum is at most 255 + 255 + 1 = 511, whose half is 255, so the narrowing casts lose
  // nothing. The added 1 does the rounding up: 0 and 255 give 128, not 127.
  return MakeColor(static_cast<std::uint8_t>((RedOf(a) + RedOf(b) + 1) / 2),
                   static_cast<std::uint8_t>((GreenOf(a) + GreenOf(b) + 1) / 2),
                   static_cast<std::uint8_t>((BlueOf(a) + BlueOf(b) + 1) / 2));
}

// One row of the table: what is done, whether the skin has a Disable picture, and the colour the
// button must then have. The text in what becomes part of the test name, so it must be unique in
// the table and hold only letters, digits and underscores.
struct StateCase {
  std::string what;
  Setup setup;
  bool disablePicture;
  Rgb expected;
};

class StatePictureTest : public ::testing::TestWithParam<StateCase> {};

// The button covers (10, 10)-(50, 30), so the mouse at (20, 20) and the pixel read at (30, 25)
// both lie on it.
TEST_P(StatePictureTest, ButtonIsCopiedFromThePictureOfItsState) {
  const StateCase& c = GetParam();
  SkinBuilder b({{"P,10,10,40,20"}, 200, 120, c.disablePicture});
  TSkin& skin = b.skin();
  switch (c.setup) {
    case Setup::kIdle:
      break;
    case Setup::kHover:
      skin.ProcessMouse(20, 20, true, false);
      break;
    case Setup::kPressed:
      skin.ProcessMouse(20, 20, true, true);
      break;
    case Setup::kChecked:
      skin.SetCheckGroup("P", -1);
      skin.SetChecked("P", true);
      // The mouse is over the button, yet the table expects Down: being checked outranks hovering.
      skin.ProcessMouse(20, 20, true, false);
      break;
    case Setup::kCheckedIdle:
      skin.SetCheckGroup("P", -1);
      skin.SetChecked("P", true);
      skin.ReleaseMouse();
      break;
    case Setup::kDisabled:
      skin.SetEnabled("P", false);
      break;
    case Setup::kDisabledHover:
      skin.SetEnabled("P", false);
      skin.ProcessMouse(20, 20, true, true);
      break;
    case Setup::kCheckedDisabled:
      skin.SetCheckGroup("P", -1);
      skin.SetChecked("P", true);
      skin.SetEnabled("P", false);
      break;
    case Setup::kCheckedDisabledPressed:
      skin.SetCheckGroup("P", -1);
      skin.SetChecked("P", true);
      skin.SetEnabled("P", false);
      skin.ProcessMouse(20, 20, true, true);
      break;
  }
  // Repaints everything, so that the pixel depends on the state reached and not on which setters
  // happened to repaint on the way.
  skin.PaintAll();
  EXPECT_EQ(skin.BackBuffer().Pixel(30, 25), c.expected);
  EXPECT_EQ(skin.BackBuffer().Pixel(100, 100), kNormalColor);  // outside every button
}

// Without a Disable picture the Normal one takes its place, both alone and as one half of the
// checked and disabled mean. The lambda at the end turns each row's text into its test name.
INSTANTIATE_TEST_SUITE_P(
    States, StatePictureTest,
    ::testing::Values(StateCase{"Idle", Setup::kIdle, true, kNormalColor},
                      StateCase{"Hover", Setup::kHover, true, kOverColor},
                      StateCase{"Pressed", Setup::kPressed, true, kDownColor},
                      StateCase{"CheckedHovered", Setup::kChecked, true, kDownColor},
                      StateCase{"CheckedIdle", Setup::kCheckedIdle, true, kDownColor},
                      StateCase{"Disabled", Setup::kDisabled, true, kDisableColor},
                      StateCase{"DisabledPressed", Setup::kDisabledHover, true, kDisableColor},
                      StateCase{"DisabledWithoutDisablePicture", Setup::kDisabled, false, kNormalColor},
                      StateCase{"CheckedDisabled", Setup::kCheckedDisabled, true,
                                Mean(kDownColor, kDisableColor)},
                      StateCase{"CheckedDisabledPressed", Setup::kCheckedDisabledPressed, true,
                                Mean(kDownColor, kDisableColor)},
                      StateCase{"CheckedDisabledWithoutDisablePicture", Setup::kCheckedDisabled, false,
                                Mean(kDownColor, kNormalColor)}),
    [](const auto& p) { return p.param.what; });

// The dimmed face is painted from the pictures each time, never over the last one, and leaves
// with the state: checked and enabled again it is Down, unchecked it is the Disable picture.
TEST(CheckedDisabledFaceTest, IsTheSameAtEveryRepaintAndLeavesWithTheState) {
  SkinBuilder b({{"P,10,10,40,20"}, 200, 120, true});
  TSkin& skin = b.skin();
  skin.SetCheckGroup("P", -1);
  skin.SetChecked("P", true);
  skin.SetEnabled("P", false);
  // Blending onto the last result would drift towards one of the two colours, so the second or
  // third paint would already miss the mean.
  for (int paint = 0; paint < 3; ++paint) {
    skin.PaintAll();
    ASSERT_EQ(skin.BackBuffer().Pixel(30, 25), Mean(kDownColor, kDisableColor)) << "paint " << paint;
  }
  // From here on there is no PaintAll: SetEnabled and SetChecked have to bring the back buffer up
  // to date themselves.
  skin.SetEnabled("P", true);
  EXPECT_EQ(skin.BackBuffer().Pixel(30, 25), kDownColor);
  skin.SetEnabled("P", false);
  skin.SetChecked("P", false);
  EXPECT_EQ(skin.BackBuffer().Pixel(30, 25), kDisableColor);
}

// Counts are taken relative to the start, since building the skin may already have shown it.
// PaintAll shows the picture once by itself, so the unforced Present after it adds nothing, while
// the forced one does. PaintButton and the two unforced calls after it add a single showing
// between them.
TEST(PresentTest, ShowsOnlyWhenSomethingWasPaintedUnlessForced) {
  SkinBuilder b({{"P,10,10,40,20"}});
  const int shownAtStart = b.host.pictureShown;
  b.skin().PaintAll();
  EXPECT_EQ(b.host.pictureShown, shownAtStart + 1);
  b.skin().Present(false);
  EXPECT_EQ(b.host.pictureShown, shownAtStart + 1);
  b.skin().Present(true);
  EXPECT_EQ(b.host.pictureShown, shownAtStart + 2);
  b.skin().PaintButton(*b.skin().FindButton("P"));
  b.skin().Present(false);
  b.skin().Present(false);
  EXPECT_EQ(b.host.pictureShown, shownAtStart + 3);
}

// Level gauges: horizontal (10, 10)-(110, 20), vertical (150, 10)-(160, 110).
struct LevelCase {
  // The pixels are pairs at the edge of the fill, the last one filled and the first one not, so an
  // error of a single pixel is caught. A value up to and including the threshold fills from the
  // Down picture, a higher one from Over.
  std::string what;
  bool vertical;
  bool reversed;
  int value;
  int threshold;
  std::vector<std::pair<Point, Rgb>> pixels;
};

class LevelFillTest : public ::testing::TestWithParam<LevelCase> {};

// Both gauges are 100 pixels long over a range of 0 to 100, so one percent is one pixel. A value
// of 30 fills x from 10 to 39 and leaves 40 alone.
TEST_P(LevelFillTest, FillsThePercentageRoundedUp) {
  const LevelCase& c = GetParam();
  SkinBuilder b({{"H,10,10,100,10", "V,150,10,10,100"}});
  // The false before c.reversed turns the percent caption off, which keeps text from marking the
  // pixels that are read.
  b.skin().SetupLevel(c.vertical ? "V" : "H", 0, 100, c.value, c.threshold, false, c.reversed);
  b.skin().PaintAll();
  for (const auto& [point, color] : c.pixels)
    EXPECT_EQ(b.skin().BackBuffer().Pixel(point.X, point.Y), color) << point.X << "," << point.Y;
}

// At 25 the reversed horizontal gauge fills x 85 to 109, the vertical one y 85 to 109 from the
// bottom, and the reversed vertical one y 10 to 34 from the top. The value -1, below the range,
// shows as an empty gauge.
INSTANTIATE_TEST_SUITE_P(
    Levels, LevelFillTest,
    ::testing::Values(
        LevelCase{"OnePercent", false, false, 1, 0, {{{10, 15}, kOverColor}, {{11, 15}, kNormalColor}}},
        LevelCase{"Zero", false, false, 0, 0, {{{10, 15}, kNormalColor}}},
        LevelCase{"Unknown", false, false, -1, 0, {{{10, 15}, kNormalColor}}},
        LevelCase{"Full", false, false, 100, 0, {{{10, 15}, kOverColor}, {{109, 15}, kOverColor}}},
        LevelCase{"BelowThresholdFromDown",
                  false,
                  false,
                  30,
                  50,
                  {{{39, 15}, kDownColor}, {{40, 15}, kNormalColor}}},
        LevelCase{"AtThresholdFromDown", false, false, 50, 50, {{{20, 15}, kDownColor}}},
        LevelCase{
            "ReversedFromTheRight", false, true, 25, 0, {{{85, 15}, kOverColor}, {{84, 15}, kNormalColor}}},
        LevelCase{"VerticalFromTheBottom",
                  true,
                  false,
                  25,
                  0,
                  {{{155, 85}, kOverColor}, {{155, 84}, kNormalColor}}},
        LevelCase{"VerticalReversedFromTheTop",
                  true,
                  true,
                  25,
                  0,
                  {{{155, 34}, kOverColor}, {{155, 35}, kNormalColor}}}),
    [](const auto& p) { return p.param.what; });

// The outline is made of four copies of the text, each moved one pixel along a diagonal, with the
// text itself drawn fifth so that it lies on top. The order matters to the test, which compares by
// index.
TEST(LevelCaptionTest, PercentWithOutlineInTheInverseColour) {
  SkinBuilder b({{"H,10,10,100,20"}});
  b.skin().SetupLevel("H", 0, 100, 57, 0, true, false);
  EXPECT_EQ(b.skin().FindButton("H")->Caption, u"57%");
  b.skin().SetColors("H", kRed, kWhite, false);
  // Drops what the setup calls may have drawn, so that the count below covers PaintAll alone.
  b.host.text.drawn.clear();
  b.skin().PaintAll();
  const auto& drawn = b.host.text.drawn;
  ASSERT_EQ(drawn.size(), 5u);
  // "57%" measures 18 x 10 and is centred in the 100 x 20 gauge at (51, 15).
  const Rect place{51, 15, 69, 25};
  const Rect expected[] = {{50, 14, 68, 24}, {50, 16, 68, 26}, {52, 16, 70, 26}, {52, 14, 70, 24}, place};
  for (std::size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(drawn[i].rect, expected[i]) << i;
    // The exclusive or with white flips all 24 colour bits, so a red caption gets a cyan outline.
    EXPECT_EQ(drawn[i].style.color, i < 4 ? kRed ^ kWhite : kRed);
    EXPECT_TRUE(drawn[i].style.bold);
    EXPECT_EQ(drawn[i].style.pointSize, 8);
    EXPECT_TRUE(drawn[i].format.singleLine);
  }
}

// The gauge is (10, 10)-(22, 20), and the text is held to that whole rectangle. The first copy,
// moved up and left, would be (9, 9)-(21, 19); cut to the gauge it becomes (10, 10)-(21, 19).
TEST(LevelCaptionTest, OutlineCopiesAreClampedToTheGauge) {
  SkinBuilder b({{"H,10,10,12,10"}});
  b.skin().SetupLevel("H", 0, 100, 100, 0, true, false);  // "100%" is wider than the gauge
  b.host.text.drawn.clear();
  b.skin().PaintAll();
  ASSERT_EQ(b.host.text.drawn.size(), 5u);
  EXPECT_EQ(b.host.text.drawn[0].rect, (Rect{10, 10, 21, 19}));
  EXPECT_EQ(b.host.text.drawn[4].rect, (Rect{10, 10, 22, 20}));
}

// align, wordWrap and text go into the caption style; rect and horizontal are what the drawer must
// be given in return.
struct CaptionCase {
  std::string what;
  Alignment align;
  bool wordWrap;
  std::u16string text;
  Rect rect;
  Alignment horizontal;
};

class CaptionLayoutTest : public ::testing::TestWithParam<CaptionCase> {};

// The button is (10, 10)-(70, 50). Left alignment moves the left edge in by 4 pixels to 14, right
// alignment moves the right edge in to 66, and centring uses the full width.
TEST_P(CaptionLayoutTest, AlignsInTheTextRectangle) {
  const CaptionCase& c = GetParam();
  SkinBuilder b({{"P,10,10,60,40"}});
  b.skin().SetCaptionStyle("P", c.text,
                           {.align = c.align, .fontSize = 9, .color = 0x123456, .wordWrap = c.wordWrap});
  b.host.text.drawn.clear();
  b.skin().PaintAll();
  ASSERT_EQ(b.host.text.drawn.size(), 1u);
  const auto& d = b.host.text.drawn[0];
  EXPECT_EQ(d.rect, c.rect);
  EXPECT_EQ(d.format.horizontal, c.horizontal);
  // Wrapping switches off both the single line and the ellipsis.
  EXPECT_EQ(d.format.singleLine, !c.wordWrap);
  EXPECT_EQ(d.format.endEllipsis, !c.wordWrap);
  EXPECT_EQ(d.style.pointSize, 9);
  EXPECT_EQ(d.style.color, 0x123456u);
}

// In the wrapped case half of the spare height, (40 - 20) / 2 = 10, is added to the top, giving
// 20; the bottom stays at 50.
INSTANTIATE_TEST_SUITE_P(
    Layouts, CaptionLayoutTest,
    ::testing::Values(
        CaptionCase{"Left", Alignment::Left, false, u"OK", {14, 10, 70, 50}, Alignment::Left},
        CaptionCase{"Centre", Alignment::Center, false, u"OK", {10, 10, 70, 50}, Alignment::Center},
        CaptionCase{"Right", Alignment::Right, false, u"OK", {10, 10, 66, 50}, Alignment::Right},
        // 20 characters need 120 pixels: two lines of 60, 20 pixels high, in a 40-pixel box.
        CaptionCase{"WrappedIsCentredVertically",
                    Alignment::Center,
                    true,
                    u"abcdefghijklmnopqrst",
                    {10, 20, 70, 50},
                    Alignment::Center}),
    [](const auto& p) { return p.param.what; });

TEST(CaptionTest, EmptyCaptionDrawsNothing) {
  SkinBuilder b({{"P,10,10,60,40"}});
  b.host.text.drawn.clear();
  b.skin().PaintAll();
  EXPECT_TRUE(b.host.text.drawn.empty());
}

// The text area ends at 54 while the button ends at 70, so the 16 pixels at the right stay free of
// text and the number is centred in the remaining 44.
TEST(CaptionTest, SpinCaptionIsCentredInItsTextArea) {
  SkinBuilder b({{"S,10,10,60,20"}});
  b.skin().SetupSpin("S", 0, 9, 3, true, u"");
  b.host.text.drawn.clear();
  b.skin().PaintAll();
  ASSERT_EQ(b.host.text.drawn.size(), 1u);
  EXPECT_EQ(b.host.text.drawn[0].text, u"3");
  EXPECT_EQ(b.host.text.drawn[0].rect, (Rect{10, 10, 54, 30}));
  EXPECT_EQ(b.host.text.drawn[0].format.horizontal, Alignment::Center);
}

TEST(SwatchTest, NearWhitePixelsTakeTheSwatchColour) {
  SkinBuilder b({{"W,10,10,40,20"}});
  b.skin().SetSwatch("W");
  // The caption has to be white here: its mark is the near-white pixel that the swatch is expected
  // to recolour.
  b.skin().SetCaptionStyle("W", u"x", {.align = Alignment::Center, .fontSize = 8, .color = kWhite});
  b.skin().SetSwatchColor("W", kBlue);
  // The recording drawer marks (10, 10) in the caption's white; the swatch recolours it.
  EXPECT_EQ(b.skin().BackBuffer().Pixel(10, 10), kBlue);
  EXPECT_EQ(b.skin().BackBuffer().Pixel(30, 20), kNormalColor);
}

// One pixel per case: the first has 225 in all three bytes and changes, while each of the others
// has a single byte at exactly 224, which is enough to keep it.
TEST(SwatchTest, OnlyPixelsAbove224InAllThreeBytesChange) {
  SkinBuilder b({{"W,0,0,4,1"}});
  // The file must be in the folder before ShowPictureFile reads it. The lambda is called on the
  // spot and only serves to build the four pixels.
  WritePicture(b.folder, "spot.bmp", [] {
    Bitmap spot = Solid(4, 1, MakeColor(225, 225, 225));
    spot.SetPixel(1, 0, MakeColor(224, 255, 255));
    spot.SetPixel(2, 0, MakeColor(255, 224, 255));
    spot.SetPixel(3, 0, MakeColor(255, 255, 224));
    return spot;
  }());
  b.skin().MakePicture("W");
  b.skin().ShowPictureFile("W", b.folder.Path(), "spot.bmp");
  TSkinButton& w = *b.skin().FindButton("W");
  w.Visible = true;
  b.skin().SetSwatch("W");
  b.skin().SetSwatchColor("W", kRed);
  EXPECT_EQ(b.skin().BackBuffer().Pixel(0, 0), kRed);
  EXPECT_EQ(b.skin().BackBuffer().Pixel(1, 0), MakeColor(224, 255, 255));
  EXPECT_EQ(b.skin().BackBuffer().Pixel(2, 0), MakeColor(255, 224, 255));
  EXPECT_EQ(b.skin().BackBuffer().Pixel(3, 0), MakeColor(255, 255, 224));
}

// A magenta thumb whose left column (which gives the transparent colour) is green.
Bitmap ThumbPicture(int width, int height) {
  Bitmap thumb = Solid(width, height, kMagenta);
  thumb.Fill({0, 0, 1, height}, kGreen);
  return thumb;
}

// The thumb is 10 wide on a track of 100, which leaves 90 pixels of travel; value 5 of 10 puts it
// 45 in, at x 55. The fill runs from 10 to the centre at 60, and the thumb is drawn over its end.
TEST(SliderPaintTest, LinearTrackFilledFromDownUpToTheThumbCentre) {
  SkinBuilder b({{"S,10,50,100,20"}, 200, 120, true, ThumbPicture(10, 20)});
  b.skin().SetupSlider("S", 0, 10, 5, false);  // thumb (55, 50)-(65, 70), centre x 60
  b.skin().PaintAll();
  const Bitmap& back = b.skin().BackBuffer();
  EXPECT_EQ(back.Pixel(10, 60), kDownColor);
  EXPECT_EQ(back.Pixel(54, 60), kDownColor);
  EXPECT_EQ(back.Pixel(55, 60), kDownColor);  // the thumb's transparent column
  EXPECT_EQ(back.Pixel(56, 60), kMagenta);    // thumb
  EXPECT_EQ(back.Pixel(64, 60), kMagenta);
  EXPECT_EQ(back.Pixel(65, 60), kNormalColor);  // right of the thumb
  EXPECT_EQ(back.Pixel(109, 69), kNormalColor);
}

// The value is halfway along, as in the test before, but the skin has no thumb picture, so the
// track stays Normal.
TEST(SliderPaintTest, WithoutThumbNothingIsFilled) {
  SkinBuilder b({{"S,10,50,100,20"}});
  b.skin().SetupSlider("S", 0, 10, 5, false);
  b.skin().PaintAll();
  EXPECT_EQ(b.skin().BackBuffer().Pixel(20, 60), kNormalColor);
}

// Ring around (100, 100), radii 30 to 50, from the direction below the centre (90 degrees)
// clockwise to the right (sweep 270); values 0..27 give the thumb angle 10 * value + 0.5.
TEST(SliderPaintTest, ArcFilledByQuadrantPiecesAndNeedleDrawn) {
  // After the button's rectangle come the centre, the outer and inner radius, and the points where
  // the arc starts and ends. Angles grow clockwise from the right, so (100, 150) is 90 degrees.
  SkinBuilder b({{"D,50,50,100,100,100,100,50,30,100,150,150,100"}, 200, 200, true, ThumbPicture(10, 10)});
  b.skin().SetupSlider("D", 0, 27, 10, false);
  // The second colour, red, is the one the needle is drawn in.
  b.skin().SetColors("D", 0, kRed, false);
  b.skin().PaintAll();
  const TSkinButton& d = *b.skin().FindButton("D");
  EXPECT_DOUBLE_EQ(d.ThumbAngle, 100.5);
  // The thumb sits on the middle radius, 40. At 90 + 100.5 = 190.5 degrees that is about (60.7,
  // 92.7), cut down to (60, 92).
  ASSERT_EQ(d.Thumb.Bounds, (Rect{55, 87, 65, 97}));  // centre (60, 92) at 190.5 degrees
  const Bitmap& back = b.skin().BackBuffer();
  EXPECT_EQ(back.Pixel(70, 120), kDownColor);  // 90 to 180: whole quadrant
  EXPECT_EQ(back.Pixel(99, 149), kDownColor);
  // This point is only about 12 pixels from the centre, well inside the inner radius: the pieces
  // are filled as rectangles and not trimmed to the ring.
  EXPECT_EQ(back.Pixel(90, 93), kDownColor);  // 180 to 270 from the thumb centre's y down
  EXPECT_EQ(back.Pixel(90, 91), kNormalColor);
  EXPECT_EQ(back.Pixel(120, 120), kNormalColor);  // 0 to 90 is not reached
  EXPECT_EQ(back.Pixel(60, 92), kMagenta);        // thumb
  // Needle from the centre towards the thumb, 28 pixels long: red over a dark red line.
  EXPECT_EQ(back.Pixel(90, 98), kRed);
  // 127 is half of red's 255, rounded down.
  EXPECT_EQ(back.Pixel(90, 96), MakeColor(127, 0, 0));
}

// Own pictures of a button: 40 x 40, red normal, green over, blue down, at (100, 50).
class OwnPictureTest : public ::testing::Test {
 protected:
  // Only writes the files; a test gives them to the button itself, so it can choose the mask. The
  // normal picture is larger than the place it is shown in, which lets the pixel at (140, 90)
  // prove that nothing spills over the edge.
  OwnPictureTest() : b({{"B,10,10,40,20"}}) {
    WritePicture(b.folder, "img/n.bmp", Solid(60, 60, kRed));
    WritePicture(b.folder, "img/o.bmp", Solid(40, 40, kGreen));
    WritePicture(b.folder, "img/d.bmp", Solid(40, 40, kBlue));
    Bitmap mask = Solid(40, 40, kWhite);
    // The left half of the mask is black and the right half white, so at the place x 110 falls on
    // the part that is drawn and x 130 on the part that is not.
    mask.Fill({0, 0, 20, 40}, 0);
    WritePicture(b.folder, "img/m.bmp", mask);
  }
  void SetImages(const char* mask) {
    b.skin().SetButtonImages("B", b.folder.Path() / "img", "n.bmp", "o.bmp", "d.bmp", kPlace, mask);
  }
  Rgb At(int x, int y) { return b.skin().BackBuffer().Pixel(x, y); }
  // Lies away from the button at (10, 10)-(50, 30): the mouse acts on the button while the picture
  // changes here. Right and bottom are exclusive, so (139, 89) is the last pixel inside.
  static constexpr Rect kPlace{100, 50, 140, 90};
  SkinBuilder b;
};

// PaintAll is called once only; after that each mouse call has to repaint the picture, and leaving
// the button brings the normal one back.
TEST_F(OwnPictureTest, PictureFollowsTheState) {
  SetImages("");
  b.skin().PaintAll();
  EXPECT_EQ(At(100, 50), kRed);
  EXPECT_EQ(At(139, 89), kRed);
  EXPECT_EQ(At(140, 90), kNormalColor);
  b.skin().ProcessMouse(20, 20, true, false);
  EXPECT_EQ(At(120, 70), kGreen);
  b.skin().ProcessMouse(20, 20, true, true);
  EXPECT_EQ(At(120, 70), kBlue);
  b.skin().ProcessMouse(200, 200, true, false);
  EXPECT_EQ(At(120, 70), kRed);
}

TEST_F(OwnPictureTest, MaskLetsTheBackgroundShowWhereItIsWhite) {
  SetImages("m.bmp");
  b.skin().PaintAll();
  EXPECT_EQ(At(110, 70), kRed);
  EXPECT_EQ(At(130, 70), kNormalColor);
}

// A single missing file discards the whole set, the place included. It is noticed during the call,
// before anything is painted.
TEST_F(OwnPictureTest, MissingOverPictureLeavesNoOwnPictures) {
  b.skin().SetButtonImages("B", b.folder.Path() / "img", "n.bmp", "missing.bmp", "d.bmp", kPlace, "");
  const TSkinButton& button = *b.skin().FindButton("B");
  EXPECT_FALSE(button.OwnNormal || button.OwnOver || button.OwnDown || button.OwnMask);
  EXPECT_TRUE(button.ImageRect.IsEmpty());
}

// Buttons given the same file share its picture; a file written anew since is read anew.
TEST_F(OwnPictureTest, ButtonsGivenTheSameFileShareItsPicture) {
  SkinBuilder two({{"A,10,10,40,20", "C,60,10,40,20"}});
  WritePicture(two.folder, "img/n.bmp", Solid(60, 60, kRed));
  WritePicture(two.folder, "img/o.bmp", Solid(40, 40, kGreen));
  const auto set = [&](const char* name) {
    two.skin().SetButtonImages(name, two.folder.Path() / "img", "n.bmp", "o.bmp", "o.bmp", kPlace, "");
  };
  set("A");
  set("C");
  const TSkinButton& a = *two.skin().FindButton("A");
  const TSkinButton& c = *two.skin().FindButton("C");
  // Needed before the comparison, since two null pointers would also count as equal.
  ASSERT_NE(a.OwnNormal, nullptr);
  EXPECT_EQ(a.OwnNormal, c.OwnNormal);
  // The over and down pictures are read when they are drawn, and shared then.
  EXPECT_EQ(a.OwnOver, nullptr);
  two.skin().ProcessMouse(20, 20, true, false);  // hover A
  // A's over picture and C's down picture name the same file, so they must be one object although
  // they serve different states.
  two.skin().ProcessMouse(70, 20, true, true);   // press C
  ASSERT_NE(a.OwnOver, nullptr);
  EXPECT_EQ(a.OwnOver, c.OwnDown);
  EXPECT_NE(a.OwnNormal, a.OwnOver);

  std::filesystem::remove(two.folder.Path() / "img/n.bmp");
  WritePicture(two.folder, "img/n.bmp", Solid(50, 50, kBlue));
  // Moves the file's time clearly past that of the first version, so that the change shows even
  // where file times are coarse or both writes fall within the same tick.
  std::filesystem::last_write_time(
      two.folder.Path() / "img/n.bmp",
      std::filesystem::last_write_time(two.folder.Path() / "img/o.bmp") + std::chrono::seconds(5));
  set("C");
  // Only C was given the file again, so A keeps the old red picture: reading the new version must
  // not alter a picture another button still holds.
  EXPECT_NE(c.OwnNormal, a.OwnNormal);
  EXPECT_EQ(c.OwnNormal->Pixel(0, 0), kBlue);
  EXPECT_EQ(a.OwnNormal->Pixel(0, 0), kRed);
}

// The mouse stays on A at (20, 20), while the pixel read lies in the rectangle of Place, (100,
// 50)-(130, 80). That button is hidden and only lends its position, where the skin's own pictures
// follow A's state.
TEST(MovedImagesTest, SkinPicturesStandInAtThePlace) {
  SkinBuilder b({{"A,10,10,40,20", "Place,100,50,30,30"}});
  b.skin().MoveButtonImages("A", "Place");
  EXPECT_FALSE(b.skin().FindButton("Place")->Visible);
  b.skin().PaintAll();
  EXPECT_EQ(b.skin().BackBuffer().Pixel(110, 60), kNormalColor);
  b.skin().ProcessMouse(20, 20, true, false);
  EXPECT_EQ(b.skin().BackBuffer().Pixel(110, 60), kOverColor);
  b.skin().ProcessMouse(20, 20, true, true);
  EXPECT_EQ(b.skin().BackBuffer().Pixel(110, 60), kDownColor);
}

}  // namespace
}  // namespace korvane
