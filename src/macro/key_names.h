#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace korvane {

constexpr std::size_t kVirtualKeyCount = 256;

// One entry of the key name table: the display name of a Windows virtual key and the key code
// stored for it (0: the key cannot be assigned).
struct KeyNameEntry {
  std::string name;
  std::uint8_t keyCode = 0;
};

// The key name table, indexed by virtual key 0x00..0xFF.
const std::array<KeyNameEntry, kVirtualKeyCount>& KeyNameTable();

struct KeyDescription {
  std::string_view name;
  std::uint8_t keyCode = 0;
};

// The name and key code of a keystroke. `extended` is the keystroke's extended-key flag: it tells
// the keypad Enter from the main one, and the dedicated navigation keys from the keypad keys
// that report the same virtual keys with NumLock off. A virtual key above 255 has no name.
KeyDescription DescribeVirtualKey(unsigned virtualKey, bool extended);

struct VirtualKey {
  unsigned code = 0;
  bool extended = false;
  friend bool operator==(const VirtualKey&, const VirtualKey&) = default;
};

// The keystroke that DescribeVirtualKey turns into `keyCode`; nothing for 0, the mouse codes and
// codes that belong to no key.
std::optional<VirtualKey> VirtualKeyOfKeyCode(std::uint8_t keyCode);

// The name of a keyboard key code as it is shown again (DescribeVirtualKey of
// VirtualKeyOfKeyCode); empty when no key has the code.
std::string_view KeyCodeName(std::uint8_t keyCode);

// The name of a stored event's code: a keyboard key's name, else a mouse button's name, else empty.
std::string_view EventCodeName(std::uint8_t keyCode);

}  // namespace korvane
