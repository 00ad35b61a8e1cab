#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/instance_message.h"

namespace korvane {

// A request that korvane-cli hands the running configurator, so that one process owns the
// receiver and the profiles: a command in words, carried out by the instance, and its reply.
//
// On the wire the request is the fixed twelve bytes of an instance message with the number
// kInstanceRequestNumber, then the request's version and the length of its body (32-bit
// little-endian each), then the body: the count of words and each word with its length before
// it (words may hold any bytes, a profile record among them). The reply is its version, an
// outcome, the exit status, and the texts for standard output and standard error, each with its
// length before it. An instance that does not know the number (an older one) closes the
// connection without a reply; one that does not know the version replies NotUnderstood.
constexpr std::uint32_t kInstanceRequestNumber = 1139;
constexpr std::uint32_t kInstanceRequestVersion = 1;
// A request or reply is at most this long; the instance drops a longer one unread.
constexpr std::size_t kMaxInstanceRequestBody = 64 * 1024;
// The twelve bytes of the message, then version and body length.
constexpr std::size_t kInstanceRequestHeaderSize = kInstanceMessageSize + 8;

struct InstanceRequest {
  std::uint32_t version = kInstanceRequestVersion;
  std::vector<std::string> words;
};

enum class InstanceOutcome : std::uint32_t {
  CarriedOut = 0,     // status, out and err say how it went
  OtherFolder = 1,    // the instance works on another program folder: not its request
  NotUnderstood = 2,  // a version or command the instance does not know
};

struct InstanceReply {
  std::uint32_t version = kInstanceRequestVersion;
  InstanceOutcome outcome = InstanceOutcome::CarriedOut;
  int status = 0;
  std::string out;
  std::string err;
};

std::vector<std::uint8_t> EncodeInstanceRequest(const InstanceRequest& request);

// The version and body length of a request's first kInstanceRequestHeaderSize bytes; nothing when
// they are not a request's (another number, not the fixed pair, a body over the limit).
struct InstanceRequestHeader {
  std::uint32_t version = 0;
  std::uint32_t bodySize = 0;
};
std::optional<InstanceRequestHeader> DecodeInstanceRequestHeader(std::span<const std::uint8_t> bytes);
// The words of a body; nothing when the body does not hold exactly what its counts say.
std::optional<std::vector<std::string>> DecodeInstanceRequestBody(std::span<const std::uint8_t> body);

// A reply: its length (32-bit little-endian), then the reply itself.
std::vector<std::uint8_t> EncodeInstanceReply(const InstanceReply& reply);
// The reply of exactly the bytes after the length; nothing for anything else.
std::optional<InstanceReply> DecodeInstanceReply(std::span<const std::uint8_t> bytes);

}  // namespace korvane
