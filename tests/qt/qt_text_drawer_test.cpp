/*
 * Measures and draws text with QtTextDrawer and judges the result by where pixels stopped being
 * background, since exact glyph shapes depend on the fonts. The drawing tests paint into one 200
 * by 60 picture, and Inked() reduces it to the bounding rectangle of the changed pixels. Bounds
 * are therefore loose limits, not exact positions. A test that draws several times has to refill
 * the picture in between, or the ink adds up.
 */
#include "qt/qt_text_drawer.h"

#include <gtest/gtest.h>

#include "qt/qt_gui_session.h"

namespace korvane {
namespace {

// Background and ink differ in all three channels, so a blended edge pixel still differs from the
// background and counts as ink.
constexpr Rgb kBackground = MakeColor(0, 0, 80);
constexpr Rgb kInk = MakeColor(255, 255, 0);

class QtTextDrawerTest : public ::testing::Test {
 protected:
  QtTextDrawerTest() : picture(*Bitmap::Create(200, 60)) { picture.Fill(picture.Bounds(), kBackground); }

  // The columns and rows that received ink, as a rectangle (empty when none did).
  Rect Inked() const {
    // Starts inside out, at {200, 60, 0, 0} for this picture, so the first inked pixel sets all
    // four sides: ink at (12, 7) gives {12, 7, 13, 8}. Right and Bottom are exclusive, hence the +
    // 1.
    Rect r{picture.Width(), picture.Height(), 0, 0};
    for (int y = 0; y < picture.Height(); ++y)
      for (int x = 0; x < picture.Width(); ++x) {
        if (picture.Pixel(x, y) == kBackground) continue;
        r = {std::min(r.Left, x), std::min(r.Top, y), std::max(r.Right, x + 1), std::max(r.Bottom, y + 1)};
      }
    return r.IsEmpty() ? Rect{} : r;
  }

  // Built before the drawer and destroyed after it; keep this order.
  QtGuiSession session;
  QtTextDrawer drawer;
  Bitmap picture;
};

TEST_F(QtTextDrawerTest, MeasuresSingleLinesAndWrappedText) {
  const Rect box{10, 5, 110, 55};
  const Rect line = drawer.Measure(u"Caption", box, {kInk, 8, false}, {});
  EXPECT_EQ(line.Left, 10);
  EXPECT_EQ(line.Top, 5);
  EXPECT_GT(line.Width(), 20);
  EXPECT_GT(line.Height(), 8);
  EXPECT_GT(drawer.Measure(u"Caption", box, {kInk, 14, false}, {}).Width(), line.Width());
  TextFormat wrapped;
  wrapped.singleLine = false;
  const Rect two =
      drawer.Measure(u"several words that need more than one line", box, {kInk, 8, false}, wrapped);
  // Wrapped text reports the full width of the box and grows only in height, while a single line
  // is measured as wide as its text.
  EXPECT_EQ(two.Width(), box.Width());
  EXPECT_GE(two.Height(), 2 * line.Height());
}

TEST_F(QtTextDrawerTest, WrappedTextBreaksAWordTooLongForTheLineAsAnEditControlDoes) {
  const Rect box{0, 0, 60, 60};
  TextFormat wrapped;
  wrapped.singleLine = false;
  wrapped.verticalCenter = false;
  wrapped.endEllipsis = false;
  const std::u16string word = u"Supercalifragilisticexpialidocious";
  const Rect line = drawer.Measure(word, box, {kInk, 8, false}, {});
  // Makes sure the word really is too long: at more than 120 pixels it can't fit on two lines of
  // 60, so the wrapped height must be at least three lines.
  ASSERT_GT(line.Width(), 2 * box.Width());
  const Rect needed = drawer.Measure(word, box, {kInk, 8, false}, wrapped);
  EXPECT_EQ(needed.Width(), box.Width());
  EXPECT_GE(needed.Height(), 3 * line.Height());
  drawer.Draw(picture, word, box, {kInk, 8, false}, wrapped);
  const Rect ink = Inked();
  ASSERT_FALSE(ink.IsEmpty());
  EXPECT_LE(ink.Right, box.Right + 2);  // broken inside the word instead of running on
  // One line less than was measured, because the space above the first glyphs and below the last
  // ones gets no ink.
  EXPECT_GE(ink.Height(), 2 * line.Height());
}

TEST_F(QtTextDrawerTest, DrawsInTheColourWhereTheAlignmentSays) {
  TextFormat format;
  format.horizontal = Alignment::Right;
  drawer.Draw(picture, u"OK", {0, 0, 200, 60}, {kInk, 10, true}, format);
  const Rect ink = Inked();
  ASSERT_FALSE(ink.IsEmpty());
  EXPECT_GT(ink.Left, 150);  // right-aligned
  EXPECT_GT(ink.Top, 15);    // vertically centred
  EXPECT_LT(ink.Bottom, 45);
  bool nearlyInk = false;  // anti-aliased strokes: the cores are close to the text colour
  for (int y = ink.Top; y < ink.Bottom; ++y)
    for (int x = ink.Left; x < ink.Right; ++x) {
      const Rgb c = picture.Pixel(x, y);
      nearlyInk = nearlyInk || (RedOf(c) > 200 && GreenOf(c) > 200 && BlueOf(c) < 60);
    }
  EXPECT_TRUE(nearlyInk);
}

TEST_F(QtTextDrawerTest, LongSingleLineEndsInAnEllipsisInsteadOfSpilling) {
  TextFormat format;
  drawer.Draw(picture, u"a caption far too long for its little box", {0, 0, 60, 20}, {kInk, 8, false},
              format);
  const Rect ellipsed = Inked();
  ASSERT_FALSE(ellipsed.IsEmpty());
  EXPECT_LE(ellipsed.Right, 62);
  // Without this, the second Inked() would also count the ink of the first drawing.
  picture.Fill(picture.Bounds(), kBackground);
  format.endEllipsis = false;
  drawer.Draw(picture, u"a caption far too long for its little box", {0, 0, 60, 20}, {kInk, 8, false},
              format);
  EXPECT_GT(Inked().Right, 100);  // not clipped to the rectangle
}

TEST_F(QtTextDrawerTest, TextOutsideThePictureIsSkipped) {
  drawer.Draw(picture, u"gone", {500, 500, 600, 520}, {kInk, 8, false}, {});
  drawer.Draw(picture, u"edge", {-20, -5, 10, 10}, {kInk, 8, false}, {});
  // The first rectangle lies wholly outside and the second ends at (10, 10), so this pixel must be
  // untouched by either.
  EXPECT_EQ(picture.Pixel(150, 50), kBackground);
}

// Rectangles far larger than the picture (a skin's buttons may be up to 2^24 pixels wide): the
// text is laid out in the whole rectangle, but only the part that lands on the picture is
// rendered, so a caption never asks for more memory than the picture's.
TEST_F(QtTextDrawerTest, HugeRectanglesRenderOnlyWhatLandsOnThePicture) {
  constexpr int kHuge = 1 << 24;
  struct Case {
    const char* what;
    Rect rect;
    TextFormat format;
    bool inked;
  };
  TextFormat wrapped;
  wrapped.singleLine = false;
  wrapped.verticalCenter = false;
  wrapped.endEllipsis = false;
  TextFormat right;
  right.horizontal = Alignment::Right;
  TextFormat top;
  top.verticalCenter = false;
  // Ink is expected only where the layout in the whole rectangle puts the text on the picture.
  // Text starting at a left edge of -2^24 ends long before column 0, but right-aligned to column
  // 200 it finishes at the picture's edge. Centred in a height of 2^24 it sits near row 8388608,
  // far below row 60.
  const Case cases[] = {
      {"wrapped, from the top-left corner", {0, 0, kHuge, kHuge}, wrapped, true},
      {"wrapped, reaching in from the left", {-kHuge, 0, 100, kHuge}, wrapped, false},
      {"single line, right-aligned at the picture's edge", {-kHuge, 0, 200, 60}, right, true},
      {"single line at the top", {0, 0, kHuge, kHuge}, top, true},
      {"single line centred far below", {0, 0, kHuge, kHuge}, {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    picture.Fill(picture.Bounds(), kBackground);
    drawer.Draw(picture, u"Caption text", c.rect, {kInk, 10, false}, c.format);
    EXPECT_EQ(!Inked().IsEmpty(), c.inked);
  }
}

TEST_F(QtTextDrawerTest, ChineseCaptionsGetGlyphs) {
  // Written as escapes, so the captions don't depend on the encoding of the source file.
  drawer.Draw(picture, u"\u786E\u5B9A", {0, 0, 200, 60}, {kInk, 12, false}, {});
  EXPECT_GT(Inked().Width(), 15);
}

}  // namespace
}  // namespace korvane
