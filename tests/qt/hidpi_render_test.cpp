// The 2x picture set is painted, not enlarged: edges and captions of a skin built for a screen of
// device pixel ratio 2 fall off within fewer logical pixels than those of the 1x skin, where the
// 1x skin enlarged would be exactly as soft.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "skin/scaled_pictures.h"
#include "skin/skin.h"
#include "support/param_name.h"
#include "support/ratio_skin_host.h"

namespace korvane {
namespace {

const std::filesystem::path kSkinFolder = std::filesystem::path(KORVANE_PROGRAM_DIR) / "skins";

using test::RatioHost;

int Luminance(const std::uint8_t* bgr) {
  return (bgr[2] * 299 + bgr[1] * 587 + bgr[0] * 114) / 1000;
}

// The mean number of in-between pixels of the strong edges met along the rows: an edge is a run
// of steps of one direction (a single flat step inside it allowed, as an enlarged picture has
// them) that changes the brightness by at least 96 of 255. A hard edge has none in between, an
// anti-aliased one about one; a picture enlarged twice has twice as many as the picture it came
// from, a picture painted at twice the size fewer than that.
double MeanEdgeWidth(const Bitmap& picture) {
  constexpr int kFlat = 6;
  constexpr int kStrong = 96;
  long long edges = 0;
  long long between = 0;
  for (int y = 0; y < picture.Height(); ++y) {
    const std::uint8_t* pixels = picture.Row(y);
    const auto row = [pixels](int x) { return Luminance(pixels + static_cast<std::size_t>(x) * 3); };
    const auto steps = [&](int from, int sign) { return (row(from + 1) - row(from)) * sign > kFlat; };
    const int w = picture.Width();
    int x = 0;
    while (x + 1 < w) {
      const int d = row(x + 1) - row(x);
      if (std::abs(d) <= kFlat) {
        ++x;
        continue;
      }
      const int sign = d > 0 ? 1 : -1;
      const int start = x;
      int end = x + 1;
      while (true) {
        if (end + 1 < w && steps(end, sign)) {
          ++end;
        } else if (end + 2 < w && std::abs(row(end + 1) - row(end)) <= kFlat && steps(end + 1, sign)) {
          end += 2;
        } else {
          break;
        }
      }
      if (std::abs(row(end) - row(start)) >= kStrong) {
        ++edges;
        between += end - start - 1;
      }
      x = end;
    }
  }
  return edges == 0 ? 0.0 : static_cast<double>(between) / static_cast<double>(edges);
}

struct RenderCase {
  std::string name;
  std::string skinFile;
};

class HiDpiRenderTest : public testing::TestWithParam<RenderCase> {
 protected:
  static void SetUpTestSuite() {
    static int argc = 1;
    static char name[] = "hidpi_render_test";
    static char* argv[] = {name, nullptr};
    if (QGuiApplication::instance() == nullptr) app_ = new QGuiApplication(argc, argv);
  }

  // The skin at the ratio with a caption on every button, painted.
  static std::unique_ptr<TSkin> Painted(RatioHost& host) {
    auto skin = std::make_unique<TSkin>(kSkinFolder, GetParam().skinFile, 0, 0, host, nullptr);
    for (const auto& button : skin->Buttons()) {
      CaptionStyle style;
      style.align = Alignment::Center;
      style.fontSize = 10;
      style.color = kWhite;
      skin->SetCaptionStyle(button->Name, u"Sharp 1234 DPI", style);
    }
    skin->PaintAll();
    return skin;
  }

  static inline QGuiApplication* app_ = nullptr;
};

TEST_P(HiDpiRenderTest, TwoTimesSetIsPaintedNotEnlarged) {
  RatioHost one(1.0);
  RatioHost two(2.0);
  const auto skin1 = Painted(one);
  const auto skin2 = Painted(two);
  ASSERT_EQ(skin1->PictureScale(), 1);
  ASSERT_EQ(skin2->PictureScale(), 2);
  const Bitmap& picture1 = skin1->BackBuffer();
  const Bitmap& picture2 = skin2->BackBuffer();
  ASSERT_EQ(picture2.Width(), picture1.Width() * 2);
  ASSERT_EQ(picture2.Height(), picture1.Height() * 2);

  // Edge widths in logical pixels: a pixel of the 2x picture is half of one.
  const double width1 = MeanEdgeWidth(picture1);
  const double enlarged = MeanEdgeWidth(Enlarged(picture1, 2)) / 2;
  const double width2 = MeanEdgeWidth(picture2) / 2;
  const std::string widths = "1x " + std::to_string(width1) + ", 1x enlarged " + std::to_string(enlarged) +
                             ", 2x " + std::to_string(width2);
  // The measure finds an enlarged picture as soft as its original...
  ASSERT_GT(enlarged, width1 * 0.9) << widths;
  // ...and the 2x window sharper: its edges and glyphs fall off within fewer logical pixels.
  EXPECT_LT(width2, width1 * 0.8) << widths;
}

TEST_P(HiDpiRenderTest, FractionalRatiosTakeTheTwoTimesSet) {
  for (const double ratio : {1.25, 1.5, 2.0, 3.0}) {
    RatioHost host(ratio);
    EXPECT_EQ(TSkin(kSkinFolder, GetParam().skinFile, 0, 0, host, nullptr).PictureScale(), 2) << ratio;
  }
  RatioHost host(1.0);
  EXPECT_EQ(TSkin(kSkinFolder, GetParam().skinFile, 0, 0, host, nullptr).PictureScale(), 1);
}

INSTANTIATE_TEST_SUITE_P(Pages, HiDpiRenderTest,
                         testing::Values(RenderCase{"button_page", "skin_button_control.ini"},
                                         RenderCase{"dpi_page", "skin_dpi_control.ini"},
                                         RenderCase{"frame", "skin_config.ini"}),
                         [](const testing::TestParamInfo<RenderCase>& p) {
                           return test::ParamName(p.param.name);
                         });

}  // namespace
}  // namespace korvane
