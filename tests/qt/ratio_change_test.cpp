// A window that moves to a screen of another device pixel ratio takes that ratio's picture set:
// its skins look exactly as skins built for that screen, whatever was set up on them, and back
// on the first screen exactly as they did there. The offscreen platform is given two screens, of
// ratio 1 and 2.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "qt/qt_skin_host.h"
#include "qt/qt_text_drawer.h"
#include "skin/skin.h"
#include "skin/window_button_names.h"
#include "support/qt_application.h"
#include "support/ratio_skin_host.h"
#include "support/temp_dir.h"

namespace korvane {
namespace {

namespace names = button_names;
const std::filesystem::path kSkinFolder = std::filesystem::path(KORVANE_PROGRAM_DIR) / "skins";

// Two screens side by side for the offscreen platform, chosen before the application starts.
class TwoScreens {
 public:
  TwoScreens() {
    const std::filesystem::path config = dir_.Path() / "screens.json";
    std::ofstream(config) << R"({"screens": [
      {"name": "one", "x": 0, "y": 0, "width": 1920, "height": 1080, "logicalDpi": 96, "dpr": 1},
      {"name": "two", "x": 1920, "y": 0, "width": 3840, "height": 2160, "logicalDpi": 96, "dpr": 2}]})";
    setenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config.string()).c_str(), 1);
  }

 private:
  test::TempDir dir_;
};

using test::RatioHost;

struct RatioCase {
  std::string what;
  std::string_view skinFile;
  // What a window sets up on the skin before it is shown.
  std::function<void(TSkin&)> setUp;
};

void PrintTo(const RatioCase& c, std::ostream* os) {
  *os << c.what;
}

// A caption, and the focus on the first control that takes it.
void CaptionAndFocus(TSkin& skin, std::string_view name) {
  skin.SetCaptionStyle(name, u"Profile 1 拾",
                       {.align = Alignment::Center, .fontSize = 10, .color = 0xFFFFFF});
  for (const auto& button : skin.Buttons()) {
    if (TSkin::Focusable(*button)) {
      skin.SetFocus(button.get());
      break;
    }
  }
}

const RatioCase kCases[] = {
    {"FrameWithBatteryPicture", names::kFrameSkinFile,
     [](TSkin& skin) {
       skin.MakePicture(names::kBatteryImage);
       skin.ShowPictureFile(names::kBatteryImage, kSkinFolder, "BatteryState3.bmp");
       CaptionAndFocus(skin, names::kVersionCaption);
     }},
    {"DpiPageSlidersAndSpins", names::kDpiPageSkinFile,
     [](TSkin& skin) {
       skin.SetupSlider(names::kBrightnessSlider, 0, 4, 3, false);
       skin.SetupSpin(names::kDpiSpins[0], 0, 20, 7, true, u"");
       CaptionAndFocus(skin, names::kBrightnessCaption);
     }},
    {"ButtonPageOwnPictures", names::kButtonPageSkinFile,
     [](TSkin& skin) {
       const TSkinButton* mouse = skin.FindButton(names::kMouseImage);
       ASSERT_NE(mouse, nullptr);
       const Rect area{0, 0, mouse->Bounds().Width(), mouse->Bounds().Height()};
       skin.SetButtonImages(names::kButtonEntries[0], kSkinFolder / names::kMouseImage, "MouseImage0.jpg",
                            "MouseImage1.jpg", "MouseImage1.jpg", area, "");
       skin.MoveButtonImages(names::kButtonEntries[0], names::kMouseImage);
       CaptionAndFocus(skin, names::kButtonEntries[1]);
     }},
};

class RatioChangeTest : public testing::TestWithParam<RatioCase> {
 protected:
  RatioChangeTest() {
    owner = std::make_unique<QWidget>(nullptr, Qt::FramelessWindowHint);
    owner->move(100, 100);
    host = std::make_unique<QtSkinHost>(owner.get(), text);
  }

  // The skin built straight for a screen of this ratio, set up alike.
  Bitmap BuiltFor(double ratio) {
    RatioHost straight(ratio);
    TSkin skin(kSkinFolder, GetParam().skinFile, 0, 0, straight, TSkinButtonEvent());
    GetParam().setUp(skin);
    skin.PaintAll();
    return skin.BackBuffer();
  }

  void MoveTo(int screen) {
    owner->windowHandle()->setScreen(QGuiApplication::screens().at(screen));
    QCoreApplication::processEvents();
  }

  TwoScreens screens;
  test::TestApplication application;
  QtTextDrawer text;
  std::unique_ptr<QWidget> owner;
  std::unique_ptr<QtSkinHost> host;
};

bool SamePixels(const Bitmap& a, const Bitmap& b) {
  if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
  for (int y = 0; y < a.Height(); ++y) {
    if (!std::equal(a.Row(y), a.Row(y) + static_cast<std::ptrdiff_t>(a.Width()) * 3, b.Row(y))) return false;
  }
  return true;
}

TEST_P(RatioChangeTest, TheSkinTakesThePictureSetOfTheScreenItMovesTo) {
  ASSERT_EQ(QGuiApplication::screens().size(), 2);
  TSkin skin(kSkinFolder, GetParam().skinFile, 0, 0, *host, TSkinButtonEvent());
  host->Attach(&skin);
  GetParam().setUp(skin);
  skin.ApplyWindowShape(0xFFFFFF);
  skin.PaintAll();
  owner->setFixedSize(host->Image()->size());
  owner->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(owner.get()));
  ASSERT_EQ(owner->devicePixelRatioF(), 1.0);
  ASSERT_EQ(skin.PictureScale(), 1);
  const QSize logical = host->Image()->size();
  // Off X11 the shape is Qt's mask, of whole logical pixels.
  const QRegion shape1x = owner->mask();
  ASSERT_FALSE(shape1x.isEmpty());

  MoveTo(1);
  ASSERT_EQ(owner->devicePixelRatioF(), 2.0);
  EXPECT_EQ(skin.PictureScale(), 2);
  EXPECT_EQ(host->Image()->PictureScale(), 2);
  EXPECT_EQ(host->Image()->size(), logical);
  EXPECT_TRUE(SamePixels(skin.BackBuffer(), BuiltFor(2.0)));
  // Cut from the 2x mask now, whose anti-aliased rim reaches into more logical pixels.
  EXPECT_NE(owner->mask(), shape1x);

  MoveTo(0);
  EXPECT_EQ(skin.PictureScale(), 1);
  EXPECT_EQ(host->Image()->size(), logical);
  EXPECT_TRUE(SamePixels(skin.BackBuffer(), BuiltFor(1.0)));
  EXPECT_EQ(owner->mask(), shape1x);
}

TEST_P(RatioChangeTest, AHiddenWindowTakesTheSetOfItsScreenWhenShownAgain) {
  TSkin skin(kSkinFolder, GetParam().skinFile, 0, 0, *host, TSkinButtonEvent());
  host->Attach(&skin);
  GetParam().setUp(skin);
  skin.PaintAll();
  owner->setFixedSize(host->Image()->size());
  owner->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(owner.get()));
  owner->hide();
  // Hidden, it keeps what it holds.
  MoveTo(1);
  EXPECT_EQ(skin.PictureScale(), 1);
  owner->show();
  EXPECT_EQ(skin.PictureScale(), 2);
  EXPECT_TRUE(SamePixels(skin.BackBuffer(), BuiltFor(2.0)));
}

INSTANTIATE_TEST_SUITE_P(Skins, RatioChangeTest, testing::ValuesIn(kCases),
                         [](const auto& p) { return p.param.what; });

}  // namespace
}  // namespace korvane
