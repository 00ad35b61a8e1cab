#include "platform/instance_message.h"

namespace korvane {
namespace {

void Put32(std::uint8_t* at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) at[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

std::uint32_t Get32(std::span<const std::uint8_t> bytes, std::size_t offset) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < 4; ++i) value |= static_cast<std::uint32_t>(bytes[offset + i]) << (8 * i);
  return value;
}

}  // namespace

std::array<std::uint8_t, kInstanceMessageSize> EncodeInstanceMessage(InstanceMessage message) {
  std::array<std::uint8_t, kInstanceMessageSize> bytes{};
  Put32(bytes.data(), static_cast<std::uint32_t>(message));
  Put32(bytes.data() + 4, kInstanceWParam);
  Put32(bytes.data() + 8, kInstanceLParam);
  return bytes;
}

std::optional<InstanceMessage> DecodeInstanceMessage(std::span<const std::uint8_t> bytes) {
  if (bytes.size() != kInstanceMessageSize) return std::nullopt;
  if (Get32(bytes, 4) != kInstanceWParam || Get32(bytes, 8) != kInstanceLParam) return std::nullopt;
  const std::uint32_t number = Get32(bytes, 0);
  if (number == static_cast<std::uint32_t>(InstanceMessage::Exit)) return InstanceMessage::Exit;
  if (number == static_cast<std::uint32_t>(InstanceMessage::Show)) return InstanceMessage::Show;
  return std::nullopt;
}

}  // namespace korvane
