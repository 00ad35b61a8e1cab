#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>

namespace korvane {

// The two requests one start of the configurator sends the running one, numbered as the private
// window messages they stand for.
enum class InstanceMessage : std::uint32_t {
  Exit = 1135,  // end the program
  Show = 1137,  // show the main window
};

// On the wire: message number, then the fixed wParam and lParam that mark the sender as another
// instance of this program, each 32-bit little-endian.
constexpr std::size_t kInstanceMessageSize = 12;
constexpr std::uint32_t kInstanceWParam = 0x4B52564E;  // "KRVN"
constexpr std::uint32_t kInstanceLParam = 0x0A11CE5E;

// The instance's answer to a message it takes, sent before it closes the connection.
constexpr std::uint8_t kInstanceMessageTaken = 0x06;

std::array<std::uint8_t, kInstanceMessageSize> EncodeInstanceMessage(InstanceMessage message);

// The message of exactly kInstanceMessageSize bytes carrying the fixed pair; nothing for any
// other length, pair or number (such a message is not acted on).
std::optional<InstanceMessage> DecodeInstanceMessage(std::span<const std::uint8_t> bytes);

}  // namespace korvane
