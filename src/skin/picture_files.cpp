#include "skin/picture_files.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "skin/bitmap.h"

namespace korvane {
namespace {

FileIdentity IdentityOf(const struct stat& info) {
  return {static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino),
          static_cast<std::uint64_t>(info.st_size),
          std::int64_t{info.st_mtim.tv_sec} * 1'000'000'000 + info.st_mtim.tv_nsec,
          std::int64_t{info.st_ctim.tv_sec} * 1'000'000'000 + info.st_ctim.tv_nsec};
}

bool Acceptable(const struct stat& info) {
  return S_ISREG(info.st_mode) && info.st_size >= 0 &&
         static_cast<std::uintmax_t>(info.st_size) <= kMaxPictureFileBytes;
}

// Reads the whole file from its start; false on an error or an early end.
bool ReadAll(int fd, std::span<std::uint8_t> bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::pread(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

std::shared_ptr<const PictureFile> OpenFile(const std::filesystem::path& path) {
  // Not blocking: opening a named pipe that took the file's place must not wait for a writer.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return nullptr;
  struct stat info {};
  std::shared_ptr<const PictureFile> file;
  if (::fstat(fd, &info) == 0 && Acceptable(info)) {
    const FileIdentity identity = IdentityOf(info);
    const auto size = static_cast<std::size_t>(info.st_size);
    void* mapped = size == 0 ? MAP_FAILED : ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
    if (mapped != MAP_FAILED) {
      file = std::make_shared<const PictureFile>(identity,
                                                 std::span(static_cast<const std::uint8_t*>(mapped), size));
    } else {
      // A file system without mappings (or an empty file): the bytes are read instead.
      ByteBuffer bytes(size);
      if (ReadAll(fd, bytes)) file = std::make_shared<const PictureFile>(identity, std::move(bytes));
    }
  }
  ::close(fd);
  return file;
}

}  // namespace

PictureFile::PictureFile(const FileIdentity& identity, std::span<const std::uint8_t> mapped)
    : identity_(identity), bytes_(mapped), mapped_(true) {}

PictureFile::PictureFile(const FileIdentity& identity, ByteBuffer bytes)
    : identity_(identity), read_(std::move(bytes)) {
  bytes_ = read_;
}

PictureFile::~PictureFile() {
  if (mapped_) ::munmap(const_cast<std::uint8_t*>(bytes_.data()), bytes_.size());
}

void PictureFile::DropResidentPages() const {
  if (mapped_) ::madvise(const_cast<std::uint8_t*>(bytes_.data()), bytes_.size(), MADV_DONTNEED);
}

PictureFiles& PictureFiles::Shared() {
  static PictureFiles files;
  return files;
}

std::shared_ptr<const PictureFile> PictureFiles::Open(const std::filesystem::path& path) {
  struct stat info {};
  if (path.empty() || ::stat(path.c_str(), &info) != 0 || !Acceptable(info)) return nullptr;
  // Opening under the lock: skins read side by side on several threads share files (the thumb
  // picture), which are opened once all the same.
  const std::lock_guard lock(mutex_);
  std::shared_ptr<const PictureFile>& held = files_[path];
  if (held != nullptr && held->Identity() == IdentityOf(info)) return held;
  ++openings_;
  std::shared_ptr<const PictureFile> file = OpenFile(path);
  if (file == nullptr) {
    files_.erase(path);
    return nullptr;
  }
  held = file;
  return file;
}

void PictureFiles::DropResidentPages() {
  const std::lock_guard lock(mutex_);
  for (const auto& [path, file] : files_) file->DropResidentPages();
}

std::size_t PictureFiles::Count() {
  const std::lock_guard lock(mutex_);
  return files_.size();
}

std::size_t PictureFiles::Openings() {
  const std::lock_guard lock(mutex_);
  return openings_;
}

}  // namespace korvane
