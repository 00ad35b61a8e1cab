// A hidden window's skins give their pictures back and bring them back as they were.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "skin/bmp_writer.h"
#include "skin_exercise.h"
#include "skin_fixture.h"
#include "support/temp_dir.h"

namespace korvane {
namespace {

constexpr int kWidth = 120;
constexpr int kHeight = 80;

Bitmap Thumb() {
  Bitmap thumb = *Bitmap::Create(8, 6);
  thumb.Fill(thumb.Bounds(), MakeColor(255, 255, 255));
  thumb.Fill({1, 0, 7, 6}, MakeColor(0, 0, 200));
  return thumb;
}

const std::vector<std::string> kLines = {"Push,10,10,30,16", "Check,50,10,30,16", "Level,10,40,60,12",
                                         "Ring,70,30,40,40,90,50,20,8,90,70,110,50", "Picture,90,5,20,20"};

// What a window does to its skin before it is hidden: captions (some reaching beyond their
// buttons), checked and disabled buttons, values, and a picture file shown in the background.
void Decorate(TSkin& skin, const std::filesystem::path& folder) {
  skin.SetCaption("Push", u"a caption wider than its button");
  skin.SetButtonImages("Push", folder, "Normal.bmp", "Over.bmp", "Down.bmp", {12, 60, 30, 75}, "");
  skin.SetCheckGroup("Check", -1);
  skin.SetChecked("Check", true);
  skin.SetupLevel("Level", 0, 100, 40, 50, true, false);
  skin.SetupSlider("Ring", 0, 10, 7, false);
  skin.MakePicture("Picture");
  skin.PaintAll();
  skin.ShowPictureFile("Picture", folder, "Over.bmp");
  skin.SetEnabled("Push", false);
}

struct Snapshot {
  ByteBuffer backBuffer;
  std::vector<Rgb> normal;  // every pixel of the normal picture's zones
};

Snapshot Take(const TSkin& skin) {
  Snapshot s;
  s.backBuffer.assign(skin.BackBuffer().Bytes().begin(), skin.BackBuffer().Bytes().end());
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) s.normal.push_back(skin.NormalPicture()->Pixel(x, y));
  }
  return s;
}

class SkinReleaseTest : public ::testing::Test {
 protected:
  void SetUp() override { test::WriteGradientSkin(folder_.Path(), kWidth, kHeight, Thumb(), kLines); }
  test::TempDir folder_;
  test::FakeHost host_;
};

TEST_F(SkinReleaseTest, RestoredPicturesAreThePicturesReleased) {
  TSkin skin(folder_.Path(), "skin.ini", 0, 0, host_, nullptr);
  Decorate(skin, folder_.Path());
  const Snapshot before = Take(skin);
  const std::size_t backBufferBytes = skin.BackBuffer().Bytes().size();

  skin.ReleasePictures();
  ASSERT_TRUE(skin.PicturesReleased());
  EXPECT_TRUE(skin.BackBuffer().IsEmpty());
  EXPECT_EQ(skin.StatePictureBytes(), 0u);
  EXPECT_EQ(skin.OwnPictureBytes(), 0u);
  EXPECT_TRUE(skin.NormalPicture().has_value());  // the skin still counts as built
  // Only what was painted is kept: a part of the back buffer.
  EXPECT_LT(skin.ReleasedBytes(), backBufferBytes / 2);

  skin.RestorePictures();
  EXPECT_FALSE(skin.PicturesReleased());
  const Snapshot after = Take(skin);
  EXPECT_EQ(after.backBuffer, before.backBuffer);
  EXPECT_EQ(after.normal, before.normal);
}

// Whatever draws into a released skin brings its pictures back first: the result is what the
// same drawing gives on a skin that was never released.
TEST_F(SkinReleaseTest, DrawingIntoAReleasedSkinDrawsOnItsPictures) {
  using Step = std::function<void(TSkin&)>;
  const std::vector<std::pair<std::string, Step>> steps = {
      {"repaint", [](TSkin& s) { s.SetCaption("Check", u"new"); }},
      {"mouse", [](TSkin& s) { s.ProcessMouse(20, 15, true, true); }},
      {"hover", [](TSkin& s) { s.ProcessMouse(20, 15, true, false); }},
      {"level", [](TSkin& s) { s.SetLevelValue("Level", 90); }},
      {"slider", [](TSkin& s) { s.SetSliderValue("Ring", 2); }},
      {"picture", [this](TSkin& s) { s.ShowPictureFile("Picture", folder_.Path(), "Down.bmp"); }},
      {"present", [](TSkin& s) { s.Present(true); }},
  };
  for (const auto& [name, step] : steps) {
    test::FakeHost keptHost;
    test::FakeHost releasedHost;
    TSkin kept(folder_.Path(), "skin.ini", 0, 0, keptHost, nullptr);
    TSkin released(folder_.Path(), "skin.ini", 0, 0, releasedHost, nullptr);
    Decorate(kept, folder_.Path());
    Decorate(released, folder_.Path());
    released.ReleasePictures();
    step(kept);
    step(released);
    EXPECT_FALSE(released.PicturesReleased()) << name;
    const Snapshot a = Take(kept);
    const Snapshot b = Take(released);
    EXPECT_EQ(a.backBuffer, b.backBuffer) << name;
    EXPECT_EQ(a.normal, b.normal) << name;
  }
}

// A skin shown again and hidden again, with or without drawing in between, keeps what it shows:
// after a second release and restore it is what a skin never released shows after the same
// drawing.
TEST_F(SkinReleaseTest, ASecondReleaseKeepsWhatWasDrawnSinceTheFirst) {
  using Step = std::function<void(TSkin&)>;
  const std::vector<std::pair<std::string, Step>> steps = {
      {"nothing", [](TSkin&) {}},
      {"repaint", [](TSkin& s) { s.SetCaption("Check", u"new"); }},
      {"hover", [](TSkin& s) { s.ProcessMouse(20, 15, true, false); }},
      {"level", [](TSkin& s) { s.SetLevelValue("Level", 90); }},
      {"slider", [](TSkin& s) { s.SetSliderValue("Ring", 2); }},
      {"picture", [this](TSkin& s) { s.ShowPictureFile("Picture", folder_.Path(), "Down.bmp"); }},
      {"focus", [](TSkin& s) { s.SetFocus(s.FindButton("Ring")); }},
      {"focus gone", [](TSkin& s) { s.SetFocus(nullptr); }},
  };
  for (const auto& [name, step] : steps) {
    test::FakeHost keptHost;
    test::FakeHost cycledHost;
    TSkin kept(folder_.Path(), "skin.ini", 0, 0, keptHost, nullptr);
    TSkin cycled(folder_.Path(), "skin.ini", 0, 0, cycledHost, nullptr);
    for (TSkin* skin : {&kept, &cycled}) {
      Decorate(*skin, folder_.Path());
      skin->SetFocus(skin->FindButton("Check"));
    }
    cycled.ReleasePictures();
    cycled.RestorePictures();
    step(kept);
    step(cycled);
    cycled.ReleasePictures();
    ASSERT_TRUE(cycled.PicturesReleased()) << name;
    cycled.RestorePictures();
    const Snapshot a = Take(kept);
    const Snapshot b = Take(cycled);
    EXPECT_EQ(a.backBuffer, b.backBuffer) << name;
    EXPECT_EQ(a.normal, b.normal) << name;
  }
}

// A normal picture file that changed while the window was hidden is what it shows afterwards,
// with the buttons painted anew on it; one that went away leaves a black picture of the same size.
TEST_F(SkinReleaseTest, AChangedOrMissingFileIsPaintedAnew) {
  TSkin skin(folder_.Path(), "skin.ini", 0, 0, host_, nullptr);
  Decorate(skin, folder_.Path());
  skin.ReleasePictures();
  const Bitmap replaced = test::GradientPicture(kWidth, kHeight, 3);
  ASSERT_TRUE(SaveBmp24(folder_ / "Normal.bmp", replaced));
  skin.RestorePictures();
  EXPECT_EQ(skin.BackBuffer().Pixel(2, 70), replaced.Pixel(2, 70));  // outside every button

  skin.ReleasePictures();
  std::filesystem::remove(folder_ / "Normal.bmp");
  skin.RestorePictures();
  EXPECT_EQ(skin.BackBuffer().Width(), kWidth);
  EXPECT_EQ(skin.BackBuffer().Height(), kHeight);
  EXPECT_EQ(skin.BackBuffer().Pixel(2, 70), 0u);
  EXPECT_TRUE(skin.NormalPicture().has_value());
  // Released without a file to come back to, it stays as it is.
  skin.ReleasePictures();
  EXPECT_FALSE(skin.PicturesReleased());
}

}  // namespace
}  // namespace korvane
