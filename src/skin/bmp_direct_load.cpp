#include "skin/bmp_direct_load.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include "skin/bmp_pixels.h"

namespace korvane {
namespace {

// Most pieces one readv call takes (the smallest IOV_MAX the system interfaces allow).
constexpr std::size_t kPiecesPerRead = 1024;

// Rows read in one go when only some rows of a file are wanted: a bounded buffer of a few
// hundred kilobytes at the skins' widths.
constexpr int kRowsPerRead = 64;

class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  FileDescriptor(FileDescriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  FileDescriptor& operator=(FileDescriptor&&) = delete;
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  int Get() const { return fd_; }

 private:
  int fd_;
};

// Reads exactly the pieces' bytes from offset on; false on an error or an early end of the file.
bool ReadPieces(int fd, off_t offset, std::span<iovec> pieces) {
  while (!pieces.empty()) {
    const auto count = static_cast<int>(std::min(pieces.size(), kPiecesPerRead));
    const ssize_t n = ::preadv(fd, pieces.data(), count, offset);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (n == 0) return false;
    offset += n;
    auto left = static_cast<std::size_t>(n);
    while (left > 0 && left >= pieces.front().iov_len) {
      left -= pieces.front().iov_len;
      pieces = pieces.subspan(1);
    }
    if (left > 0) {
      pieces.front().iov_base = static_cast<std::uint8_t*>(pieces.front().iov_base) + left;
      pieces.front().iov_len -= left;
    }
  }
  return true;
}

struct OpenBmp24 {
  FileDescriptor file;
  BmpLayout layout;
};

// The file opened and its headers checked: a regular file, not too large, a 24-bit bitmap.
std::optional<OpenBmp24> OpenBmp24File(const std::filesystem::path& path) {
  // Not blocking: opening a named pipe must not wait for a writer; it is no regular file anyway.
  FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (file.Get() < 0) return std::nullopt;
  struct stat info {};
  if (::fstat(file.Get(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_size < 0 ||
      static_cast<std::uintmax_t>(info.st_size) > kMaxPictureFileBytes)
    return std::nullopt;
  const auto fileSize = static_cast<std::uint64_t>(info.st_size);

  std::array<std::uint8_t, kBmpHeadBytes> head{};
  const std::size_t headSize = std::min<std::uint64_t>(fileSize, head.size());
  if (::pread(file.Get(), head.data(), headSize, 0) != static_cast<ssize_t>(headSize)) return std::nullopt;
  const std::optional<BmpLayout> layout = ParseBmpLayout(std::span(head).first(headSize), fileSize);
  if (!layout || layout->bitsPerPixel != 24) return std::nullopt;
  return OpenBmp24{std::move(file), *layout};
}

}  // namespace

std::optional<Bitmap> LoadBmp24Direct(const std::filesystem::path& path) {
  std::optional<OpenBmp24> open = OpenBmp24File(path);
  if (!open) return std::nullopt;
  const FileDescriptor& file = open->file;
  const BmpLayout* layout = &open->layout;

  // At 24 bits a stored row and a bitmap row have the same length, padding included; the pixels
  // are one block of the file, so the rows are read in the file's order in one go. The last
  // stored row may lack its padding.
  std::optional<Bitmap> picture = Bitmap::CreateForOverwrite(layout->width, layout->height);
  if (!picture || picture->Stride() != layout->stride) return std::nullopt;
  const std::size_t rowBytes = static_cast<std::size_t>(layout->width) * 3;
  std::vector<iovec> pieces(static_cast<std::size_t>(layout->height));
  for (int stored = 0; stored < layout->height; ++stored) {
    const int y = layout->bottomUp ? layout->height - 1 - stored : stored;
    pieces[static_cast<std::size_t>(stored)] = {picture->Row(y), layout->stride};
  }
  pieces.back().iov_len = layout->pixelsEnd - layout->pixelOffset - layout->stride * (pieces.size() - 1);
  if (!ReadPieces(file.Get(), static_cast<off_t>(layout->pixelOffset), pieces)) return std::nullopt;

  // The bitmap's padding is zero whatever the file's holds.
  const std::size_t padding = layout->stride - rowBytes;
  if (padding != 0) {
    for (int y = 0; y < layout->height; ++y) std::memset(picture->Row(y) + rowBytes, 0, padding);
  }
  return picture;
}

namespace {

// Reads the stored rows [first, end) and hands each to take as (y, row) in the file's order, at
// most kRowsPerRead at a time; the last stored row may lack its padding.
template <typename Take>
bool ReadStoredRows(int fd, const BmpLayout& layout, int first, int end, Take take) {
  ByteBuffer rows;
  for (int stored = first; stored < end;) {
    const int last = std::min(end, stored + kRowsPerRead);
    const std::size_t begin = layout.pixelOffset + layout.stride * static_cast<std::size_t>(stored);
    const std::size_t finish =
        std::min(layout.pixelOffset + layout.stride * static_cast<std::size_t>(last), layout.pixelsEnd);
    rows.resize(finish - begin);
    iovec piece{rows.data(), rows.size()};
    if (!ReadPieces(fd, static_cast<off_t>(begin), std::span(&piece, 1))) return false;
    for (int s = stored; s < last; ++s) {
      const int y = layout.bottomUp ? layout.height - 1 - s : s;
      take(y, rows.data() + layout.stride * static_cast<std::size_t>(s - stored));
    }
    stored = last;
  }
  return true;
}

// The pieces of a 24-bit bitmap file, read from the file when they are first wanted. The file is
// opened again each time and must still have the layout it had.
class Bmp24PieceSource final : public ZonedPicture::Source {
 public:
  Bmp24PieceSource(std::filesystem::path path, const BmpLayout& layout)
      : path_(std::move(path)), layout_(layout) {}

  bool Read(const Rect& rect, Bitmap& pixels) const override {
    const std::optional<OpenBmp24> open = OpenBmp24File(path_);
    if (!open || !SameLayout(open->layout)) return false;
    const int first = layout_.bottomUp ? layout_.height - rect.Bottom : rect.Top;
    const auto columns = static_cast<std::size_t>(rect.Left) * 3;
    const auto bytes = static_cast<std::size_t>(rect.Width()) * 3;
    return ReadStoredRows(
        open->file.Get(), layout_, first, first + rect.Height(),
        [&](int y, const std::uint8_t* row) { std::memcpy(pixels.Row(y - rect.Top), row + columns, bytes); });
  }

 private:
  bool SameLayout(const BmpLayout& other) const {
    return other.width == layout_.width && other.height == layout_.height &&
           other.bottomUp == layout_.bottomUp && other.pixelOffset == layout_.pixelOffset &&
           other.stride == layout_.stride && other.pixelsEnd == layout_.pixelsEnd;
  }

  std::filesystem::path path_;
  BmpLayout layout_;
};

}  // namespace

std::optional<ZonedPicture> OpenBmp24Zones(const std::filesystem::path& path, std::span<const Rect> zones) {
  const std::optional<OpenBmp24> open = OpenBmp24File(path);
  if (!open) return std::nullopt;
  const BmpLayout& layout = open->layout;
  ZonedPicture picture(layout.width, layout.height, zones, std::make_shared<Bmp24PieceSource>(path, layout));
  if (picture.Width() != layout.width) return std::nullopt;
  return picture;
}

}  // namespace korvane
