/*
 * Checks the calls by which a program reads and changes a skin: check groups, captions, spins,
 * sliders, levels, pictures shown in a button, and the window shape. Most tests build a small skin
 * in a temporary folder, call it by button name, then look at the button's fields, the pixels of
 * the back buffer, or what the fake host recorded. The host's counters also grow during setup, so
 * repaint tests note a count first and compare against it.
 */
#include <gtest/gtest.h>

#include "skin/skin.h"
#include "skin_fixture.h"
#include "support/param_name.h"

namespace korvane {
namespace {

using test::kDownColor;
using test::kNormalColor;
using test::SkinBuilder;
using test::Solid;

constexpr Rgb kRed = MakeColor(255, 0, 0);

class RadioGroupTest : public ::testing::Test {
 protected:
  // Button lines give name, left, top, width and height, so B covers columns 40 to 59 and rows 10
  // to 29. Pixels probed in the tests are chosen inside these areas.
  RadioGroupTest() : b({{"A,10,10,20,20", "B,40,10,20,20", "C,70,10,20,20", "D,100,10,20,20"}}) {
    const std::string_view names[] = {"A", "B", "C"};
    // A, B and C share group 2 and D is alone in group 3. B and D start checked, so a test can see
    // both a change within a group and that the other group is left alone.
    b.skin().SetCheckGroups(names, 2);
    b.skin().SetCheckGroup("D", 3);
    b.skin().SetChecked("B", true);
    b.skin().SetChecked("D", true);
  }
  SkinBuilder b;
};

TEST_F(RadioGroupTest, CheckingOneUnchecksTheOthersWithOnePresent) {
  const int shown = b.host.pictureShown;
  b.skin().SetChecked("C", true);
  EXPECT_FALSE(b.skin().IsChecked("A"));
  EXPECT_FALSE(b.skin().IsChecked("B"));
  EXPECT_TRUE(b.skin().IsChecked("C"));
  EXPECT_TRUE(b.skin().IsChecked("D"));  // another group
  // Two buttons change their look, but the picture is presented once, after both are redrawn.
  EXPECT_EQ(b.host.pictureShown, shown + 1);
  EXPECT_EQ(b.skin().BackBuffer().Pixel(50, 20), kNormalColor);
  EXPECT_EQ(b.skin().BackBuffer().Pixel(80, 20), kDownColor);
  EXPECT_TRUE(b.skin().FindButton("C")->MainZone.Down);
  EXPECT_FALSE(b.skin().FindButton("B")->MainZone.Down);
}

TEST_F(RadioGroupTest, UncheckingARadioButtonIsIgnored) {
  // A radio button is cleared only by checking another of its group, so the group never loses its
  // choice this way.
  b.skin().SetChecked("B", false);
  EXPECT_TRUE(b.skin().IsChecked("B"));
}

TEST(SetCheckedTest, CheckBoxSetsAndClears) {
  SkinBuilder b({{"A,10,10,20,20"}});
  b.skin().SetCheckGroup("A", -1);
  // A name that matches no button is skipped without disturbing the others in the list, and asking
  // for its state gives false.
  const std::string_view names[] = {"A", "Missing"};
  b.skin().SetCheckedList(names, true);
  EXPECT_TRUE(b.skin().IsChecked("A"));
  EXPECT_TRUE(b.skin().FindButton("A")->MainZone.Down);
  b.skin().SetChecked("A", false);
  EXPECT_FALSE(b.skin().IsChecked("A"));
  EXPECT_FALSE(b.skin().IsChecked("Missing"));
}

TEST(SetCaptionTest, SameTextDoesNotRepaint) {
  SkinBuilder b({{"A,10,10,20,20"}});
  b.skin().SetCaption("A", u"Hi");
  // The count is taken after the first caption, whose own repaint must not be counted.
  const int shown = b.host.pictureShown;
  b.skin().SetCaption("A", u"Hi");
  EXPECT_EQ(b.host.pictureShown, shown);
  b.skin().SetCaption("A", u"Ho");
  EXPECT_EQ(b.host.pictureShown, shown + 1);
}

TEST(SetCaptionStyleTest, NegativeColourAndEmptyRectangleKeepWhatWasThere) {
  SkinBuilder b({{"A,10,10,20,20"}});
  b.skin().SetCaptionStyle("A", u"One",
                           {.align = Alignment::Right,
                            .fontSize = 12,
                            .color = 0x112233,
                            .wordWrap = true,
                            .textRect = {1, 2, 30, 40}});
  // No colour is given and the rectangle has no width (left and right are both 5), so the earlier
  // colour and rectangle stay. Alignment, font size and word wrap are replaced, the last by its
  // default, false.
  b.skin().SetCaptionStyle("A", u"Two",
                           {.align = Alignment::Center, .fontSize = 10, .textRect = {5, 5, 5, 9}});
  // The reference is kept through the later calls, so it shows their effect only as long as the
  // skin changes the button in place.
  const TSkinButton& a = *b.skin().FindButton("A");
  EXPECT_EQ(a.Caption, u"Two");
  EXPECT_EQ(a.TextColor, 0x112233u);
  EXPECT_EQ(a.TextRect, (Rect{1, 2, 30, 40}));
  EXPECT_EQ(a.TextAlign, Alignment::Center);
  EXPECT_EQ(a.FontSize, 10);
  EXPECT_FALSE(a.WordWrap);
  EXPECT_TRUE(a.Enabled);
  b.skin().SetCaptionStyle("A", u"Three", {.align = Alignment::Center, .fontSize = 10, .disable = true});
  EXPECT_FALSE(a.Enabled);
  b.skin().SetCaptionStyle("A", u"Four", {.align = Alignment::Center, .fontSize = 10});
  EXPECT_FALSE(a.Enabled);  // disable false leaves Enabled as it is
}

TEST(SpinTest, ValuesAreClampedAndShownAsNumberOrText) {
  SkinBuilder b({{"S,10,10,50,20", "T,10,40,50,20"}});
  // The range is 0 to 5 and the value 9, so 5 is stored. As the number is to be shown, the caption
  // is made from the clamped value and the text passed is not used.
  b.skin().SetupSpin("S", 0, 5, 9, true, u"ignored");
  const TSkinButton& s = *b.skin().FindButton("S");
  EXPECT_EQ(s.SpinValue, 5);
  EXPECT_EQ(s.Caption, u"5");
  b.skin().SetSpinValue("S", -3, u"");
  EXPECT_EQ(s.SpinValue, 0);
  // Here the number is not to be shown, so the caption is the given text, whatever the value.
  b.skin().SetupSpin("T", 0, 5, 2, false, u"2000");
  EXPECT_EQ(b.skin().FindButton("T")->Caption, u"2000");
  // T covers 10,40 to 60,60. The arrows take the rightmost 15 columns, split at half height; row
  // 50 separates them, and column 44 separates them from the text.
  EXPECT_EQ(b.skin().FindButton("T")->SpinUp.Bounds, (Rect{45, 40, 60, 50}));
  EXPECT_EQ(b.skin().FindButton("T")->SpinDown.Bounds, (Rect{45, 51, 60, 60}));
  EXPECT_EQ(b.skin().FindButton("T")->SpinText.Bounds, (Rect{10, 40, 44, 60}));
}

// P was never set up as a spin, slider or level, so each call must leave its value at the initial
// -1 and the caption empty.
TEST(ValueOperationTest, OtherKindsKeepTheirValues) {
  SkinBuilder b({{"P,10,10,50,20"}});
  b.skin().SetSpinValue("P", 3, u"x");
  b.skin().SetSliderValue("P", 3);
  b.skin().SetLevelValue("P", 3);
  const TSkinButton& p = *b.skin().FindButton("P");
  EXPECT_EQ(p.SpinValue, -1);
  EXPECT_EQ(p.SliderValue, -1);
  EXPECT_EQ(p.LevelValue, -1);
  EXPECT_TRUE(p.Caption.empty());
}

struct LevelTextCase {
  int minimum;
  int maximum;
  int value;
  bool showText;
  std::u16string caption;
};

class LevelTextTest : public ::testing::TestWithParam<LevelTextCase> {};

// SetupLevel fixes the range and whether text is shown, and SetLevelValue then makes the caption,
// so the calls must come in this order.
TEST_P(LevelTextTest, PercentRoundedDown) {
  const LevelTextCase& c = GetParam();
  SkinBuilder b({{"L,10,10,100,10"}});
  b.skin().SetupLevel("L", c.minimum, c.maximum, 0, 0, c.showText, false);
  b.skin().SetLevelValue("L", c.value);
  EXPECT_EQ(b.skin().FindButton("L")->Caption, c.caption);
}

// For 230 in 212 to 255 the share is 18 * 100 / 43 = 41.8, shown as 41%. Values outside are
// clamped, 300 to 100% and 100 to 0%, but -1 shows a question mark. The range 5 to 5 has no width
// to divide by and gives 0%.
INSTANTIATE_TEST_SUITE_P(
    Values, LevelTextTest,
    ::testing::Values(LevelTextCase{0, 100, 57, true, u"57%"}, LevelTextCase{0, 100, -1, true, u"?"},
                      LevelTextCase{0, 100, 57, false, u""}, LevelTextCase{212, 255, 230, true, u"41%"},
                      LevelTextCase{212, 255, 300, true, u"100%"}, LevelTextCase{212, 255, 100, true, u"0%"},
                      LevelTextCase{5, 5, 9, true, u"0%"}),
    [](const ::testing::TestParamInfo<LevelTextCase>& p) {
      const LevelTextCase& c = p.param;
      // Test names may hold only letters, digits and underscores, so a value such as -1 cannot be
      // written as it is. The ending keeps the two cases with value 57 apart.
      return "range" + test::NumberName(c.minimum) + "_" + test::NumberName(c.maximum) + "_value" +
             test::NumberName(c.value) + (c.showText ? "_shown" : "_hidden");
    });

TEST(FindButtonTest, FirstOfSeveralWithOneNameAndExactCase) {
  SkinBuilder b({{"OK,10,10,20,20", "OK,40,10,20,20"}});
  ASSERT_NE(b.skin().FindButton("OK"), nullptr);
  EXPECT_EQ(b.skin().FindButton("OK")->Bounds().Left, 10);
  EXPECT_EQ(b.skin().FindButton("ok"), nullptr);
  // The second button stays in the skin although a search by name does not reach it.
  EXPECT_EQ(b.skin().Buttons().size(), 2u);
}

TEST(ConstructionTest, ButtonsSampleTheirColoursFromNormal) {
  SkinBuilder b({{"OK,10,20,30,40"}});
  const TSkinButton& ok = *b.skin().FindButton("OK");
  EXPECT_EQ(ok.Bounds(), (Rect{10, 20, 40, 60}));
  EXPECT_EQ(ok.LineColor, kNormalColor);
  // The text colour is the inverse of the sampled one, so it stands out: 0x112233 would give
  // 0xEEDDCC.
  EXPECT_EQ(ok.TextColor, kNormalColor ^ 0xFFFFFFu);
  EXPECT_EQ(ok.TextRect, ok.Bounds());
  EXPECT_EQ(ok.Kind, TSkinButtonKind::skButton);
  EXPECT_EQ(b.host.imagePosition, (Point{0, 0}));
  EXPECT_EQ(b.skin().BackBuffer().Pixel(0, 0), kNormalColor);
}

TEST(ConstructionTest, MissingSkinFileGivesAnEmptySkin) {
  test::FakeHost host;
  test::TempDir folder;
  TSkin skin(folder.Path(), "absent.ini", 5, 6, host, nullptr);
  EXPECT_TRUE(skin.Buttons().empty());
  EXPECT_FALSE(skin.NormalPicture().has_value());
  EXPECT_TRUE(skin.BackBuffer().IsEmpty());
  // Without a skin file the start position is -1,-1, not the 5,6 given to the constructor.
  EXPECT_EQ(skin.StartPos(), (Point{-1, -1}));
  skin.SetCaption("anything", u"x");  // does nothing
  // There are no pictures and no buttons to work on; the test passes if these calls simply return.
  skin.PaintAll();
  skin.ProcessMouse(1, 1, true, true);
}

TEST(ConstructionTest, PicturePathsCannotLeaveTheSkinFolder) {
  test::TempDir outside;
  // WritePicture has no using declaration above; it is found through the namespace of its TempDir
  // argument.
  WritePicture(outside, "secret.bmp", Solid(4, 4, kRed));
  test::TempDir folder;
  // The climb goes up one level and down into the other folder, so it names the existing picture
  // if both temporary folders have the same parent. The second skin file names it by its absolute
  // path.
  const std::string climb = "../" + outside.Path().filename().string() + "/secret.bmp";
  folder.WriteText("a.ini", "[SCREEN]\nNormal=" + climb + "\n");
  folder.WriteText("b.ini", "[SCREEN]\nNormal=" + (outside.Path() / "secret.bmp").string() + "\n");
  test::FakeHost host;
  EXPECT_FALSE(TSkin(folder.Path(), "a.ini", 0, 0, host, nullptr).NormalPicture().has_value());
  EXPECT_FALSE(TSkin(folder.Path(), "b.ini", 0, 0, host, nullptr).NormalPicture().has_value());
}

TEST(ConstructionTest, BackslashesSeparateFolders) {
  test::TempDir folder;
  WritePicture(folder, "sub/n.bmp", Solid(4, 4, kRed));
  // After C++ escaping the skin file reads sub\n.bmp, with one backslash as the separator.
  folder.WriteText("a.ini", "[SCREEN]\nNormal=sub\\n.bmp\nStartPosi=12,-3\n");
  test::FakeHost host;
  TSkin skin(folder.Path(), "a.ini", 0, 0, host, nullptr);
  ASSERT_TRUE(skin.NormalPicture().has_value());
  EXPECT_EQ(skin.StartPos(), (Point{12, -3}));
}

TEST(ConstructionTest, ThumbTransparentColourFromItsLeftMiddlePixel) {
  Bitmap thumb = Solid(6, 9, kRed);
  // The picture is 9 high, so the middle row is 9 / 2 = 4, and only this pixel has the transparent
  // colour.
  thumb.SetPixel(0, 4, 0x0000AA);
  SkinBuilder b({{"S,0,0,100,20"}, 200, 120, true, thumb});
  // The lowest value puts the thumb at the left end of a button placed at 0,0, so thumb and back
  // buffer coordinates agree.
  b.skin().SetupSlider("S", 0, 4, 0, false);
  EXPECT_EQ(b.skin().FindButton("S")->Thumb.Bounds, (Rect{0, 0, 6, 9}));
  b.skin().PaintAll();
  EXPECT_EQ(b.skin().BackBuffer().Pixel(0, 4), kDownColor);  // transparent: the fill shows through
  EXPECT_EQ(b.skin().BackBuffer().Pixel(1, 4), kRed);
}

TEST(ShowPictureFileTest, PictureBecomesPartOfTheBackground) {
  SkinBuilder b({{"Pic,10,10,20,20", "P,50,50,10,10"}});
  // The picture is 30 x 30 but the button only 20 x 20, so it is cut at the button's edge: pixel
  // 29 is red and pixel 30 keeps the background.
  WritePicture(b.folder, "bat.bmp", Solid(30, 30, kRed));
  b.skin().MakePicture("Pic");
  b.skin().MakePicture("P");
  const int shown = b.host.pictureShown;
  b.skin().ShowPictureFile("Pic", b.folder.Path(), "bat.bmp");
  EXPECT_EQ(b.host.pictureShown, shown + 1);
  EXPECT_EQ(b.skin().BackBuffer().Pixel(10, 10), kRed);
  EXPECT_EQ(b.skin().BackBuffer().Pixel(29, 29), kRed);
  EXPECT_EQ(b.skin().BackBuffer().Pixel(30, 30), kNormalColor);
  // A full repaint starts again from the normal picture, so red survives only because it was
  // copied into that picture and not just into the back buffer.
  b.skin().PaintAll();
  EXPECT_EQ(b.skin().BackBuffer().Pixel(10, 10), kRed);
  ASSERT_TRUE(b.skin().NormalPicture().has_value());
  EXPECT_EQ(b.skin().NormalPicture()->Pixel(15, 15), kRed);
  b.skin().ShowPictureFile("P", b.folder.Path(), "missing.bmp");
  EXPECT_EQ(b.host.pictureShown, shown + 2);  // PaintAll only; a missing file shows nothing
}

TEST(ShowPictureFileTest, OnlyPictureButtons) {
  SkinBuilder b({{"Pic,10,10,20,20"}});
  WritePicture(b.folder, "bat.bmp", Solid(30, 30, kRed));
  // MakePicture was not called for this button, so the file is ignored although it exists.
  b.skin().ShowPictureFile("Pic", b.folder.Path(), "bat.bmp");
  EXPECT_EQ(b.skin().BackBuffer().Pixel(10, 10), kNormalColor);
}

TEST(BringImageToFrontTest, AsksTheHost) {
  SkinBuilder b({{"P,10,10,20,20"}});
  b.skin().BringImageToFront();
  EXPECT_EQ(b.host.broughtToFront, 1);
}

TEST(WindowShapeTest, DiscMaskGivesItsRuns) {
  SkinBuilder b({{"P,10,10,20,20"}, 200, 120, true, std::nullopt, "Mask=mask.bmp\n"});
  // Black marks the window and white is transparent. The mask is written after the builder is
  // made, but must be there before the shape is applied.
  Bitmap mask = Solid(5, 3, 0xFFFFFF);
  mask.Fill({1, 0, 4, 1}, 0);
  mask.Fill({0, 1, 5, 2}, 0);
  mask.SetPixel(2, 2, 0);
  WritePicture(b.folder, "mask.bmp", mask);
  b.skin().ApplyWindowShape(0xFFFFFF);
  ASSERT_TRUE(b.host.shape.has_value());
  // One rectangle for each run in a row, with right and bottom exclusive: columns 1 to 3 of row 0
  // give {1, 0, 4, 1}.
  EXPECT_EQ(*b.host.shape, (std::vector<Rect>{{1, 0, 4, 1}, {0, 1, 5, 2}, {2, 2, 3, 3}}));
}

// A shape read with the skin's files is the one the mask gave then; it serves the colour it was
// read for, and any other colour reads the mask as it is now.
TEST(WindowShapeTest, AShapeReadWithTheFilesServesItsColour) {
  SkinBuilder b({{"P,10,10,20,20"}, 200, 120, true, std::nullopt, "Mask=mask.bmp\n"});
  Bitmap before = Solid(5, 3, 0xFFFFFF);
  before.Fill({1, 0, 4, 1}, 0);
  WritePicture(b.folder, "mask.bmp", before);
  SkinFiles files = ReadSkinFiles(b.folder.Path(), "skin.ini");
  ReadWindowShape(files, 0xFFFFFF);
  // The mask changes after it was read with the files.
  Bitmap after = Solid(5, 3, 0xFFFFFF);
  after.Fill({0, 2, 5, 3}, 0);
  WritePicture(b.folder, "mask.bmp", after);
  // The files are moved into the skin and must not be used afterwards.
  TSkin skin(std::move(files), 0, 0, b.host, nullptr);
  struct Case {
    Rgb transparent;
    std::vector<Rect> shape;
  };
  // With black transparent, the changed mask leaves its white rows 0 and 1. They stay two
  // rectangles, as equal rows are not merged. The first colour comes again last to show that
  // reading for another colour did not replace the stored shape.
  const Case cases[] = {
      {0xFFFFFF, {{1, 0, 4, 1}}},                // as read with the files
      {0x000000, {{0, 0, 5, 1}, {0, 1, 5, 2}}},  // another colour: the mask as it is now
      {0xFFFFFF, {{1, 0, 4, 1}}},                // and the files' shape again
  };
  for (const Case& c : cases) {
    skin.ApplyWindowShape(c.transparent);
    ASSERT_TRUE(b.host.shape.has_value()) << std::hex << c.transparent;
    EXPECT_EQ(*b.host.shape, c.shape) << std::hex << c.transparent;
  }
}

TEST(WindowShapeTest, UnreadableMaskRemovesTheShape) {
  SkinBuilder b({{"P,10,10,20,20"}, 200, 120, true, std::nullopt, "Mask=missing.bmp\n"});
  b.skin().ApplyWindowShape(0xFFFFFF);
  // The host is called once, with no shape, which differs from not being called at all.
  EXPECT_EQ(b.host.shapeSet, 1);
  EXPECT_FALSE(b.host.shape.has_value());
}

TEST(WindowShapeTest, NoOwnerNoShape) {
  SkinBuilder b({{"P,10,10,20,20"}});
  // Without an owner window there is nothing to shape, so the host gets no call, not even one to
  // remove a shape.
  b.host.hasOwner = false;
  b.skin().ApplyWindowShape(0xFFFFFF);
  EXPECT_EQ(b.host.shapeSet, 0);
}

}  // namespace
}  // namespace korvane
