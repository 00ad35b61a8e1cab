/*
 * Writes small skin texts to a temporary file, parses them with ReadSkinLayout and, in the
 * painting tests, hands the parsed layout on to PaintSkin. Both calls report a refusal as an empty
 * optional plus a message in the caller's error string, so the tests look at the optional first
 * and then search the message for a known part. The parser refuses malformed lines and controls
 * outside the window; overlaps and unknown styles parse well and are refused only when painting.
 */
#include "skin_layout.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>

#include "platform/file_io.h"
#include "support/param_name.h"
#include "window_art.h"

namespace korvane::painter {
namespace {

namespace fs = std::filesystem;

// The text ends inside the WINDOW section, so a test can append a key such as Corner=12 directly,
// and it belongs to that section until the next header.
constexpr const char* kScreen =
    "[SCREEN]\nNormal=n.bmp\nOver=o.bmp\nDown=d.bmp\nDisable=x.bmp\nMask=m.bmp\n[WINDOW]\nSize=200,100\n";

// Each test writes its skin file into a folder of its own.
class SkinLayoutTest : public testing::Test {
 protected:
  void SetUp() override {
    // The random number keeps test processes that run at the same time out of each other's folder,
    // which TearDown removes whole.
    folder_ = fs::temp_directory_path() / ("korvane-skin-layout-" + std::to_string(std::random_device{}()));
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  std::optional<SkinLayout> Read(const std::string& text, std::string& error) {
    const fs::path file = folder_ / "skin_test.ini";
    // An ASSERT cannot be used here, since it returns without a value and this function has one to
    // return.
    EXPECT_TRUE(WriteFileAtomically(file, text));
    return ReadSkinLayout(file, error);
  }

  fs::path folder_;
};

TEST_F(SkinLayoutTest, ReadsControlsRingsAndDecorations) {
  std::string error;
  const auto layout = Read(std::string(kScreen) +
                               "Corner=12\n[BUTTONPOS]\nb1=OK,10,20,30,40\n"
                               "b2=Knob,100,0,100,100,150,50,44,26,125,75,175,75\n"
                               "[PANELS]\np1=icon,0,0,24,24,clock\n[ARTWORK]\nOK=push,plus\nKnob=knob,4\n",
                           error);
  // The optional is read through below, so the test has to stop here if parsing failed.
  ASSERT_TRUE(layout.has_value()) << error;
  EXPECT_EQ(layout->size, QSize(200, 100));
  EXPECT_EQ(layout->corner, 12);
  ASSERT_EQ(layout->elements.size(), 2u);
  EXPECT_EQ(layout->elements[0].name, "OK");
  EXPECT_EQ(layout->elements[0].bounds, QRect(10, 20, 30, 40));
  EXPECT_EQ(layout->elements[0].style, "push");
  EXPECT_EQ(layout->elements[0].options, QStringList{"plus"});
  // Four numbers after a name give the bounds alone, as for OK. Knob has ten: 150,50 becomes the
  // ring's centre and the last pair, 175,75, its arcEnd.
  ASSERT_TRUE(layout->elements[1].ring.has_value());
  EXPECT_EQ(layout->elements[1].ring->centre, QPoint(150, 50));
  EXPECT_EQ(layout->elements[1].ring->arcEnd, QPoint(175, 75));
  ASSERT_EQ(layout->decorations.size(), 1u);
  EXPECT_EQ(layout->decorations[0].options, QStringList{"clock"});
}

struct BadLayout {
  const char* what;
  std::string text;
  const char* error;  // part of the message
};

class BadLayoutTest : public SkinLayoutTest, public testing::WithParamInterface<BadLayout> {};

TEST_P(BadLayoutTest, IsRefusedWithAMessage) {
  std::string error;
  EXPECT_FALSE(Read(GetParam().text, error).has_value());
  EXPECT_NE(error.find(GetParam().error), std::string::npos) << error;
}

// Each text breaks one rule. In the case outside, the control starts at 190 and is 20 wide, so it
// would end at 210 in a window 200 wide.
INSTANTIATE_TEST_SUITE_P(
    Layouts, BadLayoutTest,
    testing::Values(
        BadLayout{"no mask",
                  "[SCREEN]\nNormal=n.bmp\nOver=o.bmp\nDown=d.bmp\nDisable=x.bmp\n[WINDOW]\nSize=9,9\n",
                  "SCREEN must name"},
        BadLayout{"no size", "[SCREEN]\nNormal=n\nOver=o\nDown=d\nDisable=x\nMask=m\n", "WINDOW Size"},
        BadLayout{"no artwork", std::string(kScreen) + "[BUTTONPOS]\nb1=OK,1,1,5,5\n",
                  "no ARTWORK entry for OK"},
        BadLayout{"six numbers", std::string(kScreen) + "[BUTTONPOS]\nb1=OK,1,1,5,5,7\n[ARTWORK]\nOK=push\n",
                  "does not parse"},
        BadLayout{"zero width", std::string(kScreen) + "[BUTTONPOS]\nb1=OK,1,1,0,5\n[ARTWORK]\nOK=push\n",
                  "does not parse"},
        BadLayout{"outside", std::string(kScreen) + "[BUTTONPOS]\nb1=OK,190,1,20,5\n[ARTWORK]\nOK=push\n",
                  "outside the window"},
        BadLayout{"bad panel", std::string(kScreen) + "[PANELS]\np1=card,1,1\n", "PANELS line p1"}),
    [](const testing::TestParamInfo<BadLayout>& p) { return test::ParamName(p.param.what); });

struct PaintCase {
  const char* what;
  std::string body;
  const char* error;  // empty: paints
};

class PaintSkinTest : public SkinLayoutTest, public testing::WithParamInterface<PaintCase> {};

TEST_P(PaintSkinTest, RefusesWhatCannotBeDrawn) {
  std::string error;
  const auto layout = Read(std::string(kScreen) + GetParam().body, error);
  // The skins of these cases must all parse, so that a refusal can only come from PaintSkin.
  ASSERT_TRUE(layout.has_value()) << error;
  const auto pictures = PaintSkin(*layout, 1, error);
  if (std::string(GetParam().error).empty()) {
    ASSERT_TRUE(pictures.has_value()) << error;
    EXPECT_EQ(pictures->normal.size(), QSize(200, 100));
    EXPECT_EQ(pictures->mask.size(), QSize(200, 100));
  } else {
    EXPECT_FALSE(pictures.has_value());
    EXPECT_NE(error.find(GetParam().error), std::string::npos) << error;
  }
}

// Touching is not overlapping: A covers the columns 0 to 9, so B may start at 10, while a start at
// 9 shares one column. A control with the style place may lie over another one.
INSTANTIATE_TEST_SUITE_P(
    Skins, PaintSkinTest,
    testing::Values(
        PaintCase{"apart", "[BUTTONPOS]\nb1=A,0,0,10,10\nb2=B,10,0,10,10\n[ARTWORK]\nA=push\nB=check\n", ""},
        PaintCase{"overlap", "[BUTTONPOS]\nb1=A,0,0,10,10\nb2=B,9,0,10,10\n[ARTWORK]\nA=push\nB=check\n",
                  "controls overlap: A and B"},
        PaintCase{"placeholder over a control",
                  "[BUTTONPOS]\nb1=A,0,0,10,10\nb2=P,0,0,50,50\n[ARTWORK]\nA=push\nP=place\n", ""},
        PaintCase{"unknown style", "[BUTTONPOS]\nb1=A,0,0,10,10\n[ARTWORK]\nA=sparkle\n",
                  "unknown style sparkle"},
        PaintCase{"unknown decoration", "[PANELS]\np1=cloud,0,0,10,10\n", "unknown decoration cloud"}),
    [](const testing::TestParamInfo<PaintCase>& p) { return test::ParamName(p.param.what); });

TEST_F(SkinLayoutTest, MaskIsWhiteOnlyOutsideTheRoundedCorners) {
  std::string error;
  const auto layout = Read(std::string(kScreen) + "Corner=10\n", error);
  ASSERT_TRUE(layout.has_value()) << error;
  const auto pictures = PaintSkin(*layout, 1, error);
  ASSERT_TRUE(pictures.has_value()) << error;
  // The first and the last pixel of the 200 by 100 mask lie outside the rounding of 10. The points
  // at 100,0 and 5,50 are on or near an edge but away from the corners, so they stay black.
  EXPECT_EQ(pictures->mask.pixelColor(0, 0), QColor(Qt::white));
  EXPECT_EQ(pictures->mask.pixelColor(199, 99), QColor(Qt::white));
  EXPECT_EQ(pictures->mask.pixelColor(100, 0), QColor(Qt::black));
  EXPECT_EQ(pictures->mask.pixelColor(5, 50), QColor(Qt::black));
}

}  // namespace
}  // namespace korvane::painter
