/*
 * Tests that a label on a skin button can be read, in three stages. Hand-made elements go through
 * LabelProblem, a small skin written to a temporary folder must be refused by PaintSkin, and the
 * rate buttons of a skin from the source tree are painted and their pixels examined. The last
 * stage takes the geometry from LabelledFaceOf and uses it directly as picture coordinates. The
 * fixtures share a base class that holds an application object for the length of each test.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <cmath>
#include <filesystem>
#include <string>

#include "control_art.h"
#include "skin_layout.h"
#include "support/param_name.h"
#include "support/qt_application.h"
#include "support/temp_dir.h"
#include "window_art.h"

namespace korvane::painter {
namespace {

namespace fs = std::filesystem;

const fs::path kSkinSources = KORVANE_SKIN_SOURCES;
// The order must match byState in ShowsItsRateInEveryState, where one index picks both the state's
// label colour and its picture.
constexpr ControlState kStates[] = {ControlState::Normal, ControlState::Over, ControlState::Down,
                                    ControlState::Disable};

// Labels are measured and drawn with the application's fonts.
class PaintedLabelTest : public testing::Test {
 protected:
  test::TestApplication app_;
};

struct FitCase {
  const char* what;
  QRect bounds;
  QStringList options;
  const char* problem;  // part of the message; empty: fits
};

class LabelFitTest : public PaintedLabelTest, public testing::WithParamInterface<FitCase> {};

TEST_P(LabelFitTest, ALabelThatCannotBeReadWholeIsReported) {
  const FitCase& c = GetParam();
  const SkinElement element{"Rate", c.bounds, std::nullopt, "radio", c.options};
  const std::string problem = LabelProblem(element);
  // The empty case needs its own exact comparison: find("") succeeds on any message, so the search
  // below would let every problem pass.
  if (std::string(c.problem).empty()) {
    EXPECT_EQ(problem, "");
  } else {
    EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
    EXPECT_NE(problem.find("of Rate"), std::string::npos) << problem;
  }
}

// The size failures each change one measure of the fitting 87 by 40 face: width 87 to 60, or
// height 40 to 14. Without a second option there is no label to fit, so even a width of 20 passes.
INSTANTIATE_TEST_SUITE_P(
    Faces, LabelFitTest,
    testing::Values(
        FitCase{"fits", QRect(0, 0, 87, 40), {"bars4", "1000 Hz"}, ""},
        FitCase{"no label", QRect(0, 0, 20, 40), {"bars4"}, ""},
        FitCase{"too narrow", QRect(0, 0, 60, 40), {"bars4", "1000 Hz"}, "does not fit beside"},
        FitCase{"too low", QRect(0, 0, 87, 14), {"bars4", "1000 Hz"}, "does not fit beside"},
        FitCase{"unknown icon", QRect(0, 0, 87, 40), {"sparkle", "125 Hz"}, "icon sparkle is unknown"}),
    [](const testing::TestParamInfo<FitCase>& p) { return test::ParamName(p.param.what); });

// The layout must read without error first, so that the refusal is known to come from PaintSkin.
// The 60,40 and the options repeat the "too narrow" case above.
TEST_F(PaintedLabelTest, ASkinWithALabelTooLongForItsButtonIsNotPainted) {
  const test::TempDir folder;
  folder.WriteText(
      "skin_test.ini",
      "[SCREEN]\nNormal=n.bmp\nOver=o.bmp\nDown=d.bmp\nDisable=x.bmp\nMask=m.bmp\n"
      "[WINDOW]\nSize=200,100\n[BUTTONPOS]\nb1=Rate,10,10,60,40\n[ARTWORK]\nRate=radio,bars4,1000 Hz\n");
  std::string error;
  const auto layout = ReadSkinLayout(folder / "skin_test.ini", error);
  ASSERT_TRUE(layout.has_value()) << error;
  EXPECT_FALSE(PaintSkin(*layout, 1, error).has_value());
  EXPECT_NE(error.find("skin_test.ini: label \"1000 Hz\" of Rate does not fit"), std::string::npos) << error;
}

struct RateButton {
  const char* name;
  const char* label;
};

class ShippedRateButtonTest : public PaintedLabelTest, public testing::WithParamInterface<RateButton> {
 protected:
  // Sum of the channel differences, from 0 to 765, with alpha ignored: (10,20,30) and (40,20,10)
  // give 30 + 0 + 20 = 50.
  static int Distance(const QColor& a, const QColor& b) {
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
  }
};

// The report-rate buttons get no caption, so each state picture must show the rate itself:
// inside the face, beside the bars, centred with them, and in the label colour of that state.
TEST_P(ShippedRateButtonTest, ShowsItsRateInEveryState) {
  std::string error;
  const auto layout = ReadSkinLayout(kSkinSources / "skin_adv_control.ini", error);
  ASSERT_TRUE(layout.has_value()) << error;
  const SkinElement* button = layout->Find(GetParam().name);
  ASSERT_NE(button, nullptr);
  // value(1) yields an empty string when the option is absent, so a missing label fails here
  // instead of reading out of range.
  EXPECT_EQ(button->options.value(1), QString(GetParam().label));
  const auto face = LabelledFaceOf(*button);
  ASSERT_TRUE(face.has_value());
  EXPECT_EQ(LabelProblem(*button), "");
  EXPECT_TRUE(QRectF(button->bounds).contains(face->room));
  EXPECT_GE(face->label.left(), face->ink.right() + 2) << "the label touches the bars";
  const double leftMargin = face->ink.left() - button->bounds.left();
  // Left plus width is the true edge; QRect::right() is one less (left 10, width 87: 96, not 97).
  const double rightMargin = button->bounds.left() + button->bounds.width() - face->label.right();
  EXPECT_LE(std::abs(leftMargin - rightMargin), 2.0) << leftMargin << " " << rightMargin;

  const auto pictures = PaintSkin(*layout, 1, error);
  ASSERT_TRUE(pictures.has_value()) << error;
  const QImage* byState[] = {&pictures->normal, &pictures->over, &pictures->down, &pictures->disable};
  // Rounds outwards to whole pixels, so the inclusive loops below also cover partly inked edges.
  const QRect text = face->label.toAlignedRect();
  // Between the bars and the label lies bare face.
  const QPoint bare(static_cast<int>(face->ink.right()) + 3, text.center().y());
  for (std::size_t s = 0; s < std::size(kStates); ++s) {
    const QImage& picture = *byState[s];
    const QColor ink = LabelColour(kStates[s]);
    const QColor ground = picture.pixelColor(bare);
    // Ink and ground must differ clearly, or the nearest-colour count below would mean nothing.
    ASSERT_GT(Distance(ink, ground), 40) << "state " << s;
    int inked = 0;
    for (int y = text.top(); y <= text.bottom(); ++y) {
      for (int x = text.left(); x <= text.right(); ++x) {
        const QColor pixel = picture.pixelColor(x, y);
        // A blended pixel counts when strictly nearer the ink: with ink 0,0,0 and ground
        // 200,200,200, a pixel 90,90,90 counts (270 < 330), while 100,100,100 ties and does not.
        inked += Distance(pixel, ink) < Distance(pixel, ground) ? 1 : 0;
      }
    }
    EXPECT_GE(inked, 25) << "state " << s;
  }
}

INSTANTIATE_TEST_SUITE_P(Rates, ShippedRateButtonTest,
                         testing::Values(RateButton{"125Hz", "125 Hz"}, RateButton{"250Hz", "250 Hz"},
                                         RateButton{"500Hz", "500 Hz"}, RateButton{"1000Hz", "1000 Hz"}),
                         [](const testing::TestParamInfo<RateButton>& p) {
                           return test::ParamName(p.param.name);
                         });

}  // namespace
}  // namespace korvane::painter
