// The battery gauge and picture of the frame, fed with the mouse's battery reports.
#include "skin/picture_loader.h"
#include "ui/main_window_fixture.h"

namespace korvane::test {
namespace {

class BatteryDisplayTest : public MainWindowTest {
 protected:
  void Report(std::uint8_t reading) {
    const std::array<std::uint8_t, 5> data{0x75, reading, 0, 0, 0};
    window->Battery().HandleBatteryReport(data);
  }

  int GaugeValue() { return window->FrameSkin()->FindButton("Battery")->LevelValue; }

  // The frame shows this picture where "BatteryImage" is.
  bool Shows(const std::string& file) {
    const auto picture = LoadPicture(std::filesystem::path(KORVANE_PROGRAM_DIR) / "skins" / file);
    if (!picture) return false;
    const Rect at = window->FrameSkin()->FindButton("BatteryImage")->Bounds();
    const Bitmap& shown = window->FrameSkin()->BackBuffer();
    for (int y = 0; y < std::min(at.Height(), picture->Height()); ++y)
      for (int x = 0; x < std::min(at.Width(), picture->Width()); ++x)
        if (shown.Pixel(at.Left + x, at.Top + y) != picture->Pixel(x, y)) return false;
    return true;
  }
};

TEST_F(BatteryDisplayTest, ReportsMoveTheGaugeAndThePicture) {
  StartConnected();
  EXPECT_EQ(GaugeValue(), -1);
  EXPECT_TRUE(Shows("BatteryStateNone.bmp"));
  // Default limits 212 and 255, valid readings up to 249.
  Report(230);
  EXPECT_EQ(GaugeValue(), 230);
  EXPECT_TRUE(Shows("BatteryState2.bmp"));
  Report(212);
  EXPECT_EQ(GaugeValue(), 221);
  EXPECT_TRUE(Shows("BatteryState1.bmp"));
  // Out of the valid range: ignored.
  Report(252);
  EXPECT_EQ(GaugeValue(), 221);
}

TEST_F(BatteryDisplayTest, ChargingAnimatesAndStopsAfterTheLastReport) {
  StartConnected();
  Report(0);
  ASSERT_TRUE(window->Battery().Charging());
  // The charging report starts the animation; its first tick shows the second frame.
  BatteryMonitor& battery = window->Battery();
  battery.OnChargerTimer();
  EXPECT_TRUE(Shows("BatteryState1.bmp"));
  battery.OnChargerTimer();
  EXPECT_TRUE(Shows("BatteryState2.bmp"));
  battery.OnChargerTimer();
  EXPECT_TRUE(Shows("BatteryState3.bmp"));
  // The fourth tick without a charging report ends the animation: level unknown.
  battery.OnChargerTimer();
  EXPECT_FALSE(battery.Charging());
  EXPECT_TRUE(Shows("BatteryStateNone.bmp"));
}

TEST_F(BatteryDisplayTest, FullReportWhileChargingShowsFull) {
  StartConnected();
  Report(0);
  Report(255);
  EXPECT_FALSE(window->Battery().Charging());
  EXPECT_EQ(GaugeValue(), 255);
  EXPECT_TRUE(Shows("BatteryState6.bmp"));
}

}  // namespace
}  // namespace korvane::test
