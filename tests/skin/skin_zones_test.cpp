// Skins keep of their state pictures only the zones their buttons are drawn from, and paint
// exactly as with the whole pictures.
#include <gtest/gtest.h>

#include <fstream>
#include <future>
#include <string>
#include <vector>

#include "skin/bmp_writer.h"
#include "skin/picture_files.h"
#include "skin_exercise.h"
#include "skin_fixture.h"
#include "support/temp_dir.h"

namespace korvane {
namespace {

constexpr int kWidth = 160;
constexpr int kHeight = 120;

Bitmap Gradient(int state) {
  return test::GradientPicture(kWidth, kHeight, state);
}

struct LayoutCase {
  std::string name;
  std::vector<std::string> lines;  // BUTTONPOS values
  Bitmap thumb;
};

Bitmap Thumb(int width, int height) {
  Bitmap thumb = *Bitmap::Create(width, height);
  thumb.Fill(thumb.Bounds(), MakeColor(255, 255, 255));  // the transparent colour at (0, h / 2)
  thumb.Fill({1, 0, width - 1, height}, MakeColor(200, 0, 0));
  return thumb;
}

class SkinZonesTest : public ::testing::TestWithParam<LayoutCase> {
 protected:
  void SetUp() override {
    test::WriteGradientSkin(folder_.Path(), kWidth, kHeight, GetParam().thumb, GetParam().lines);
    std::filesystem::create_directory(whole_ / "skin");
    test::WriteWholePictureSkin(folder_.Path(), "skin.ini", whole_ / "skin", kWidth, kHeight);
  }

  test::TempDir folder_;
  test::TempDir whole_;
};

TEST_P(SkinZonesTest, PaintsAsWithWholePictures) {
  test::FakeHost zonedHost;
  test::FakeHost wholeHost;
  TSkin zoned(folder_.Path(), "skin.ini", 0, 0, zonedHost, nullptr);
  TSkin whole(whole_ / "skin", "skin.ini", 0, 0, wholeHost, nullptr);
  ASSERT_TRUE(zoned.NormalPicture().has_value());
  const std::vector<std::uint64_t> zonedTrace = test::ExerciseSkin(zoned);
  const std::vector<std::uint64_t> wholeTrace = test::ExerciseSkin(whole);
  ASSERT_EQ(zonedTrace.size(), wholeTrace.size());
  for (std::size_t i = 0; i < zonedTrace.size(); ++i) ASSERT_EQ(zonedTrace[i], wholeTrace[i]) << "step " << i;
  EXPECT_TRUE(std::ranges::equal(zoned.BackBuffer().Bytes(), whole.BackBuffer().Bytes()));
}

TEST_P(SkinZonesTest, KeepsNoMoreThanTheButtonsZones) {
  test::FakeHost host;
  TSkin skin(folder_.Path(), "skin.ini", 0, 0, host, nullptr);
  const std::vector<Rect> zones = CopiedZones(skin.Buttons());
  std::int64_t covered = 0;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      bool in = false;
      for (const Rect& z : zones) in = in || z.Contains(x, y);
      covered += in ? 1 : 0;
      ASSERT_EQ(skin.NormalPicture()->Keeps({x, y, x + 1, y + 1}), in) << x << "," << y;
    }
  }
  // Four pictures of the covered pixels, give or take the row padding of each piece.
  EXPECT_LE(skin.StatePictureBytes(), static_cast<std::size_t>(covered) * 3 * 4 + 4 * 3 * 64 * kHeight);
  EXPECT_LT(skin.StatePictureBytes(), static_cast<std::size_t>(kWidth) * kHeight * 3 * 4);
}

// However many zones a picture has, and however often the skin is drawn, given back and brought
// back, each picture file is opened once.
TEST_P(SkinZonesTest, OpensEachPictureFileOnce) {
  std::size_t pictures = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder_.Path()))
    pictures += entry.path().extension() == ".bmp" ? 1u : 0u;
  const std::size_t before = PictureFiles::Shared().Openings();
  test::FakeHost host;
  TSkin skin(folder_.Path(), "skin.ini", 0, 0, host, nullptr);
  const std::vector<std::uint64_t> first = test::ExerciseSkin(skin);
  skin.ReleasePictures();
  ASSERT_TRUE(skin.PicturesReleased());
  skin.RestorePictures();
  test::ExerciseSkin(skin);
  EXPECT_EQ(PictureFiles::Shared().Openings() - before, pictures);
}

// The files read on another thread build the skin the folder and file name build.
TEST_P(SkinZonesTest, FilesReadAsideBuildTheSameSkin) {
  std::future<SkinFiles> files =
      std::async(std::launch::async, [this] { return ReadSkinFiles(folder_.Path(), "skin.ini"); });
  test::FakeHost asideHost;
  test::FakeHost directHost;
  TSkin aside(files.get(), 3, 4, asideHost, nullptr);
  TSkin direct(folder_.Path(), "skin.ini", 3, 4, directHost, nullptr);
  EXPECT_EQ(asideHost.imagePosition, directHost.imagePosition);
  ASSERT_EQ(aside.Buttons().size(), direct.Buttons().size());
  for (std::size_t i = 0; i < aside.Buttons().size(); ++i) {
    EXPECT_EQ(aside.Buttons()[i]->Name, direct.Buttons()[i]->Name);
    EXPECT_EQ(aside.Buttons()[i]->LineColor, direct.Buttons()[i]->LineColor);
  }
  EXPECT_EQ(test::ExerciseSkin(aside), test::ExerciseSkin(direct));
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, SkinZonesTest,
    ::testing::Values(
        LayoutCase{"PlainButtons", {"A,10,10,30,20", "B,50,10,30,20", "C,20,25,40,30"}, Thumb(10, 8)},
        // Ring centres inside, outside to the right and below, and left of and above the Bounds:
        // the track fill's quadrant pieces reach from the centre to the track's edges.
        LayoutCase{
            "ArcSliders",
            {"Inside,10,10,60,60,40,40,30,12,40,70,70,40", "Outside,80,10,40,40,140,70,60,20,140,10,80,70",
             "Before,100,70,50,40,90,60,40,10,130,60,100,110"},
            Thumb(10, 8)},
        // A thumb wider than half its track, and tracks at the picture's edges.
        LayoutCase{"WideThumbs", {"S,0,0,16,10", "T,140,100,20,20", "U,60,50,30,12"}, Thumb(28, 10)},
        LayoutCase{"Overlapping",
                   {"A,10,10,60,40", "A,30,30,60,40", "B,0,0,160,8", "C,150,110,30,30"},
                   Thumb(10, 8)}),
    [](const ::testing::TestParamInfo<LayoutCase>& param) { return param.param.name; });

// A skin without buttons never copies from its Over, Down and Disable pictures: they are not
// loaded, and the normal one keeps no zones beside the back buffer.
TEST(SkinWithoutButtonsTest, KeepsOnlyItsBackBuffer) {
  test::TempDir folder;
  ASSERT_TRUE(SaveBmp24(folder / "normal.bmp", Gradient(0)));
  ASSERT_TRUE(SaveBmp24(folder / "over.bmp", Gradient(1)));
  std::ofstream(folder / "skin.ini") << "[SCREEN]\nNormal=normal.bmp\nOver=over.bmp\n[BUTTONPOS]\n";
  test::FakeHost host;
  TSkin skin(folder.Path(), "skin.ini", 0, 0, host, nullptr);
  ASSERT_TRUE(skin.NormalPicture().has_value());
  EXPECT_EQ(skin.StatePictureBytes(), 0u);
  EXPECT_EQ(skin.BackBuffer().Pixel(17, 9), Gradient(0).Pixel(17, 9));
}

}  // namespace
}  // namespace korvane
