#pragma once

#include <cstdint>
#include <string_view>

namespace korvane {

// The program's own one-byte key codes: 0 no key, 1..134 keyboard keys, 135..139 mouse buttons.
constexpr std::uint8_t kKeyCodeNone = 0;
constexpr std::uint8_t kKeyCodeLastKeyboard = 134;
constexpr std::uint8_t kKeyCodeKeypadEnter = 108;
constexpr std::uint8_t kKeyCodeLCtrl = 127;
constexpr std::uint8_t kKeyCodeLShift = 129;
constexpr std::uint8_t kKeyCodeLAlt = 131;
constexpr std::uint8_t kKeyCodeLWin = 133;
constexpr std::uint8_t kKeyCodeMouseLeft = 135;
constexpr std::uint8_t kKeyCodeMouseRight = 136;
constexpr std::uint8_t kKeyCodeMouseMiddle = 137;
constexpr std::uint8_t kKeyCodeMouseBackward = 138;
constexpr std::uint8_t kKeyCodeMouseForward = 139;

constexpr bool IsMouseKeyCode(std::uint8_t code) {
  return code >= kKeyCodeMouseLeft && code <= kKeyCodeMouseForward;
}

// The name a mouse button event has in a macro ("Left" .. "Forward"); empty for other codes.
constexpr std::string_view MouseButtonName(std::uint8_t code) {
  switch (code) {
    case kKeyCodeMouseLeft:
      return "Left";
    case kKeyCodeMouseRight:
      return "Right";
    case kKeyCodeMouseMiddle:
      return "Middle";
    case kKeyCodeMouseBackward:
      return "Backward";
    case kKeyCodeMouseForward:
      return "Forward";
    default:
      return {};
  }
}

}  // namespace korvane
