/*
 * Checks how skin file text becomes data, first for one button line through ParseButtonLine and
 * then for a whole document through ReadSkinFile. The line tests separate the name and four
 * numbers that must be there from the optional numbers, where a bad field merely ends the reading.
 * The document tests cover which lines become buttons and which values remain when a key is absent
 * or does not parse.
 */
#include "skin/skin_file.h"

#include <gtest/gtest.h>

#include <string>

#include "support/param_name.h"

namespace korvane {
namespace {

// The text in what becomes the test's name, so it must be unique and made of characters gtest
// accepts. expected is compared only when makesLine is true.
struct LineCase {
  std::string what;
  std::string value;
  bool makesLine;
  ButtonLine expected;
};

class ParseButtonLineTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(ParseButtonLineTest, ReadsTheFieldsThatParse) {
  const LineCase& c = GetParam();
  ButtonLine line;
  ASSERT_EQ(ParseButtonLine(c.value, line), c.makesLine);
  // After a refusal nothing is asserted about line, so callers should not rely on its contents.
  if (c.makesLine) {
    EXPECT_EQ(line, c.expected);
  }
}

// Longer than the 259 bytes of a name that are kept, so the cut is certain to happen.
const std::string kLongName(300, 'n');

// The same fault counts differently by position. A bad field among the first four numbers rejects
// the line, as "1 " does in BlankBeforeComma, while OptionalStopAtBadField keeps the 7, stops at x
// and never reaches the 9. Likewise 99999999999 does not fit an int and rejects the line, but
// 2147483647 does fit and is clamped to 16777216.
INSTANTIATE_TEST_SUITE_P(
    Lines, ParseButtonLineTest,
    ::testing::Values(
        LineCase{"Rectangle", "OK,10,20,30,40", true, {"OK", 10, 20, 30, 40}},
        LineCase{"RingAndArc",
                 "Dial,50,50,100,100,100,100,50,30,150,100,100,150",
                 true,
                 {"Dial", 50, 50, 100, 100, 100, 100, 50, 30, 150, 100, 100, 150}},
        LineCase{"SomeOptionalNumbers", "Knob,1,2,3,4,5,6", true, {"Knob", 1, 2, 3, 4, 5, 6}},
        LineCase{"BlanksBeforeNumbers", "Reset All, 1, -2, 3, 4", true, {"Reset All", 1, -2, 3, 4}},
        LineCase{"AnyWhiteSpaceBeforeNumbers", "W,\v1,\f2,\r3,\n4", true, {"W", 1, 2, 3, 4}},
        LineCase{"NameKeepsInnerAndTrailingBlanks",
                 "Page position ,0,0,5,5",
                 true,
                 {"Page position ", 0, 0, 5, 5}},
        LineCase{"OptionalStopAtBadField", "A,1,2,3,4,7,x,9", true, {"A", 1, 2, 3, 4, 7}},
        LineCase{"NameIsCut", kLongName + ",1,2,3,4", true, {std::string(259, 'n'), 1, 2, 3, 4}},
        LineCase{"EmptyName", ",1,2,3,4", false, {}}, LineCase{"OnlyName", "Lonely", false, {}},
        LineCase{"FewerThanFourNumbers", "Short,1,2,3", false, {}},
        LineCase{"BlankBeforeComma", "Gap,1 ,2,3,4", false, {}},
        LineCase{"NumberTooLarge", "Big,1,2,99999999999,4", false, {}},
        LineCase{"NumbersClamped",
                 "Far,-2000000000,2000000000,2147483647,4,-99999999",
                 true,
                 {"Far", -16777216, 16777216, 16777216, 4, -16777216}}),
    [](const auto& p) { return p.param.what; });

// Keeping the two-byte character would need 260 bytes, one more than the limit, so it is dropped
// whole and 258 bytes remain. The width check shows that the numbers after the cut name are still
// read.
TEST(ParseButtonLineTest, CutsLongNamesAtACharacterBoundary) {
  // 258 ASCII bytes, then a two-byte character that would straddle the limit.
  const std::string value = std::string(258, 'a') + "\xC3\xA9" + "tail,1,2,3,4";
  ButtonLine line;
  ASSERT_TRUE(ParseButtonLine(value, line));
  EXPECT_EQ(line.Name, std::string(258, 'a'));
  EXPECT_EQ(line.Width, 3);
}

// Section and key names match in any case, and blanks around the equals sign are dropped. Entries
// 2, 3, 4 and 6 make no button: empty, zero width, negative height and too few numbers. Entry 5
// repeats the name OK and is kept, in file order.
TEST(ReadSkinFileTest, ReadsScreenAndTheLinesThatMakeButtons) {
  const SkinFile file = ReadSkinFile(IniDocument::Parse(
      "[Screen]\nnormal = n.bmp\nOver=o.jpg\nDown=d.bmp\nMask=m.bmp\nStartPosi=120,-1\n"
      "[BUTTONPOS]\n1=OK,10,20,30,40\n2=\n3=Zero,1,1,0,5\n4=Flat,1,1,5,-1\n5=OK,0,0,2,2\n6=Short,1\n"));
  EXPECT_EQ(file.Normal, "n.bmp");
  EXPECT_EQ(file.Over, "o.jpg");
  EXPECT_EQ(file.Down, "d.bmp");
  EXPECT_EQ(file.Disable, "");
  EXPECT_EQ(file.Mask, "m.bmp");
  EXPECT_EQ(file.StartX, 120);
  EXPECT_EQ(file.StartY, -1);
  // Must be an ASSERT, since the next lines index the vector and would read past its end if it
  // were shorter.
  ASSERT_EQ(file.Buttons.size(), 2u);
  EXPECT_EQ(file.Buttons[0], (ButtonLine{"OK", 10, 20, 30, 40}));
  EXPECT_EQ(file.Buttons[1], (ButtonLine{"OK", 0, 0, 2, 2}));
}

struct StartCase {
  std::string value;
  int x;
  int y;
};

class StartPositionTest : public ::testing::TestWithParam<StartCase> {};

// Reading stops at the first part that fails: "30;40" gives x = 30 and leaves y at -1, and "x,40"
// leaves both at -1 although 40 alone would parse.
TEST_P(StartPositionTest, KeepsMinusOneForWhatDoesNotParse) {
  const SkinFile file = ReadSkinFile(IniDocument::Parse("[SCREEN]\nStartPosi=" + GetParam().value + "\n"));
  EXPECT_EQ(file.StartX, GetParam().x);
  EXPECT_EQ(file.StartY, GetParam().y);
}

INSTANTIATE_TEST_SUITE_P(Values, StartPositionTest,
                         ::testing::Values(StartCase{"30,40", 30, 40}, StartCase{"30", 30, -1},
                                           StartCase{"30;40", 30, -1}, StartCase{"x,40", -1, -1},
                                           StartCase{"", -1, -1}, StartCase{" 7, 8", 7, 8}),
                         [](const ::testing::TestParamInfo<StartCase>& p) {
                           // Values such as "30;40" or an empty one cannot serve as gtest names,
                           // so the name is made from the index together with the value.
                           return test::IndexedName(p.index, p.param.value);
                         });

TEST(ReadSkinFileTest, EmptyTextHasNothing) {
  const SkinFile file = ReadSkinFile(IniDocument::Parse(""));
  EXPECT_TRUE(file.Normal.empty());
  EXPECT_TRUE(file.Buttons.empty());
  EXPECT_EQ(file.StartX, -1);
}

}  // namespace
}  // namespace korvane
