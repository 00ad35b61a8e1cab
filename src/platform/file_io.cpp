#include "platform/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <fstream>

namespace korvane {
namespace {

template <typename Container>
std::optional<Container> ReadWhole(const std::filesystem::path& path, std::uintmax_t maxBytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
  // Read straight into the container, the first read sized by the file (one more byte, so that
  // it meets the end); the loop still follows the real end of the file if the size changed.
  const std::uintmax_t statedSize = std::filesystem::file_size(path, ec);
  constexpr std::size_t kChunk = 16384;
  std::size_t want = ec ? kChunk : static_cast<std::size_t>(std::min(statedSize, maxBytes)) + 1;
  Container data;
  while (in) {
    const std::size_t old = data.size();
    data.resize(old + want);
    in.read(reinterpret_cast<char*>(data.data() + old), static_cast<std::streamsize>(want));
    data.resize(old + static_cast<std::size_t>(in.gcount()));
    if (data.size() > maxBytes) return std::nullopt;
    want = kChunk;
  }
  if (in.bad()) return std::nullopt;
  return data;
}

bool WriteAll(int fd, const std::uint8_t* data, std::size_t size) {
  while (size > 0) {
    const auto n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

mode_t ModeForNewFile() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return static_cast<mode_t>(0666 & ~mask);
}

}  // namespace

std::optional<std::vector<std::uint8_t>> ReadFileBytes(const std::filesystem::path& path,
                                                       std::uintmax_t maxBytes) {
  return ReadWhole<std::vector<std::uint8_t>>(path, maxBytes);
}

std::optional<ByteBuffer> ReadFileBuffer(const std::filesystem::path& path, std::uintmax_t maxBytes) {
  return ReadWhole<ByteBuffer>(path, maxBytes);
}

std::optional<std::string> ReadFileText(const std::filesystem::path& path, std::uintmax_t maxBytes) {
  return ReadWhole<std::string>(path, maxBytes);
}

bool WriteFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
  const auto folder = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
  std::string tmpl = (folder / std::string(".").append(path.filename().string()).append(".XXXXXX")).string();
  const int fd = ::mkstemp(tmpl.data());
  if (fd < 0) return false;

  struct stat existing {};
  const mode_t mode = ::stat(path.c_str(), &existing) == 0 ? (existing.st_mode & 07777) : ModeForNewFile();
  bool ok = ::fchmod(fd, mode) == 0 && WriteAll(fd, bytes.data(), bytes.size()) && ::fsync(fd) == 0;
  ok = (::close(fd) == 0) && ok;
  if (ok) ok = ::rename(tmpl.c_str(), path.c_str()) == 0;
  if (!ok) ::unlink(tmpl.c_str());
  return ok;
}

bool WriteFileAtomically(const std::filesystem::path& path, std::string_view text) {
  return WriteFileAtomically(path,
                             std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

}  // namespace korvane
