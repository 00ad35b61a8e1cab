#include "macro/key_names.h"

#include <cstdio>

#include "macro/key_codes.h"

namespace korvane {
namespace {

struct NamedKey {
  std::uint8_t virtualKey;
  std::string_view name;
  std::uint8_t keyCode;
};

// A run of keys with consecutive virtual keys, names prefix + number and consecutive key codes
// (keyCode 0 keeps all of them unassignable).
struct KeyRun {
  std::uint8_t firstVirtualKey;
  std::uint8_t count;
  std::string_view prefix;
  int firstNumber;
  std::uint8_t firstKeyCode;
};

constexpr KeyRun kRuns[] = {
    {0x31, 9, "", 1, 28},        // digits 1..9
    {0x70, 12, "F", 1, 69},      // F1..F12
    {0x7C, 12, "F", 13, 0},      // F13..F24 cannot be assigned
    {0x60, 10, "NPAD ", 0, 93},  // keypad digits
};

// The other assignable keys, in key code order. Punctuation keys are named by their two
// characters, unshifted first.
constexpr NamedKey kKeys[] = {
    {0xC0, "`~", 27},          {0x30, "0", 37},
    {0xBD, "-_", 38},          {0xBB, "=+", 39},
    {0x08, "Backspace", 41},   {0x09, "TAB", 42},
    {0xDB, "[{", 43},          {0xDD, "]}", 44},
    {0xDC, "\\|", 45},         {0x14, "CapsLock", 46},
    {0xBA, ";:", 47},          {0xDE, "'\"", 48},
    {0x0D, "Enter", 50},       {0xBC, ",<", 52},
    {0xBE, ".>", 53},          {0xBF, "/?", 54},
    {0x20, "Spacebar", 57},    {0x2D, "Insert", 58},
    {0x2E, "Delete", 59},      {0x25, "Left", 60},
    {0x27, "Right", 61},       {0x26, "Up", 62},
    {0x28, "Down", 63},        {0x24, "Home", 64},
    {0x23, "End", 65},         {0x21, "PageUp", 66},
    {0x22, "PageDown", 67},    {0x1B, "Esc", 68},
    {0x2C, "PrintScreen", 81}, {0x91, "ScrollLock", 82},
    {0x13, "Pause", 83},       {0x5D, "Menu", 84},
    {0x90, "NumLock", 92},     {0x6F, "NPAD /", 103},
    {0x6A, "NPAD *", 104},     {0x6E, "NPAD .", 105},
    {0x6D, "NPAD -", 106},     {0x6B, "NPAD +", 107},
    {0xA6, "WWW Back", 109},   {0xA7, "WWW Forward", 110},
    {0xA9, "WWW Stop", 111},   {0xA8, "WWW Refresh", 112},
    {0xAA, "WWW Search", 113}, {0xAB, "WWW Favorites", 114},
    {0xAC, "WWW Home", 115},   {0xB4, "E-Mail", 116},
    {0xAD, "Mute", 117},       {0xAE, "Volume-", 118},
    {0xAF, "Volume+", 119},    {0xB3, "Play/Pause", 120},
    {0xB2, "Stop", 121},       {0xB1, "Prev Track", 122},
    {0xB0, "Next Track", 123}, {0xB5, "MediaSelect", 124},
    {0xB6, "MyComputer", 125}, {0xB7, "Calculator", 126},
    {0xA2, "L-CTRL", 127},     {0xA3, "R-CTRL", 128},
    {0xA0, "L-SHIFT", 129},    {0xA1, "R-SHIFT", 130},
    {0xA4, "L-ALT", 131},      {0xA5, "R-ALT", 132},
    {0x5B, "L-WIN", 133},      {0x5C, "R-WIN", 134},
};

// Keys that are named after their Windows constant and cannot be assigned. The generic
// modifiers are among them: modifiers are stored by side.
constexpr NamedKey kWindowsConstants[] = {
    {0x01, "VK_LBUTTON", 0},
    {0x02, "VK_RBUTTON", 0},
    {0x03, "VK_CANCEL", 0},
    {0x04, "VK_MBUTTON", 0},
    {0x05, "VK_XBUTTON1", 0},
    {0x06, "VK_XBUTTON2", 0},
    {0x0C, "VK_CLEAR", 0},
    {0x10, "VK_SHIFT", 0},
    {0x11, "VK_CONTROL", 0},
    {0x12, "VK_MENU", 0},
    {0x15, "VK_KANA/VK_HANGEUL/VK_HANGUL", 0},
    {0x17, "VK_JUNJA", 0},
    {0x18, "VK_FINAL", 0},
    {0x19, "VK_HANJA/VK_KANJI", 0},
    {0x1C, "VK_CONVERT", 0},
    {0x1D, "VK_NONCONVERT", 0},
    {0x1E, "VK_ACCEPT", 0},
    {0x1F, "VK_MODECHANGE", 0},
    {0x29, "VK_SELECT", 0},
    {0x2A, "VK_PRINT", 0},
    {0x2B, "VK_EXECUTE", 0},
    {0x2F, "VK_HELP", 0},
    {0x5F, "VK_SLEEP", 0},
    {0x6C, "VK_SEPARATOR", 0},
    {0x92, "VK_OEM_NEC_EQUAL/VK_OEM_FJ_JISHO", 0},
    {0x93, "VK_OEM_FJ_MASSHOU", 0},
    {0x94, "VK_OEM_FJ_TOUROKU", 0},
    {0x95, "VK_OEM_FJ_LOYA", 0},
    {0x96, "VK_OEM_FJ_ROYA", 0},
    {0xDF, "VK_OEM_8", 0},
    {0xE1, "VK_OEM_AX", 0},
    {0xE2, "VK_OEM_102", 0},
    {0xE3, "VK_ICO_HELP", 0},
    {0xE4, "VK_ICO_00", 0},
    {0xE5, "VK_PROCESSKEY", 0},
    {0xE6, "VK_ICO_CLEAR", 0},
    {0xE7, "VK_PACKET", 0},
    {0xE9, "VK_OEM_RESET", 0},
    {0xEA, "VK_OEM_JUMP", 0},
    {0xEB, "VK_OEM_PA1", 0},
    {0xEC, "VK_OEM_PA2", 0},
    {0xED, "VK_OEM_PA3", 0},
    {0xEE, "VK_OEM_WSCTRL", 0},
    {0xEF, "VK_OEM_CUSEL", 0},
    {0xF0, "VK_OEM_ATTN", 0},
    {0xF1, "VK_OEM_FINISH", 0},
    {0xF2, "VK_OEM_COPY", 0},
    {0xF3, "VK_OEM_AUTO", 0},
    {0xF4, "VK_OEM_ENLW", 0},
    {0xF5, "VK_OEM_BACKTAB", 0},
    {0xF6, "VK_ATTN", 0},
    {0xF7, "VK_CRSEL", 0},
    {0xF8, "VK_EXSEL", 0},
    {0xF9, "VK_EREOF", 0},
    {0xFA, "VK_PLAY", 0},
    {0xFB, "VK_ZOOM", 0},
    {0xFC, "VK_NONAME", 0},
    {0xFD, "VK_PA1", 0},
    {0xFE, "VK_OEM_CLEAR", 0},
};

// Without the extended flag these navigation virtual keys come from the keypad (NumLock off).
struct KeypadAlias {
  std::uint8_t navigation;
  std::uint8_t keypad;
};
constexpr KeypadAlias kKeypadAliases[] = {
    {0x0C, 0x65}, {0x21, 0x69}, {0x22, 0x63}, {0x23, 0x61}, {0x24, 0x67}, {0x25, 0x64},
    {0x26, 0x68}, {0x27, 0x66}, {0x28, 0x62}, {0x2D, 0x60}, {0x2E, 0x6E},
};

constexpr unsigned kVirtualKeyEnter = 0x0D;
constexpr std::string_view kKeypadEnterName = "NPAD Enter";

std::array<KeyNameEntry, kVirtualKeyCount> BuildTable() {
  std::array<KeyNameEntry, kVirtualKeyCount> table;
  for (std::size_t vk = 0; vk < kVirtualKeyCount; ++vk) {
    char name[8];
    std::snprintf(name, sizeof name, "0x%02X", static_cast<unsigned>(vk));
    table[vk] = {name, kKeyCodeNone};
  }
  for (std::uint8_t i = 0; i < 26; ++i) {
    table[0x41u + i] = {std::string(1, static_cast<char>('A' + i)), static_cast<std::uint8_t>(1 + i)};
  }
  for (const KeyRun& run : kRuns) {
    for (std::uint8_t i = 0; i < run.count; ++i) {
      const auto code =
          run.firstKeyCode == kKeyCodeNone ? kKeyCodeNone : static_cast<std::uint8_t>(run.firstKeyCode + i);
      table[static_cast<std::size_t>(run.firstVirtualKey + i)] = {
          std::string(run.prefix) + std::to_string(run.firstNumber + i), code};
    }
  }
  for (const NamedKey& key : kKeys) table[key.virtualKey] = {std::string(key.name), key.keyCode};
  for (const NamedKey& key : kWindowsConstants) table[key.virtualKey] = {std::string(key.name), key.keyCode};
  return table;
}

}  // namespace

const std::array<KeyNameEntry, kVirtualKeyCount>& KeyNameTable() {
  static const auto table = BuildTable();
  return table;
}

KeyDescription DescribeVirtualKey(unsigned virtualKey, bool extended) {
  if (virtualKey >= kVirtualKeyCount) return {};
  if (virtualKey == kVirtualKeyEnter && extended) return {kKeypadEnterName, kKeyCodeKeypadEnter};
  if (!extended) {
    for (const KeypadAlias& alias : kKeypadAliases) {
      if (alias.navigation == virtualKey) {
        virtualKey = alias.keypad;
        break;
      }
    }
  }
  const KeyNameEntry& entry = KeyNameTable()[virtualKey];
  return {entry.name, entry.keyCode};
}

std::optional<VirtualKey> VirtualKeyOfKeyCode(std::uint8_t keyCode) {
  constexpr std::uint8_t kFirstKeypadDigit = 93, kLastKeypadDigit = 102;
  constexpr std::uint8_t kFirstNavigation = 58, kLastNavigation = 67;
  constexpr std::uint8_t kFirstUnknown = 142;
  if (keyCode == kKeyCodeNone || keyCode >= kFirstUnknown) return std::nullopt;
  if (keyCode == kKeyCodeKeypadEnter) return VirtualKey{kVirtualKeyEnter, true};
  if (keyCode >= kFirstKeypadDigit && keyCode <= kLastKeypadDigit)
    return VirtualKey{static_cast<unsigned>(0x60 + keyCode - kFirstKeypadDigit), false};
  const bool extended = keyCode >= kFirstNavigation && keyCode <= kLastNavigation;
  const auto& table = KeyNameTable();
  for (unsigned vk = 0; vk < kVirtualKeyCount; ++vk) {
    if (table[vk].keyCode == keyCode) return VirtualKey{vk, extended};
  }
  return std::nullopt;
}

std::string_view KeyCodeName(std::uint8_t keyCode) {
  const auto key = VirtualKeyOfKeyCode(keyCode);
  return key ? DescribeVirtualKey(key->code, key->extended).name : std::string_view{};
}

std::string_view EventCodeName(std::uint8_t keyCode) {
  const auto name = KeyCodeName(keyCode);
  return name.empty() ? MouseButtonName(keyCode) : name;
}

}  // namespace korvane
