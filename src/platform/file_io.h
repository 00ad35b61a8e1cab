#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/byte_buffer.h"

namespace korvane {

// Reads a whole file. Returns nothing when it cannot be opened or read, or when it is larger
// than maxBytes (files of this program are small; a huge file is not one of ours).
std::optional<std::vector<std::uint8_t>> ReadFileBytes(const std::filesystem::path& path,
                                                       std::uintmax_t maxBytes = 64u << 20);
// The same into a buffer that is not zero-filled before the read: for large files such as
// pictures, whose bytes are read once and then copied.
std::optional<ByteBuffer> ReadFileBuffer(const std::filesystem::path& path, std::uintmax_t maxBytes);
std::optional<std::string> ReadFileText(const std::filesystem::path& path,
                                        std::uintmax_t maxBytes = 64u << 20);

// Every file the program writes goes through here: the bytes go to a temporary file in the
// same folder, which is flushed and renamed over the target, so a crash or a full disk leaves
// either the old file or the new one, never a truncated mix. False when anything fails, in
// which case the target is untouched.
bool WriteFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view text);

}  // namespace korvane
