#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <span>

#include "platform/byte_buffer.h"

namespace korvane {

// Which version of a file: a file replaced (renamed over), rewritten or touched is another one.
struct FileIdentity {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::uint64_t size = 0;
  std::int64_t modifiedNs = 0;
  std::int64_t changedNs = 0;
  bool operator==(const FileIdentity&) const = default;
};

// The bytes of one version of a picture file, mapped read-only (or, where the file cannot be
// mapped, read into memory once). Mapped pages are the file's own: they cost no private memory
// and the system may drop them and read them again from its cache.
class PictureFile {
 public:
  PictureFile(const FileIdentity& identity, std::span<const std::uint8_t> mapped);
  PictureFile(const FileIdentity& identity, ByteBuffer bytes);
  ~PictureFile();
  PictureFile(const PictureFile&) = delete;
  PictureFile& operator=(const PictureFile&) = delete;

  std::span<const std::uint8_t> Bytes() const { return bytes_; }
  const FileIdentity& Identity() const { return identity_; }
  // Lets the system take the mapped pages out of the process's memory; they come back from the
  // file's cache when next read.
  void DropResidentPages() const;

 private:
  FileIdentity identity_;
  std::span<const std::uint8_t> bytes_;
  bool mapped_ = false;
  ByteBuffer read_;
};

// Every picture file the program reads, each version opened once: a skin's pictures, the zones
// drawn from them, own pictures cut from them and the pictures read again after a window was in
// the tray all come from the one opening. A path is looked at (stat) each time it is asked for, so
// a file replaced or changed meanwhile is opened anew; the version that was opened stays readable
// as long as anything holds it.
// A file that is cut short in place while it is mapped cannot be read past its new end any more
// (the system ends the process that tries): skin pictures are data to be replaced, not rewritten
// in place, while the program runs.
class PictureFiles {
 public:
  // The one store of the process (safe to use from any thread).
  static PictureFiles& Shared();

  // The current version of the file at path; null when it is missing, not a regular file, larger
  // than any accepted picture file, or cannot be read.
  std::shared_ptr<const PictureFile> Open(const std::filesystem::path& path);
  // DropResidentPages of every file held.
  void DropResidentPages();
  // Files held.
  std::size_t Count();
  // How many times a file was opened since the start.
  std::size_t Openings();

 private:
  std::mutex mutex_;
  std::size_t openings_ = 0;
  std::map<std::filesystem::path, std::shared_ptr<const PictureFile>> files_;
};

}  // namespace korvane
