/*
 * Checks the key name table and the lookups built on it in both directions: from a virtual key
 * with its extended flag to a name and key code, and from a key code back to the keystroke. The
 * first tests sweep the whole table for gaps, duplicates and codes that do not round-trip. The
 * parameterized ones pin single keys, above all those where the extended flag decides between a
 * keypad key and a dedicated one.
 */
#include "macro/key_names.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <string>

#include "macro/key_codes.h"
#include "support/param_name.h"

namespace korvane {
namespace {

// Key codes that belong to no key; 108 (keypad Enter) has no row of its own either.
const std::set<int> kCodesWithoutRow = {40, 49, 51, 55, 56, 85, 86, 87, 88, 89, 90, 91, 108};

// Counts the rows by key code, then asks for every code from 1 to 255. Reading the map with a code
// that was not counted yields 0, which is what the codes without a row and those past the last
// keyboard code must give.
TEST(KeyNameTable, EveryKeyboardCodeHasExactlyOneRowAndNoOtherCodeHasAny) {
  std::map<int, int> rowsPerCode;
  for (const auto& entry : KeyNameTable()) {
    if (entry.keyCode != kKeyCodeNone) ++rowsPerCode[entry.keyCode];
  }
  for (int code = 1; code <= 255; ++code) {
    const int expected = code <= kKeyCodeLastKeyboard && !kCodesWithoutRow.contains(code) ? 1 : 0;
    EXPECT_EQ(rowsPerCode[code], expected) << "key code " << code;
  }
}

// A set refuses a second insert of the same name, and that shows up as a false second member.
TEST(KeyNameTable, NamesAreNonEmptyAndUnique) {
  std::set<std::string> names;
  for (std::size_t vk = 0; vk < kVirtualKeyCount; ++vk) {
    const auto& name = KeyNameTable()[vk].name;
    EXPECT_FALSE(name.empty()) << "virtual key " << vk;
    EXPECT_TRUE(names.insert(name).second) << "duplicate name " << name;
  }
}

TEST(KeyNameTable, EveryCodeRoundTripsThroughItsVirtualKey) {
  for (int code = 1; code <= 255; ++code) {
    const auto key = VirtualKeyOfKeyCode(static_cast<std::uint8_t>(code));
    // Codes without a keystroke, such as 40 or 135, have nothing to bring back.
    if (!key) continue;
    EXPECT_EQ(DescribeVirtualKey(key->code, key->extended).keyCode, code) << "key code " << code;
  }
}

TEST(KeyNameTable, UnnamedVirtualKeysAreNamedByTheirValue) {
  for (unsigned vk :
       {0x00u, 0x07u, 0x0Au, 0x3Au, 0x40u, 0x5Eu, 0x88u, 0x97u, 0xB8u, 0xC1u, 0xDAu, 0xE0u, 0xE8u, 0xFFu}) {
    // The text takes four characters and a terminator: 0x07 becomes "0x07", with two upper-case
    // digits.
    char expected[8];
    std::snprintf(expected, sizeof expected, "0x%02X", vk);
    EXPECT_EQ(KeyNameTable()[vk].name, expected);
    EXPECT_EQ(KeyNameTable()[vk].keyCode, 0);
  }
}

// One keystroke and what is expected of it; key code 0 means that the key has a name but cannot be
// assigned, or has no entry at all.
struct DescribeCase {
  unsigned vk;
  bool extended;
  std::string_view name;
  int keyCode;
};

// GoogleTest finds this overload by the argument's type and prints it when a case fails.
void PrintTo(const DescribeCase& c, std::ostream* os) {
  *os << "vk " << c.vk << (c.extended ? " extended" : "");
}

class DescribeVirtualKeyTest : public testing::TestWithParam<DescribeCase> {};

TEST_P(DescribeVirtualKeyTest, NamesTheKey) {
  const auto& c = GetParam();
  const auto d = DescribeVirtualKey(c.vk, c.extended);
  EXPECT_EQ(d.name, c.name);
  EXPECT_EQ(d.keyCode, c.keyCode);
}

// The same virtual key appears with and without the flag where the two mean different keys: 0x2E
// is Delete (59) when extended and the keypad point (105) when not.
INSTANTIATE_TEST_SUITE_P(
    Keys, DescribeVirtualKeyTest,
    testing::Values(
        // Letters, digits and function keys.
        DescribeCase{0x41, false, "A", 1}, DescribeCase{0x5A, false, "Z", 26},
        DescribeCase{0x31, false, "1", 28}, DescribeCase{0x39, false, "9", 36},
        DescribeCase{0x30, false, "0", 37}, DescribeCase{0x70, false, "F1", 69},
        DescribeCase{0x7B, false, "F12", 80}, DescribeCase{0x7C, false, "F13", 0},
        DescribeCase{0x87, false, "F24", 0},
        // Punctuation keys by their two characters.
        DescribeCase{0xC0, false, "`~", 27}, DescribeCase{0xDC, false, "\\|", 45},
        DescribeCase{0xDE, false, "'\"", 48}, DescribeCase{0xBF, false, "/?", 54},
        // Keypad 5 with NumLock off reports VK_CLEAR without the extended flag.
        DescribeCase{0x0C, false, "NPAD 5", 98},
        // Home: the dedicated key is extended, keypad 7 with NumLock off is not.
        DescribeCase{0x24, true, "Home", 64}, DescribeCase{0x24, false, "NPAD 7", 100},
        DescribeCase{0x2D, false, "NPAD 0", 93}, DescribeCase{0x2E, false, "NPAD .", 105},
        DescribeCase{0x2E, true, "Delete", 59}, DescribeCase{0x21, false, "NPAD 9", 102},
        DescribeCase{0x28, false, "NPAD 2", 95}, DescribeCase{0x28, true, "Down", 63},
        // Enter: keypad Enter is the extended one.
        DescribeCase{0x0D, true, "NPAD Enter", 108}, DescribeCase{0x0D, false, "Enter", 50},
        // Modifiers by side; the generic ones cannot be assigned.
        DescribeCase{0xA0, false, "L-SHIFT", 129}, DescribeCase{0xA1, true, "R-SHIFT", 130},
        DescribeCase{0x10, false, "VK_SHIFT", 0}, DescribeCase{0x11, false, "VK_CONTROL", 0},
        DescribeCase{0x5B, true, "L-WIN", 133}, DescribeCase{0x5C, true, "R-WIN", 134},
        // Media keys and the Windows constants.
        DescribeCase{0xB3, true, "Play/Pause", 120}, DescribeCase{0xB7, true, "Calculator", 126},
        DescribeCase{0x15, false, "VK_KANA/VK_HANGEUL/VK_HANGUL", 0},
        DescribeCase{0xFE, false, "VK_OEM_CLEAR", 0}, DescribeCase{0x3A, false, "0x3A", 0},
        // Beyond the table.
        DescribeCase{0x100, false, "", 0}, DescribeCase{0xFFFFFFFF, true, "", 0}),
    [](const testing::TestParamInfo<DescribeCase>& p) {
      // Test names must be unique and free of punctuation, so the flag has to be part of them:
      // 0x24 gives vk36_extended and vk36.
      return "vk" + std::to_string(p.param.vk) + (p.param.extended ? "_extended" : "");
    });

struct CodeCase {
  int keyCode;
  // Empty for a code that no keystroke produces, even if the code has a name.
  std::optional<VirtualKey> key;
  std::string_view name;  // EventCodeName
};

void PrintTo(const CodeCase& c, std::ostream* os) {
  *os << "key code " << c.keyCode;
}

class VirtualKeyOfKeyCodeTest : public testing::TestWithParam<CodeCase> {};

TEST_P(VirtualKeyOfKeyCodeTest, FindsTheKeystroke) {
  const auto& c = GetParam();
  // The parameters lie between 0 and 255, so the cast loses nothing.
  EXPECT_EQ(VirtualKeyOfKeyCode(static_cast<std::uint8_t>(c.keyCode)), c.key);
  EXPECT_EQ(EventCodeName(static_cast<std::uint8_t>(c.keyCode)), c.name);
}

// The way back is not a plain mirror of the table above. Keypad 0 is described as code 93 when it
// arrives as 0x2D without the flag, but code 93 gives back 0x60, the digit key that does not
// depend on NumLock.
INSTANTIATE_TEST_SUITE_P(
    Codes, VirtualKeyOfKeyCodeTest,
    testing::Values(
        CodeCase{0, std::nullopt, ""}, CodeCase{1, VirtualKey{0x41, false}, "A"},
        CodeCase{108, VirtualKey{0x0D, true}, "NPAD Enter"}, CodeCase{50, VirtualKey{0x0D, false}, "Enter"},
        CodeCase{93, VirtualKey{0x60, false}, "NPAD 0"}, CodeCase{98, VirtualKey{0x65, false}, "NPAD 5"},
        CodeCase{100, VirtualKey{0x67, false}, "NPAD 7"},
        // The navigation keys come back extended, so they are not taken for keypad keys.
        CodeCase{58, VirtualKey{0x2D, true}, "Insert"}, CodeCase{64, VirtualKey{0x24, true}, "Home"},
        CodeCase{67, VirtualKey{0x22, true}, "PageDown"}, CodeCase{68, VirtualKey{0x1B, false}, "Esc"},
        CodeCase{129, VirtualKey{0xA0, false}, "L-SHIFT"},
        // Codes of no key, and the mouse buttons, which are named without a key.
        CodeCase{40, std::nullopt, ""}, CodeCase{91, std::nullopt, ""}, CodeCase{135, std::nullopt, "Left"},
        CodeCase{137, std::nullopt, "Middle"}, CodeCase{139, std::nullopt, "Forward"},
        CodeCase{140, std::nullopt, ""}, CodeCase{142, std::nullopt, ""}, CodeCase{255, std::nullopt, ""}),
    [](const testing::TestParamInfo<CodeCase>& p) { return "code" + std::to_string(p.param.keyCode); });

}  // namespace
}  // namespace korvane
