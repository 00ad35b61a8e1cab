/*
 * Checks the script language of the skin commands, from splitting a line into tokens to the effect
 * of the steps on a skin. The fixture builds a skin with three buttons and runs script text
 * against it through a headless host. Tests then read the buttons, or the text that host and
 * script write to one shared stream. Faults are thrown as ScriptError, whose message names the
 * line when a script is run. The fixture keeps its state between runs within a test, so a later
 * run goes on from where the earlier one left the pointer and the buttons.
 */
#include "cli/skin_script.h"

#include <gtest/gtest.h>

#include <sstream>

#include "skin_fixture.h"
#include "support/param_name.h"

namespace korvane::cli {
namespace {

using korvane::test::SkinBuilder;
using Tokens = std::vector<std::string>;

struct SplitCase {
  std::string line;
  Tokens tokens;
};

class SplitScriptLineTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitScriptLineTest, BlanksSeparateQuotesGroup) {
  EXPECT_EQ(SplitScriptLine(GetParam().line), GetParam().tokens);
}

// A # that comes first on a line, blanks aside, makes it a comment, but #1 as a later argument is
// kept as text. Empty quotes give an empty token, not none. The carriage return at the end is
// dropped, so lines of CRLF files split the same way.
INSTANTIATE_TEST_SUITE_P(Lines, SplitScriptLineTest,
                         ::testing::Values(SplitCase{"", {}}, SplitCase{"   \t", {}},
                                           SplitCase{"# a comment", {}},
                                           SplitCase{"  # indented comment", {}},
                                           SplitCase{"mouse 10 20 down", {"mouse", "10", "20", "down"}},
                                           SplitCase{"SetCaption \"Reset All\" \"Hello world\"",
                                                     {"SetCaption", "Reset All", "Hello world"}},
                                           SplitCase{"SetCaption OK \"\"", {"SetCaption", "OK", ""}},
                                           SplitCase{"SetCaption OK #1\r", {"SetCaption", "OK", "#1"}}),
                         [](const ::testing::TestParamInfo<SplitCase>& p) {
                           return test::IndexedName(p.index, p.param.line);
                         });

TEST(SplitScriptLineTest, UnterminatedQuoteIsAnError) {
  EXPECT_THROW(SplitScriptLine("SetCaption \"OK"), ScriptError);
}

class SkinScriptTest : public ::testing::Test {
 protected:
  // Members are built in the order of their declaration. The host takes the stream and the
  // builder's text drawer, and the script takes the skin and the host, so b, out, host and script
  // must stay declared in this order.
  SkinScriptTest()
      : b({{"OK,10,10,40,20", "Box,60,10,20,20", "Spin,100,10,60,20"}}),
        host(b.host.text, out),
        script(b.skin(), host, b.folder.Path(), out) {}

  // An empty result means that the script ran through. The expected messages are not empty, so a
  // fault that goes unnoticed fails the comparison.
  std::string Error(const std::string& text) {
    try {
      script.Run(text);
    } catch (const ScriptError& e) {
      return e.message;
    }
    return "";
  }

  SkinBuilder b;
  std::ostringstream out;
  HeadlessSkinHost host;
  SkinScript script;
};

TEST_F(SkinScriptTest, OperationsTakeTheirArgumentsInOrder) {
  script.Run(
      "SetCheckGroups \"Box,OK\" 1 -1\n"
      "SetChecked Box 1\n"
      "IsChecked Box\n"
      "FindButton Nothing\n"
      "SetupSpin Spin 0 9 4 1 \"\"\n"
      "SetCaptionStyle OK \"Press me\" 1 10 0x00FF00 0 1 1,2,30,40\n"
      "SetColors OK 255 0x123456 0\n"
      "PaintAll\n");
  EXPECT_EQ(out.str(), "checked 1\nfound 0\n");
  // The count 1 after the list "Box,OK" covers just Box, so OK stays a plain button.
  EXPECT_EQ(b.skin().FindButton("OK")->Kind, TSkinButtonKind::skButton);
  EXPECT_EQ(b.skin().FindButton("Spin")->Caption, u"4");
  const TSkinButton& ok = *b.skin().FindButton("OK");
  EXPECT_EQ(ok.Caption, u"Press me");
  EXPECT_EQ(ok.TextAlign, Alignment::Right);
  EXPECT_TRUE(ok.WordWrap);
  EXPECT_EQ(ok.TextRect, (Rect{1, 2, 30, 40}));
  // SetCaptionStyle gave 0x00FF00, but the later SetColors replaces it with 255.
  EXPECT_EQ(ok.TextColor, 255u);
  EXPECT_EQ(ok.LineColor, 0x123456u);
}

TEST_F(SkinScriptTest, MouseStepsDriveTheSkin) {
  script.Run("mouse 20 20\nmouse 20 20 down\n");
  EXPECT_TRUE(b.skin().FindButton("OK")->MainZone.Pressed);
  // The point (20, 20) lies inside OK, which covers (10, 10)-(50, 30); the background word ends
  // the press although the pointer has not moved.
  script.Run("mouse 20 20 background\n");
  EXPECT_FALSE(b.skin().FindButton("OK")->MainZone.Pressed);
  script.Run("mouse 20 20\ntimer\n");
  EXPECT_TRUE(b.skin().FindButton("OK")->MainZone.Hover);  // still over the image
  script.Run("mouse 500 20\nmouse 20 20\nrelease\n");
  EXPECT_FALSE(b.skin().FindButton("OK")->MainZone.Hover);
}

TEST(HeadlessSkinHostTest, PointerOverACutOutOfTheWindowShapeIsNotOverTheImage) {
  korvane::test::RecordingTextDrawer text;
  std::ostringstream out;
  HeadlessSkinHost host(text, out);
  host.SetImageSize(100, 80);
  struct Spot {
    int x;
    int y;
    bool over;
  };
  auto check = [&host](std::initializer_list<Spot> spots) {
    for (const Spot& s : spots) {
      host.SetPointer(s.x, s.y, false, true);
      EXPECT_EQ(host.PointerOverImage(), s.over) << s.x << "," << s.y;
    }
  };
  check({{70, 10, true}, {99, 79, true}, {100, 10, false}});
  // The second rectangle is one row high. Right and bottom edges are exclusive, so (59, 0) is
  // inside and (50, 1) is not, and (70, 10), over the image before, no longer counts.
  host.SetWindowShape(std::vector<Rect>{{0, 0, 50, 80}, {50, 0, 60, 1}}, 1);
  check({{20, 10, true}, {49, 79, true}, {50, 0, true}, {59, 0, true}, {50, 1, false}, {70, 10, false}});
  host.SetWindowShape(std::vector<Rect>{}, 1);  // nothing of the window is left
  check({{20, 10, false}});
  host.SetWindowShape(std::nullopt, 1);  // the full rectangle again
  check({{70, 10, true}});
  EXPECT_EQ(out.str(), "region 2\nregion 0\nregion none\n");
}

struct ErrorCase {
  std::string script;
  std::string message;
};

// SkinScriptTest is already a ::testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class SkinScriptErrorTest : public SkinScriptTest, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(SkinScriptErrorTest, NamesTheLineAndTheFault) {
  EXPECT_EQ(Error(GetParam().script), GetParam().message);
}

// The edges -2147483648 and 2147483647 each fit an int, but the width between them, 4294967295,
// does not, so the rectangle is refused; 16777217 is 2^24 + 1. Test names are built from the
// messages, which must therefore stay distinct.
INSTANTIATE_TEST_SUITE_P(
    Faults, SkinScriptErrorTest,
    ::testing::Values(ErrorCase{"PaintAll\nFly away\n", "line 2: unknown step \"Fly\""},
                      ErrorCase{"SetEnabled OK\n", "line 1: SetEnabled takes 2 arguments, not 1"},
                      ErrorCase{"SetEnabled OK yes\n", "line 1: not a boolean (0 or 1): \"yes\""},
                      ErrorCase{"SetSliderValue OK 1x\n", "line 1: not a number: \"1x\""},
                      ErrorCase{"mouse 1\n", "line 1: mouse takes 2 to 4 arguments, not 1"},
                      ErrorCase{"mouse 1 2 up\n", "line 1: mouse X Y [down] [background]: unexpected \"up\""},
                      ErrorCase{"SetEnabledList A,B 3 1\n", "line 1: count 3 does not fit the list \"A,B\""},
                      ErrorCase{"SetCaptionStyle OK x 0 8 -1 0 0 1,2,3\n",
                                "line 1: not a rectangle (left,top,right,bottom): \"1,2,3\""},
                      ErrorCase{"SetCaptionStyle OK x 0 8 -1 0 0 -2147483648,0,2147483647,10\n",
                                "line 1: number out of range: \"-2147483648,0,2147483647,10\""},
                      ErrorCase{"SetButtonImages OK . a b c 0,0,16777217,1 m\n",
                                "line 1: number out of range: \"0,0,16777217,1\""},
                      ErrorCase{"SetSwatchColor OK -5\n", "line 1: not a colour: \"-5\""}),
    [](const ::testing::TestParamInfo<ErrorCase>& p) { return test::ParamName(p.param.message); });

}  // namespace
}  // namespace korvane::cli
