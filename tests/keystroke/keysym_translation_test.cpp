/*
 * Checks the way from an X keysym to a Windows virtual key and on to the key's shown name, and
 * apart from that the filter that thins out auto-repeat. One table drives the first part: a row's
 * keysym goes through KeyStrokeOfKeysym, and the result goes into DescribeVirtualKey, so a row
 * fails when either the translation or the name table disagrees. Another test feeds in values that
 * must translate to nothing. The filter tests write their key events by hand, and each makes its
 * own filter, so no held key carries over from one test to the next.
 */
#include "keystroke/keysym_translation.h"

#include <X11/XF86keysym.h>
#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "keystroke/key_repeat_filter.h"
#include "macro/key_names.h"

namespace korvane {
namespace {

// The X server's own keysym constants, so a mistyped value in the table shows up here.
struct KeysymCase {
  // Becomes the last part of the test's name, so it has to be unique in the table and hold only
  // letters, digits and underscores, which is all GoogleTest accepts there.
  std::string_view label;
  std::uint32_t keysym;
  // Stands for the key and not for the character typed: a and A both expect 0x41, and parenright
  // expects 0x30 just as digit0 does.
  unsigned virtualKey;
  // Separates keys that share a virtual key: 0x24 with the flag is Home, without it NPAD 7.
  bool extended;
  std::string_view keyName;  // what the key name table makes of the keystroke
};

constexpr bool kExt = true;
// Means only that the flag is clear. The KP_ rows use it too, except KP_Divide and KP_Enter.
constexpr bool kMain = false;

// Several keysyms may end at one name, so the table can't be read backwards: KP_Insert (0x2D) and
// KP_0 (0x60) are both "NPAD 0". Return and KP_Enter share 0x0D, and only the extended flag keeps
// "Enter" and "NPAD Enter" apart.
const KeysymCase kKeysymCases[] = {
    {"a", XK_a, 0x41, kMain, "A"},
    {"A", XK_A, 0x41, kMain, "A"},
    {"z", XK_z, 0x5A, kMain, "Z"},
    {"digit0", XK_0, 0x30, kMain, "0"},
    {"digit9", XK_9, 0x39, kMain, "9"},
    {"exclam", XK_exclam, 0x31, kMain, "1"},
    {"parenright", XK_parenright, 0x30, kMain, "0"},
    {"grave", XK_grave, 0xC0, kMain, "`~"},
    {"asciitilde", XK_asciitilde, 0xC0, kMain, "`~"},
    {"minus", XK_minus, 0xBD, kMain, "-_"},
    {"equal", XK_equal, 0xBB, kMain, "=+"},
    {"bracketleft", XK_bracketleft, 0xDB, kMain, "[{"},
    {"braceright", XK_braceright, 0xDD, kMain, "]}"},
    {"backslash", XK_backslash, 0xDC, kMain, "\\|"},
    {"colon", XK_colon, 0xBA, kMain, ";:"},
    {"apostrophe", XK_apostrophe, 0xDE, kMain, "'\""},
    {"less", XK_less, 0xBC, kMain, ",<"},
    {"period", XK_period, 0xBE, kMain, ".>"},
    {"question", XK_question, 0xBF, kMain, "/?"},
    {"space", XK_space, 0x20, kMain, "Spacebar"},
    {"BackSpace", XK_BackSpace, 0x08, kMain, "Backspace"},
    {"Tab", XK_Tab, 0x09, kMain, "TAB"},
    {"ISO_Left_Tab", XK_ISO_Left_Tab, 0x09, kMain, "TAB"},
    {"Return", XK_Return, 0x0D, kMain, "Enter"},
    {"Escape", XK_Escape, 0x1B, kMain, "Esc"},
    {"Caps_Lock", XK_Caps_Lock, 0x14, kMain, "CapsLock"},
    {"F1", XK_F1, 0x70, kMain, "F1"},
    {"F12", XK_F12, 0x7B, kMain, "F12"},
    {"F13", XK_F13, 0x7C, kMain, "F13"},
    {"F24", XK_F24, 0x87, kMain, "F24"},
    {"Insert", XK_Insert, 0x2D, kExt, "Insert"},
    {"Delete", XK_Delete, 0x2E, kExt, "Delete"},
    {"Home", XK_Home, 0x24, kExt, "Home"},
    {"End", XK_End, 0x23, kExt, "End"},
    {"Prior", XK_Prior, 0x21, kExt, "PageUp"},
    {"Next", XK_Next, 0x22, kExt, "PageDown"},
    {"Left", XK_Left, 0x25, kExt, "Left"},
    {"Up", XK_Up, 0x26, kExt, "Up"},
    {"Right", XK_Right, 0x27, kExt, "Right"},
    {"Down", XK_Down, 0x28, kExt, "Down"},
    {"KP_Insert", XK_KP_Insert, 0x2D, kMain, "NPAD 0"},
    {"KP_End", XK_KP_End, 0x23, kMain, "NPAD 1"},
    {"KP_Down", XK_KP_Down, 0x28, kMain, "NPAD 2"},
    {"KP_Next", XK_KP_Next, 0x22, kMain, "NPAD 3"},
    {"KP_Left", XK_KP_Left, 0x25, kMain, "NPAD 4"},
    {"KP_Begin", XK_KP_Begin, 0x0C, kMain, "NPAD 5"},
    {"KP_Right", XK_KP_Right, 0x27, kMain, "NPAD 6"},
    {"KP_Home", XK_KP_Home, 0x24, kMain, "NPAD 7"},
    {"KP_Up", XK_KP_Up, 0x26, kMain, "NPAD 8"},
    {"KP_Prior", XK_KP_Prior, 0x21, kMain, "NPAD 9"},
    {"KP_Delete", XK_KP_Delete, 0x2E, kMain, "NPAD ."},
    {"KP_0", XK_KP_0, 0x60, kMain, "NPAD 0"},
    {"KP_5", XK_KP_5, 0x65, kMain, "NPAD 5"},
    {"KP_9", XK_KP_9, 0x69, kMain, "NPAD 9"},
    {"KP_Decimal", XK_KP_Decimal, 0x6E, kMain, "NPAD ."},
    {"KP_Separator", XK_KP_Separator, 0x6E, kMain, "NPAD ."},
    {"KP_Divide", XK_KP_Divide, 0x6F, kExt, "NPAD /"},
    {"KP_Multiply", XK_KP_Multiply, 0x6A, kMain, "NPAD *"},
    {"KP_Subtract", XK_KP_Subtract, 0x6D, kMain, "NPAD -"},
    {"KP_Add", XK_KP_Add, 0x6B, kMain, "NPAD +"},
    {"KP_Enter", XK_KP_Enter, 0x0D, kExt, "NPAD Enter"},
    {"Num_Lock", XK_Num_Lock, 0x90, kExt, "NumLock"},
    {"Control_L", XK_Control_L, 0xA2, kMain, "L-CTRL"},
    {"Control_R", XK_Control_R, 0xA3, kExt, "R-CTRL"},
    {"Shift_L", XK_Shift_L, 0xA0, kMain, "L-SHIFT"},
    {"Shift_R", XK_Shift_R, 0xA1, kMain, "R-SHIFT"},
    {"Alt_L", XK_Alt_L, 0xA4, kMain, "L-ALT"},
    {"Alt_R", XK_Alt_R, 0xA5, kExt, "R-ALT"},
    {"Meta_L", XK_Meta_L, 0xA4, kMain, "L-ALT"},
    {"ISO_Level3_Shift", XK_ISO_Level3_Shift, 0xA5, kExt, "R-ALT"},
    {"Super_L", XK_Super_L, 0x5B, kExt, "L-WIN"},
    {"Super_R", XK_Super_R, 0x5C, kExt, "R-WIN"},
    {"Menu", XK_Menu, 0x5D, kExt, "Menu"},
    {"Print", XK_Print, 0x2C, kExt, "PrintScreen"},
    {"Sys_Req", XK_Sys_Req, 0x2C, kExt, "PrintScreen"},
    {"Scroll_Lock", XK_Scroll_Lock, 0x91, kMain, "ScrollLock"},
    {"Pause", XK_Pause, 0x13, kMain, "Pause"},
    {"Break", XK_Break, 0x03, kExt, "VK_CANCEL"},
    {"AudioMute", XF86XK_AudioMute, 0xAD, kExt, "Mute"},
    {"AudioLowerVolume", XF86XK_AudioLowerVolume, 0xAE, kExt, "Volume-"},
    {"AudioRaiseVolume", XF86XK_AudioRaiseVolume, 0xAF, kExt, "Volume+"},
    {"AudioPlay", XF86XK_AudioPlay, 0xB3, kExt, "Play/Pause"},
    {"AudioPause", XF86XK_AudioPause, 0xB3, kExt, "Play/Pause"},
    {"AudioStop", XF86XK_AudioStop, 0xB2, kExt, "Stop"},
    {"AudioPrev", XF86XK_AudioPrev, 0xB1, kExt, "Prev Track"},
    {"AudioNext", XF86XK_AudioNext, 0xB0, kExt, "Next Track"},
    {"AudioMedia", XF86XK_AudioMedia, 0xB5, kExt, "MediaSelect"},
    {"Tools", XF86XK_Tools, 0xB5, kExt, "MediaSelect"},
    {"MyComputer", XF86XK_MyComputer, 0xB6, kExt, "MyComputer"},
    {"Explorer", XF86XK_Explorer, 0xB6, kExt, "MyComputer"},
    {"Calculator", XF86XK_Calculator, 0xB7, kExt, "Calculator"},
    {"Mail", XF86XK_Mail, 0xB4, kExt, "E-Mail"},
    {"Back", XF86XK_Back, 0xA6, kExt, "WWW Back"},
    {"Forward", XF86XK_Forward, 0xA7, kExt, "WWW Forward"},
    {"Stop", XF86XK_Stop, 0xA9, kExt, "WWW Stop"},
    {"Refresh", XF86XK_Refresh, 0xA8, kExt, "WWW Refresh"},
    {"Search", XF86XK_Search, 0xAA, kExt, "WWW Search"},
    {"Favorites", XF86XK_Favorites, 0xAB, kExt, "WWW Favorites"},
    {"HomePage", XF86XK_HomePage, 0xAC, kExt, "WWW Home"},
    {"Sleep", XF86XK_Sleep, 0x5F, kExt, "VK_SLEEP"},
};

class KeysymTranslationTest : public testing::TestWithParam<KeysymCase> {};

TEST_P(KeysymTranslationTest, GivesTheVirtualKeyWindowsReportsForTheKey) {
  const KeysymCase& c = GetParam();
  const auto stroke = KeyStrokeOfKeysym(c.keysym);
  // An assertion that ends the test here, because the lines below dereference the optional.
  ASSERT_TRUE(stroke.has_value());
  EXPECT_EQ(stroke->virtualKey, c.virtualKey);
  EXPECT_EQ(stroke->extended, c.extended);
  // The name is looked up from the translated stroke and not from the row's own numbers, so this
  // covers the two steps joined together.
  EXPECT_EQ(DescribeVirtualKey(stroke->virtualKey, stroke->extended).name, c.keyName);
}

INSTANTIATE_TEST_SUITE_P(FullSizeKeyboard, KeysymTranslationTest, testing::ValuesIn(kKeysymCases),
                         [](const testing::TestParamInfo<KeysymCase>& p) {
                           // GoogleTest needs a std::string for the name, and a string_view
                           // doesn't convert to one by itself.
                           return std::string(p.param.label);
                         });

// The values include both ends of the 32-bit range and near misses: 0x7F comes right after the
// tilde, and 0x1008FF00 has the same upper digits as the XF86 keysyms in the table. A translation
// that accepted whole ranges would fail here.
TEST(KeysymTranslation, KeysymsOfNoKeyGiveNothing) {
  for (const std::uint32_t keysym : {0u, 0x7Fu, 0xA0u, 0xFF00u, 0xFFFEu, 0x1008FF00u, 0xFFFFFFFFu}) {
    EXPECT_FALSE(KeyStrokeOfKeysym(keysym).has_value()) << std::hex << keysym;
  }
}

TEST(KeyRepeatFilter, AHeldKeyPassesAsOnePressAndOneRelease) {
  KeyRepeatFilter filter;
  // The inner braces hold the virtual key and the extended flag; the last value is true for a
  // press.
  const CapturedKey press{{0x41, false}, true};
  const CapturedKey release{{0x41, false}, false};
  EXPECT_TRUE(filter.Pass(press));
  EXPECT_FALSE(filter.Pass(press));
  EXPECT_FALSE(filter.Pass(press));
  EXPECT_TRUE(filter.Pass(release));
  // Passes only because the release above marked the key as up. Otherwise it would be dropped like
  // the second and third press.
  EXPECT_TRUE(filter.Pass(press));
}

TEST(KeyRepeatFilter, TheExtendedFlagMakesAnotherKey) {
  KeyRepeatFilter filter;
  EXPECT_TRUE(filter.Pass({{0x24, true}, true}));
  // The virtual key is the same as above, so a filter that compared it alone would take this press
  // for a repeat and drop it.
  EXPECT_TRUE(filter.Pass({{0x24, false}, true}));
}

TEST(KeyRepeatFilter, ClearLetsTheSameKeyThroughAgain) {
  KeyRepeatFilter filter;
  EXPECT_TRUE(filter.Pass({{0x41, false}, true}));
  // No release comes between the two presses, so it is Clear alone that lets the second one
  // through.
  filter.Clear();
  EXPECT_TRUE(filter.Pass({{0x41, false}, true}));
}

}  // namespace
}  // namespace korvane
