#include "keystroke/keysym_translation.h"

#include <algorithm>
#include <array>

namespace korvane {
namespace {

struct KeysymEntry {
  std::uint32_t keysym;
  std::uint8_t virtualKey;
  bool extended;
};

constexpr bool kExtended = true;
constexpr bool kMainBlock = false;

// Keysyms that are not a letter, a digit, a function key or a keypad digit (those are runs,
// below), sorted by keysym for the binary search. A shifted character is listed with its key:
// X reports the character the layout gives, Windows the key that was struck.
constexpr KeysymEntry kKeysyms[] = {
    {0x0020, 0x20, kMainBlock},     // space
    {0x0021, 0x31, kMainBlock},     // exclam
    {0x0022, 0xDE, kMainBlock},     // quotedbl
    {0x0023, 0x33, kMainBlock},     // numbersign
    {0x0024, 0x34, kMainBlock},     // dollar
    {0x0025, 0x35, kMainBlock},     // percent
    {0x0026, 0x37, kMainBlock},     // ampersand
    {0x0027, 0xDE, kMainBlock},     // apostrophe
    {0x0028, 0x39, kMainBlock},     // parenleft
    {0x0029, 0x30, kMainBlock},     // parenright
    {0x002A, 0x38, kMainBlock},     // asterisk
    {0x002B, 0xBB, kMainBlock},     // plus
    {0x002C, 0xBC, kMainBlock},     // comma
    {0x002D, 0xBD, kMainBlock},     // minus
    {0x002E, 0xBE, kMainBlock},     // period
    {0x002F, 0xBF, kMainBlock},     // slash
    {0x003A, 0xBA, kMainBlock},     // colon
    {0x003B, 0xBA, kMainBlock},     // semicolon
    {0x003C, 0xBC, kMainBlock},     // less
    {0x003D, 0xBB, kMainBlock},     // equal
    {0x003E, 0xBE, kMainBlock},     // greater
    {0x003F, 0xBF, kMainBlock},     // question
    {0x0040, 0x32, kMainBlock},     // at
    {0x005B, 0xDB, kMainBlock},     // bracketleft
    {0x005C, 0xDC, kMainBlock},     // backslash
    {0x005D, 0xDD, kMainBlock},     // bracketright
    {0x005E, 0x36, kMainBlock},     // asciicircum
    {0x005F, 0xBD, kMainBlock},     // underscore
    {0x0060, 0xC0, kMainBlock},     // grave
    {0x007B, 0xDB, kMainBlock},     // braceleft
    {0x007C, 0xDC, kMainBlock},     // bar
    {0x007D, 0xDD, kMainBlock},     // braceright
    {0x007E, 0xC0, kMainBlock},     // asciitilde
    {0xFE03, 0xA5, kExtended},      // ISO_Level3_Shift: AltGr, the right Alt
    {0xFE20, 0x09, kMainBlock},     // ISO_Left_Tab: Shift+Tab
    {0xFF08, 0x08, kMainBlock},     // BackSpace
    {0xFF09, 0x09, kMainBlock},     // Tab
    {0xFF0D, 0x0D, kMainBlock},     // Return
    {0xFF13, 0x13, kMainBlock},     // Pause
    {0xFF14, 0x91, kMainBlock},     // Scroll_Lock
    {0xFF15, 0x2C, kExtended},      // Sys_Req: Alt+Print
    {0xFF1B, 0x1B, kMainBlock},     // Escape
    {0xFF50, 0x24, kExtended},      // Home
    {0xFF51, 0x25, kExtended},      // Left
    {0xFF52, 0x26, kExtended},      // Up
    {0xFF53, 0x27, kExtended},      // Right
    {0xFF54, 0x28, kExtended},      // Down
    {0xFF55, 0x21, kExtended},      // Prior (Page Up)
    {0xFF56, 0x22, kExtended},      // Next (Page Down)
    {0xFF57, 0x23, kExtended},      // End
    {0xFF61, 0x2C, kExtended},      // Print
    {0xFF63, 0x2D, kExtended},      // Insert
    {0xFF67, 0x5D, kExtended},      // Menu
    {0xFF6B, 0x03, kExtended},      // Break: Ctrl+Pause
    {0xFF7F, 0x90, kExtended},      // Num_Lock
    {0xFF8D, 0x0D, kExtended},      // KP_Enter
    {0xFF95, 0x24, kMainBlock},     // KP_Home: keypad 7 with NumLock off
    {0xFF96, 0x25, kMainBlock},     // KP_Left: keypad 4
    {0xFF97, 0x26, kMainBlock},     // KP_Up: keypad 8
    {0xFF98, 0x27, kMainBlock},     // KP_Right: keypad 6
    {0xFF99, 0x28, kMainBlock},     // KP_Down: keypad 2
    {0xFF9A, 0x21, kMainBlock},     // KP_Prior: keypad 9
    {0xFF9B, 0x22, kMainBlock},     // KP_Next: keypad 3
    {0xFF9C, 0x23, kMainBlock},     // KP_End: keypad 1
    {0xFF9D, 0x0C, kMainBlock},     // KP_Begin: keypad 5
    {0xFF9E, 0x2D, kMainBlock},     // KP_Insert: keypad 0
    {0xFF9F, 0x2E, kMainBlock},     // KP_Delete: keypad decimal point
    {0xFFAA, 0x6A, kMainBlock},     // KP_Multiply
    {0xFFAB, 0x6B, kMainBlock},     // KP_Add
    {0xFFAC, 0x6E, kMainBlock},     // KP_Separator: the decimal key of layouts with a decimal comma
    {0xFFAD, 0x6D, kMainBlock},     // KP_Subtract
    {0xFFAE, 0x6E, kMainBlock},     // KP_Decimal
    {0xFFAF, 0x6F, kExtended},      // KP_Divide
    {0xFFE1, 0xA0, kMainBlock},     // Shift_L
    {0xFFE2, 0xA1, kMainBlock},     // Shift_R: the one right-hand modifier Windows does not extend
    {0xFFE3, 0xA2, kMainBlock},     // Control_L
    {0xFFE4, 0xA3, kExtended},      // Control_R
    {0xFFE5, 0x14, kMainBlock},     // Caps_Lock
    {0xFFE7, 0xA4, kMainBlock},     // Meta_L: Shift+Alt on some layouts
    {0xFFE8, 0xA5, kExtended},      // Meta_R
    {0xFFE9, 0xA4, kMainBlock},     // Alt_L
    {0xFFEA, 0xA5, kExtended},      // Alt_R
    {0xFFEB, 0x5B, kExtended},      // Super_L
    {0xFFEC, 0x5C, kExtended},      // Super_R
    {0xFFFF, 0x2E, kExtended},      // Delete
    {0x1008FF11, 0xAE, kExtended},  // XF86AudioLowerVolume
    {0x1008FF12, 0xAD, kExtended},  // XF86AudioMute
    {0x1008FF13, 0xAF, kExtended},  // XF86AudioRaiseVolume
    {0x1008FF14, 0xB3, kExtended},  // XF86AudioPlay
    {0x1008FF15, 0xB2, kExtended},  // XF86AudioStop
    {0x1008FF16, 0xB1, kExtended},  // XF86AudioPrev
    {0x1008FF17, 0xB0, kExtended},  // XF86AudioNext
    {0x1008FF18, 0xAC, kExtended},  // XF86HomePage
    {0x1008FF19, 0xB4, kExtended},  // XF86Mail
    {0x1008FF1B, 0xAA, kExtended},  // XF86Search
    {0x1008FF1D, 0xB7, kExtended},  // XF86Calculator
    {0x1008FF26, 0xA6, kExtended},  // XF86Back
    {0x1008FF27, 0xA7, kExtended},  // XF86Forward
    {0x1008FF28, 0xA9, kExtended},  // XF86Stop
    {0x1008FF29, 0xA8, kExtended},  // XF86Refresh
    {0x1008FF2F, 0x5F, kExtended},  // XF86Sleep
    {0x1008FF30, 0xAB, kExtended},  // XF86Favorites
    {0x1008FF31, 0xB3, kExtended},  // XF86AudioPause: the same key as play on most keyboards
    {0x1008FF32, 0xB5, kExtended},  // XF86AudioMedia
    {0x1008FF33, 0xB6, kExtended},  // XF86MyComputer
    {0x1008FF5D, 0xB6, kExtended},  // XF86Explorer: Linux's name for the "computer" key
    {0x1008FF81, 0xB5, kExtended},  // XF86Tools: Linux's name for the media select key
};

constexpr bool SortedByKeysym() {
  for (std::size_t i = 1; i < std::size(kKeysyms); ++i) {
    if (kKeysyms[i - 1].keysym >= kKeysyms[i].keysym) return false;
  }
  return true;
}
static_assert(SortedByKeysym(), "the keysym table is searched by halves");

// Runs of keysyms with consecutive virtual keys.
struct KeysymRun {
  std::uint32_t firstKeysym;
  std::uint32_t lastKeysym;
  std::uint8_t firstVirtualKey;
};

constexpr KeysymRun kRuns[] = {
    {0x0030, 0x0039, 0x30},  // 0..9
    {0x0041, 0x005A, 0x41},  // A..Z
    {0x0061, 0x007A, 0x41},  // a..z
    {0xFFB0, 0xFFB9, 0x60},  // KP_0..KP_9
    {0xFFBE, 0xFFD5, 0x70},  // F1..F24
};

}  // namespace

std::optional<KeyStroke> KeyStrokeOfKeysym(std::uint32_t keysym) {
  for (const KeysymRun& run : kRuns) {
    if (keysym >= run.firstKeysym && keysym <= run.lastKeysym) {
      return KeyStroke{run.firstVirtualKey + (keysym - run.firstKeysym), false};
    }
  }
  const auto* entry =
      std::lower_bound(std::begin(kKeysyms), std::end(kKeysyms), keysym,
                       [](const KeysymEntry& e, std::uint32_t value) { return e.keysym < value; });
  if (entry == std::end(kKeysyms) || entry->keysym != keysym) return std::nullopt;
  return KeyStroke{entry->virtualKey, entry->extended};
}

}  // namespace korvane
