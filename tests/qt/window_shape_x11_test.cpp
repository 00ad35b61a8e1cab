// The window shape on a real X server: the native window is shaped at device pixels from the
// mask of the picture set the screen takes, so a rounded edge at a ratio of 2 climbs in steps of
// one device pixel, where a mask of whole logical pixels would climb in steps of two. Run once per
// QT_SCALE_FACTOR; skips off X11 and outside the test's private server.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "qt/qt_skin_host.h"
#include "qt/qt_text_drawer.h"
#include "skin/picture_scale.h"
#include "skin/skin.h"
#include "skin/skin_path.h"
#include "skin/window_button_names.h"
#include "skin/window_shape.h"
#include "support/qt_application.h"
#include "support/x11_server_shape.h"

namespace korvane {
namespace {

constexpr Rgb kWhite = 0xFFFFFF;
const std::filesystem::path kSkinFolder = std::filesystem::path(KORVANE_PROGRAM_DIR) / "skins";

// A shape as the pixels of each row it covers: runs from the left, touching ones joined, so two
// lists of rectangles compare equal when they cover the same pixels however they are cut.
using RowRuns = std::map<int, std::vector<std::pair<int, int>>>;

RowRuns RowsOf(const std::vector<Rect>& rectangles) {
  std::map<int, std::vector<std::pair<int, int>>> pieces;
  for (const Rect& r : rectangles) {
    for (int y = r.Top; y < r.Bottom; ++y) pieces[y].push_back({r.Left, r.Right});
  }
  RowRuns rows;
  for (auto& [y, row] : pieces) {
    std::sort(row.begin(), row.end());
    auto& joined = rows[y];
    for (const auto& run : row) {
      if (!joined.empty() && joined.back().second >= run.first) {
        joined.back().second = std::max(joined.back().second, run.second);
      } else {
        joined.push_back(run);
      }
    }
  }
  return rows;
}

// The runs of a mask file of the frame skin, of the 1x or the 2x set.
std::vector<Rect> MaskRuns(int scale) {
  const SkinFiles files = ReadSkinFiles(kSkinFolder, button_names::kFrameSkinFile, 1);
  const auto path = FileInFolder(kSkinFolder, ScaledPictureName(files.maskName, scale));
  EXPECT_TRUE(path.has_value());
  const auto runs = path ? MaskRegion(*path, kWhite) : std::nullopt;
  EXPECT_TRUE(runs.has_value());
  return runs.value_or(std::vector<Rect>());
}

class WindowShapeOnX11 : public testing::Test {
 protected:
  void SetUp() override {
    if (QGuiApplication::platformName() != QLatin1String("xcb") ||
        std::getenv("KORVANE_PRIVATE_DISPLAY") == nullptr)
      GTEST_SKIP() << "needs the xcb platform on the test's private X server";
    owner = std::make_unique<QWidget>(nullptr, Qt::FramelessWindowHint);
    host = std::make_unique<QtSkinHost>(owner.get(), text);
    skin =
        std::make_unique<TSkin>(kSkinFolder, button_names::kFrameSkinFile, 0, 0, *host, TSkinButtonEvent());
    host->Attach(skin.get());
    ASSERT_TRUE(skin->NormalPicture().has_value());
    owner->setFixedSize(host->Image()->size());
    // Shaped before the native window exists, as the windows do: the shape follows its making.
    skin->ApplyWindowShape(kWhite);
    skin->PaintAll();
    owner->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(owner.get()));
  }

  RowRuns Shown() {
    const auto shape = test::ServerShape(static_cast<xcb_window_t>(owner->winId()));
    EXPECT_TRUE(shape.has_value());
    return RowsOf(shape.value_or(std::vector<Rect>()));
  }

  test::TestApplication application;
  QtTextDrawer text;
  std::unique_ptr<QWidget> owner;
  std::unique_ptr<QtSkinHost> host;
  std::unique_ptr<TSkin> skin;
};

TEST_F(WindowShapeOnX11, TheNativeWindowIsShapedAtDevicePixelsFromTheMaskOfItsSet) {
  const double ratio = owner->devicePixelRatioF();
  const int scale = PictureScaleFor(ratio);
  ASSERT_EQ(skin->PictureScale(), scale);
  // The window is not also masked by Qt in logical pixels.
  EXPECT_TRUE(owner->mask().isEmpty());
  const RowRuns shown = Shown();
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown, RowsOf(DeviceShape(MaskRuns(scale), scale, ratio)));
  if (ratio == scale) {
    // At the set's own ratio the window's rows are the mask's rows, pixel for pixel.
    EXPECT_EQ(shown, RowsOf(MaskRuns(scale)));
  }
  if (scale > 1) {
    // Not the 1x mask enlarged: that has the stair steps of whole logical pixels.
    EXPECT_NE(shown, RowsOf(DeviceShape(MaskRuns(1), 1, ratio)));
  }
}

TEST_F(WindowShapeOnX11, AShapeIsTakenOffAgainAndSetAnewOnANewNativeWindow) {
  const double ratio = owner->devicePixelRatioF();
  const RowRuns shaped = RowsOf(DeviceShape(MaskRuns(skin->PictureScale()), skin->PictureScale(), ratio));
  host->SetWindowShape(std::nullopt, 1);
  // Without a shape the server reports the window's own rectangle.
  const QSize native = owner->size() * ratio;
  EXPECT_EQ(Shown(), RowsOf({{0, 0, native.width(), native.height()}}));
  skin->ApplyWindowShape(kWhite);
  EXPECT_EQ(Shown(), shaped);
  // Taken into another window and out again, it gets a new native window; the shape comes along.
  const WId before = owner->winId();
  QWidget other;
  owner->setParent(&other);
  owner->setParent(nullptr, Qt::Window | Qt::FramelessWindowHint);
  owner->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(owner.get()));
  ASSERT_NE(owner->winId(), before);
  EXPECT_EQ(Shown(), shaped);
}

}  // namespace
}  // namespace korvane
