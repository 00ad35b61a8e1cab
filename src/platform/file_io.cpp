#include "platform/file_io.h"

#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>

namespace korvane {
namespace {

// mkstemp's six characters after "." + the file's name + ".".
constexpr std::size_t kTemporarySuffixLength = 6;

class FileErrorCategory final : public std::error_category {
 public:
  const char* name() const noexcept override { return "korvane-file"; }
  std::string message(int) const override { return "Not a regular file"; }
};

std::error_code LastError() {
  return {errno, std::generic_category()};
}

class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int Get() const { return fd_; }

 private:
  int fd_;
};

template <typename Container>
std::optional<Container> ReadWhole(const std::filesystem::path& path, std::uintmax_t maxBytes,
                                   std::error_code& reason) {
  // Not blocking, and the type checked on what was opened: a named pipe or a device in place of
  // one of our files must not hold the program up, and is not one of our files anyway.
  const Descriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  if (file.Get() < 0) {
    reason = LastError();
    return std::nullopt;
  }
  struct stat info {};
  if (::fstat(file.Get(), &info) != 0) {
    reason = LastError();
    return std::nullopt;
  }
  if (!S_ISREG(info.st_mode)) {
    reason = NotARegularFile();
    return std::nullopt;
  }
  // Read straight into the container, the first read sized by the file (one more byte, so that
  // it meets the end); the loop still follows the real end of the file if the size changed.
  constexpr std::size_t kChunk = 16384;
  const auto statedSize = static_cast<std::uintmax_t>(std::max<off_t>(info.st_size, 0));
  std::size_t want = static_cast<std::size_t>(std::min(statedSize, maxBytes)) + 1;
  Container data;
  for (;;) {
    const std::size_t old = data.size();
    data.resize(old + want);
    const ssize_t n = ::read(file.Get(), data.data() + old, want);
    if (n < 0) {
      data.resize(old);
      if (errno == EINTR) continue;
      reason = LastError();
      return std::nullopt;
    }
    data.resize(old + static_cast<std::size_t>(n));
    if (data.size() > maxBytes) {
      reason = std::make_error_code(std::errc::file_too_large);
      return std::nullopt;
    }
    if (n == 0) break;
    want = kChunk;
  }
  reason.clear();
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

// Where a write to path lands: path itself, or the file its chain of symbolic links ends at.
// Sets reason when the chain is too long or cannot be read.
std::filesystem::path FollowLinks(std::filesystem::path path, std::error_code& reason) {
  for (int hop = 0; hop < 40; ++hop) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
    std::string target(PATH_MAX, '\0');
    const ssize_t n = ::readlink(path.c_str(), target.data(), target.size());
    if (n < 0) {
      reason = LastError();
      return path;
    }
    target.resize(static_cast<std::size_t>(n));
    path = path.parent_path() / std::filesystem::path(target);
  }
  reason = std::make_error_code(std::errc::too_many_symbolic_link_levels);
  return path;
}

// ".NAME." followed by mkstemp's characters.
bool IsTemporaryOf(std::string_view entry, std::string_view fileName) {
  if (entry.size() != 1 + fileName.size() + 1 + kTemporarySuffixLength) return false;
  if (entry[0] != '.' || entry.substr(1, fileName.size()) != fileName || entry[1 + fileName.size()] != '.')
    return false;
  const std::string_view suffix = entry.substr(entry.size() - kTemporarySuffixLength);
  return std::all_of(suffix.begin(), suffix.end(),
                     [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
}

}  // namespace

std::string FileError::Message() const {
  return std::string(reading ? "cannot read " : "cannot write ") + file.string() + ": " + reason.message();
}

std::error_code NotARegularFile() {
  static const FileErrorCategory category;
  return {1, category};
}

WriteResult MakeFolder(const std::filesystem::path& folder) {
  if (::mkdir(folder.c_str(), 0777) == 0) return {};
  if (errno != EEXIST) return FileError{folder, LastError()};
  struct stat info {};
  if (::stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) return {};
  // "File exists" would say little about a file standing where the folder should be.
  return FileError{folder, std::make_error_code(std::errc::not_a_directory)};
}

std::optional<std::vector<std::uint8_t>> ReadFileBytes(const std::filesystem::path& path,
                                                       std::uintmax_t maxBytes) {
  std::error_code reason;
  return ReadWhole<std::vector<std::uint8_t>>(path, maxBytes, reason);
}

std::optional<ByteBuffer> ReadFileBuffer(const std::filesystem::path& path, std::uintmax_t maxBytes) {
  std::error_code reason;
  return ReadWhole<ByteBuffer>(path, maxBytes, reason);
}

std::optional<std::vector<std::uint8_t>> ReadFileBytes(const std::filesystem::path& path,
                                                       std::uintmax_t maxBytes, std::error_code& reason) {
  return ReadWhole<std::vector<std::uint8_t>>(path, maxBytes, reason);
}

std::optional<std::string> ReadFileText(const std::filesystem::path& path, std::uintmax_t maxBytes) {
  std::error_code reason;
  return ReadWhole<std::string>(path, maxBytes, reason);
}

std::optional<std::string> ReadFileText(const std::filesystem::path& path, std::uintmax_t maxBytes,
                                        std::error_code& reason) {
  return ReadWhole<std::string>(path, maxBytes, reason);
}

WriteResult WriteFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
  std::error_code reason;
  const std::filesystem::path target = FollowLinks(path, reason);
  if (reason) return FileError{path, reason};
  struct stat existing {};
  const bool exists = ::stat(target.c_str(), &existing) == 0;
  if (exists && !S_ISREG(existing.st_mode)) return FileError{path, NotARegularFile()};

  const auto folder = target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
  std::string tmpl =
      (folder /
       std::string(".").append(target.filename().string()).append(".").append(kTemporarySuffixLength, 'X'))
          .string();
  const int fd = ::mkstemp(tmpl.data());
  if (fd < 0) return FileError{path, LastError()};

  const mode_t mode = exists ? (existing.st_mode & 07777) : ModeForNewFile();
  bool ok = ::fchmod(fd, mode) == 0 && WriteAll(fd, bytes.data(), bytes.size()) && ::fsync(fd) == 0;
  if (!ok) reason = LastError();
  if (::close(fd) != 0 && ok) {
    ok = false;
    reason = LastError();
  }
  if (ok && ::rename(tmpl.c_str(), target.c_str()) != 0) {
    ok = false;
    reason = LastError();
  }
  if (!ok) {
    ::unlink(tmpl.c_str());
    return FileError{path, reason};
  }
  // The rename itself reaches the disk with the folder.
  if (const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return {};
}

WriteResult WriteFileAtomically(const std::filesystem::path& path, std::string_view text) {
  return WriteFileAtomically(path,
                             std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

WriteResult WriteFileIfChanged(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
  // A file longer than the new contents reads as nothing, and so differs.
  const std::optional<ByteBuffer> existing = ReadFileBuffer(path, bytes.size());
  if (existing && std::equal(existing->begin(), existing->end(), bytes.begin(), bytes.end())) return {};
  return WriteFileAtomically(path, bytes);
}

std::size_t RemoveStaleTemporaries(std::span<const std::filesystem::path> files) {
  std::size_t removed = 0;
  auto removeBeside = [&removed](const std::filesystem::path& file) {
    const auto folder = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
    const std::string name = file.filename().string();
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
      if (!IsTemporaryOf(it->path().filename().string(), name)) continue;
      // Only regular files are ours; whatever else carries such a name is left alone.
      struct stat info {};
      if (::lstat(it->path().c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
          ::unlink(it->path().c_str()) == 0)
        ++removed;
    }
  };
  for (const std::filesystem::path& file : files) {
    removeBeside(file);
    // A write through a symbolic link puts its temporary beside the link's target.
    std::error_code reason;
    const std::filesystem::path target = FollowLinks(file, reason);
    if (!reason && target != file) removeBeside(target);
  }
  return removed;
}

}  // namespace korvane
