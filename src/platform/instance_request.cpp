#include "platform/instance_request.h"

namespace korvane {
namespace {

void Put32(std::vector<std::uint8_t>& bytes, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

void PutText(std::vector<std::uint8_t>& bytes, const std::string& text) {
  Put32(bytes, static_cast<std::uint32_t>(text.size()));
  bytes.insert(bytes.end(), text.begin(), text.end());
}

void Patch32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value) {
  for (std::size_t i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// Reads what a span holds from its front, failing for good once something is missing.
class Reader {
 public:
  explicit Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  std::optional<std::uint32_t> Get32() {
    if (bytes_.size() < 4) return std::nullopt;
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) value |= static_cast<std::uint32_t>(bytes_[i]) << (8 * i);
    bytes_ = bytes_.subspan(4);
    return value;
  }
  std::optional<std::string> GetText() {
    const auto size = Get32();
    if (!size || *size > bytes_.size()) return std::nullopt;
    std::string text(bytes_.begin(), bytes_.begin() + *size);
    bytes_ = bytes_.subspan(*size);
    return text;
  }
  bool AtEnd() const { return bytes_.empty(); }

 private:
  std::span<const std::uint8_t> bytes_;
};

}  // namespace

std::vector<std::uint8_t> EncodeInstanceRequest(const InstanceRequest& request) {
  std::vector<std::uint8_t> bytes;
  Put32(bytes, kInstanceRequestNumber);
  Put32(bytes, kInstanceWParam);
  Put32(bytes, kInstanceLParam);
  Put32(bytes, request.version);
  Put32(bytes, 0);  // the body's length, known below
  Put32(bytes, static_cast<std::uint32_t>(request.words.size()));
  for (const std::string& word : request.words) PutText(bytes, word);
  Patch32(bytes, kInstanceMessageSize + 4,
          static_cast<std::uint32_t>(bytes.size() - kInstanceRequestHeaderSize));
  return bytes;
}

std::optional<InstanceRequestHeader> DecodeInstanceRequestHeader(std::span<const std::uint8_t> bytes) {
  if (bytes.size() != kInstanceRequestHeaderSize) return std::nullopt;
  Reader reader(bytes);
  if (reader.Get32() != kInstanceRequestNumber || reader.Get32() != kInstanceWParam ||
      reader.Get32() != kInstanceLParam)
    return std::nullopt;
  InstanceRequestHeader header{*reader.Get32(), *reader.Get32()};
  if (header.bodySize > kMaxInstanceRequestBody) return std::nullopt;
  return header;
}

std::optional<std::vector<std::string>> DecodeInstanceRequestBody(std::span<const std::uint8_t> body) {
  Reader reader(body);
  const auto count = reader.Get32();
  // Each word takes at least its four length bytes: a count beyond that is a lie.
  if (!count || *count > body.size() / 4) return std::nullopt;
  std::vector<std::string> words;
  for (std::uint32_t i = 0; i < *count; ++i) {
    auto word = reader.GetText();
    if (!word) return std::nullopt;
    words.push_back(std::move(*word));
  }
  if (!reader.AtEnd()) return std::nullopt;
  return words;
}

std::vector<std::uint8_t> EncodeInstanceReply(const InstanceReply& reply) {
  std::vector<std::uint8_t> bytes;
  Put32(bytes, 0);  // the length, known below
  Put32(bytes, reply.version);
  Put32(bytes, static_cast<std::uint32_t>(reply.outcome));
  Put32(bytes, static_cast<std::uint32_t>(reply.status));
  PutText(bytes, reply.out);
  PutText(bytes, reply.err);
  Patch32(bytes, 0, static_cast<std::uint32_t>(bytes.size() - 4));
  return bytes;
}

std::optional<InstanceReply> DecodeInstanceReply(std::span<const std::uint8_t> bytes) {
  Reader reader(bytes);
  InstanceReply reply;
  const auto version = reader.Get32();
  const auto outcome = reader.Get32();
  const auto status = reader.Get32();
  auto out = reader.GetText();
  auto err = reader.GetText();
  if (!err || !reader.AtEnd() || *outcome > static_cast<std::uint32_t>(InstanceOutcome::NotUnderstood))
    return std::nullopt;
  reply.version = *version;
  reply.outcome = static_cast<InstanceOutcome>(*outcome);
  reply.status = static_cast<int>(*status);
  reply.out = std::move(*out);
  reply.err = std::move(*err);
  return reply;
}

}  // namespace korvane
