// A hidden window gives back its skins' pictures and its backing store, and shows exactly what it
// showed before when it is shown again.
#include <QBackingStore>

#include "skin/picture_loader.h"
#include "ui/main_window_fixture.h"

namespace korvane::test {
namespace {

class HiddenMemoryTest : public MainWindowTest {
 protected:
  std::vector<TSkin*> Skins() {
    std::vector<TSkin*> skins{window->FrameSkin()};
    for (const auto& page : window->Pages()) skins.push_back(page->Skin());
    return skins;
  }
  std::vector<ByteBuffer> BackBuffers() {
    std::vector<ByteBuffer> buffers;
    for (TSkin* skin : Skins())
      buffers.emplace_back(skin->BackBuffer().Bytes().begin(), skin->BackBuffer().Bytes().end());
    return buffers;
  }
  bool AllReleased() {
    for (TSkin* skin : Skins()) {
      if (!skin->PicturesReleased()) return false;
    }
    return true;
  }
  void Report(std::uint8_t reading) {
    const std::array<std::uint8_t, 5> data{0x75, reading, 0, 0, 0};
    window->Battery().HandleBatteryReport(data);
  }
};

TEST_F(HiddenMemoryTest, HidingReleasesAndShowingBringsBackTheSamePictures) {
  MainWindow& f = StartConnected();
  f.ResetSkinStates();
  const std::vector<ByteBuffer> shown = BackBuffers();

  f.hide();
  ASSERT_TRUE(QTest::qWaitFor([&] { return AllReleased(); }, 5000));
  for (TSkin* skin : Skins()) EXPECT_EQ(skin->StatePictureBytes(), 0u);
  ASSERT_NE(f.backingStore(), nullptr);
  EXPECT_EQ(f.backingStore()->size(), QSize(1, 1));

  f.show();
  EXPECT_FALSE(AllReleased());
  EXPECT_EQ(BackBuffers(), shown);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
  QTest::qWait(10);
  EXPECT_EQ(f.backingStore()->size(), f.size());
}

// A battery reading while hidden paints nothing (the pictures stay given back); the next show
// paints it, exactly as a window that stayed visible shows the same state.
TEST_F(HiddenMemoryTest, AReadingWhileHiddenIsPaintedAtTheNextShow) {
  MainWindow& f = StartConnected();
  ClickFrame("BUTTON_EXIT");
  ASSERT_FALSE(f.isVisible());
  ASSERT_TRUE(QTest::qWaitFor([&] { return AllReleased(); }, 5000));

  Report(230);
  QTest::qWait(10);
  EXPECT_TRUE(AllReleased());

  f.OnTrayConfig();
  ASSERT_TRUE(f.isVisible());
  const auto picture =
      LoadPicture(std::filesystem::path(KORVANE_PROGRAM_DIR) / "skins" / "BatteryState2.bmp");
  ASSERT_TRUE(picture.has_value());
  const Rect at = f.FrameSkin()->FindButton("BatteryImage")->Bounds();
  EXPECT_EQ(f.FrameSkin()->BackBuffer().Pixel(at.Left + 3, at.Top + 3), picture->Pixel(3, 3));
  EXPECT_EQ(f.FrameSkin()->FindButton("Battery")->LevelValue, 230);
  const std::vector<ByteBuffer> shown = BackBuffers();
  f.Battery().ShowBattery();
  EXPECT_EQ(BackBuffers(), shown);
}

// Charging while in the tray runs no charger timer and paints nothing; the window shown then shows
// the frame of the animation it has reached, as a window that stayed visible does.
TEST_F(HiddenMemoryTest, ChargingWhileHiddenPaintsOnlyAtTheNextShow) {
  MainWindow& f = StartConnected();
  Report(0);
  ASSERT_TRUE(f.Battery().Charging());
  ClickFrame("BUTTON_EXIT");
  ASSERT_FALSE(f.isVisible());
  ASSERT_TRUE(QTest::qWaitFor([&] { return AllReleased(); }, 5000));

  for (int report = 0; report < 3; ++report) {
    QTest::qWait(400);
    Report(0);
    EXPECT_TRUE(AllReleased());
  }
  EXPECT_TRUE(f.Battery().Charging());

  f.OnTrayConfig();
  ASSERT_TRUE(f.isVisible());
  const std::vector<ByteBuffer> shown = BackBuffers();
  // What a visible window paints for the state reached.
  f.Battery().ShowBattery();
  EXPECT_EQ(BackBuffers(), shown);
  EXPECT_GT(f.Battery().Frame(), 1);
}

// A window that stays in the tray after the arrival gives its pictures back before it was ever
// shown, and shows them when asked.
TEST_F(HiddenMemoryTest, AHideStartReleasesAfterTheArrival) {
  MainWindow& f = StartConnected(StartRequest::Hide);
  EXPECT_TRUE(AllReleased());
  f.OnTrayConfig();
  EXPECT_TRUE(f.isVisible());
  EXPECT_FALSE(AllReleased());
  EXPECT_EQ(f.FrameSkin()->BackBuffer().Width(), f.width());
  EXPECT_TRUE(f.FrameSkin()->IsChecked("Button Page"));
}

}  // namespace
}  // namespace korvane::test
