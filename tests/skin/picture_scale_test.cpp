/*
 * Checks how a skin picks between its normal pictures and a set drawn at twice the size. The ratio
 * of the host's screen gives the wanted scale, the scale gives the file names, and the skin falls
 * back to scale 1 when those files are absent. The skin tests give the two sets different colours,
 * so a pixel of the back buffer shows which one was read.
 */
#include "skin/picture_scale.h"

#include <gtest/gtest.h>

#include "picture_fixtures.h"
#include "skin/scaled_pictures.h"
#include "skin/skin.h"
#include "skin_fixture.h"
#include "support/param_name.h"
#include "support/temp_dir.h"

namespace korvane {
namespace {

struct NameCase {
  std::string name;
  int scale;
  std::string expected;
};

class ScaledPictureNameTest : public testing::TestWithParam<NameCase> {};

TEST_P(ScaledPictureNameTest, PutsTheScaleBeforeTheExtension) {
  EXPECT_EQ(ScaledPictureName(GetParam().name, GetParam().scale), GetParam().expected);
}

// The scale goes before the last dot of the file name itself: a dot in a folder name, as in
// old.skins/mask, does not count, with either kind of slash. Scale 1 and an empty name change
// nothing.
INSTANTIATE_TEST_SUITE_P(
    Names, ScaledPictureNameTest,
    testing::Values(NameCase{"button_normal.bmp", 2, "button_normal@2x.bmp"},
                    NameCase{"button_normal.bmp", 1, "button_normal.bmp"},
                    NameCase{"MouseImage/MouseImage3.jpg", 2, "MouseImage/MouseImage3@2x.jpg"},
                    NameCase{"MouseImage\\MouseImage3.jpg", 2, "MouseImage\\MouseImage3@2x.jpg"},
                    NameCase{"old.skins/mask", 2, "old.skins/mask@2x"}, NameCase{"", 2, ""},
                    NameCase{"a.b.bmp", 2, "a.b@2x.bmp"}),
    [](const testing::TestParamInfo<NameCase>& p) {
      // Test names must be unique within a suite, and button_normal.bmp occurs twice, so index and
      // scale go into them.
      return test::IndexedName(p.index, p.param.name + " " + std::to_string(p.param.scale));
    });

TEST(PictureScaleTest, RatiosAboveOneTakeTheTwoTimesSet) {
  EXPECT_EQ(PictureScaleFor(1.0), 1);
  EXPECT_EQ(PictureScaleFor(0.5), 1);
  EXPECT_EQ(PictureScaleFor(1.25), 2);
  EXPECT_EQ(PictureScaleFor(1.5), 2);
  EXPECT_EQ(PictureScaleFor(2.0), 2);
  EXPECT_EQ(PictureScaleFor(3.0), 2);
}

// Colours are 0x00BBGGRR, so red is the lowest byte.
constexpr Rgb kRed = 0x0000FF;
constexpr Rgb kBlue = 0xFF0000;
constexpr Rgb kGreen = 0x00FF00;

class SkinScaleTest : public testing::Test {
 protected:
  void SetUp() override {
    folder_.WriteText("skin.ini",
                      "[SCREEN]\nNormal=n.bmp\nDown=d.bmp\nMask=m.bmp\n[BUTTONPOS]\nb1=B,2,2,4,4\n");
    test::WritePicture(folder_, "n.bmp", test::Solid(10, 8, kRed));
    test::WritePicture(folder_, "d.bmp", test::Solid(10, 8, kBlue));
    test::WritePicture(folder_, "m.bmp", test::Solid(10, 8, 0));
  }
  void AddTwoTimesSet() {
    test::WritePicture(folder_, "n@2x.bmp", test::Solid(20, 16, kGreen));
    test::WritePicture(folder_, "d@2x.bmp", test::Solid(20, 16, kBlue));
  }
  test::TempDir folder_;
  test::FakeHost host_;
};

TEST_F(SkinScaleTest, SkinWithoutTwoTimesSetStaysAsItWas) {
  // The ratio has to be set before the skin is constructed, which is when the pictures are chosen.
  host_.devicePixelRatio = 2.0;
  TSkin skin(folder_.Path(), "skin.ini", 0, 0, host_, nullptr);
  EXPECT_EQ(skin.PictureScale(), 1);
  EXPECT_EQ(skin.BackBuffer().Width(), 10);
  EXPECT_EQ(host_.shownScale, 1);
}

TEST_F(SkinScaleTest, TwoTimesSetIsReadOnlyForRatiosAboveOne) {
  AddTwoTimesSet();
  TSkin one(folder_.Path(), "skin.ini", 0, 0, host_, nullptr);
  EXPECT_EQ(one.PictureScale(), 1);
  EXPECT_EQ(one.BackBuffer().Pixel(0, 0), kRed);

  host_.devicePixelRatio = 1.5;
  TSkin two(folder_.Path(), "skin.ini", 0, 0, host_, nullptr);
  ASSERT_EQ(two.PictureScale(), 2);
  EXPECT_EQ(two.BackBuffer().Width(), 20);
  EXPECT_EQ(two.BackBuffer().Pixel(0, 0), kGreen);
  EXPECT_EQ(host_.shownScale, 2);
  // Geometry stays logical: the button is where the skin file says, and its picture is copied
  // from the 2x set at twice its place.
  const TSkinButton* button = two.FindButton("B");
  ASSERT_NE(button, nullptr);
  // The skin file gives left, top, width and height: 2,2,4,4 becomes the rectangle from 2 to 6.
  EXPECT_EQ(button->Bounds(), (Rect{2, 2, 6, 6}));
  // Group -1 makes the button a check box, which shows the Down picture while checked.
  two.SetCheckGroup("B", -1);
  two.SetChecked("B", true);
  // Logical 2 to 6 covers buffer pixels 4 to 11, so 3 and 12 lie just outside.
  EXPECT_EQ(two.BackBuffer().Pixel(3, 3), kGreen);
  EXPECT_EQ(two.BackBuffer().Pixel(4, 4), kBlue);
  EXPECT_EQ(two.BackBuffer().Pixel(11, 11), kBlue);
  EXPECT_EQ(two.BackBuffer().Pixel(12, 12), kGreen);
  // The set lacks the 2x mask: the 1x mask shapes the window, and says so.
  two.ApplyWindowShape(0xFFFFFF);
  EXPECT_EQ(host_.shapeScale, 1);
}

TEST(EnlargedTest, RepeatsEveryPixel) {
  Bitmap picture = test::Solid(2, 1, kRed);
  picture.SetPixel(1, 0, kBlue);
  // Each pixel becomes a 2 x 2 block: the red one covers columns 0 and 1, the blue one columns 2
  // and 3, in both rows.
  const Bitmap large = Enlarged(picture, 2);
  ASSERT_EQ(large.Width(), 4);
  ASSERT_EQ(large.Height(), 2);
  EXPECT_EQ(large.Pixel(1, 1), kRed);
  EXPECT_EQ(large.Pixel(2, 0), kBlue);
  EXPECT_EQ(large.Pixel(3, 1), kBlue);
}

}  // namespace
}  // namespace korvane
