#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <vector>

#include "platform/file_io.h"
#include "profile/profile_record.h"

namespace korvane {

// The five profiles in memory with the active profile (the CurrentProfile setting) and the profile
// shown for editing, and their files config/Default1.pro .. Default5.pro. Operations that take a
// profile number treat a negative one as "all five" and ignore one above 4.
class ProfileTable {
 public:
  // currentDpi gives the DPI setting of "currentDpi.ini" (0..5 replaces the active profile's
  // active DPI level at load time; any other value changes nothing).
  ProfileTable(std::filesystem::path configDir, std::function<int()> currentDpi);

  std::filesystem::path ProfileFilePath(int n) const;

  // A file that is missing or not valid is replaced by the factory profile, in memory and on
  // disk; the replacements that could not be written are returned.
  FileErrors LoadProfiles(int n);
  // As LoadProfiles, writing nothing: a missing or invalid file gives the factory profile in
  // memory only. Returns the indexes (0..4) of the profiles so replaced.
  std::vector<std::size_t> ReadProfiles(int n);
  // Stores each selected profile's checksum and writes its file; returns the files that could
  // not be written (or the profile folder, when it cannot be made), empty when all were.
  [[nodiscard]] FileErrors SaveProfiles(int n);
  void SetFactoryDefaults(int n);
  // Writes the edited profile (with its checksum stored) to path.
  WriteResult ExportProfile(const std::filesystem::path& path);
  // Replaces the edited profile by a valid profile file; false and no change otherwise.
  bool ImportProfile(const std::filesystem::path& path);

  // Profile n (0..4) as LoadProfiles would give it now, from its file, without changing the table
  // or writing anything: the factory profile for a missing or invalid file.
  TProfileRecord StoredProfile(std::size_t n) const;
  // Profile n in memory differs from StoredProfile(n): edits that were not applied or saved.
  bool HasUnappliedEdits(std::size_t n) const;

  TProfileRecord& Profile(std::size_t n) { return profiles_.at(n); }
  const TProfileRecord& Profile(std::size_t n) const { return profiles_.at(n); }
  TProfileRecord& Edited() { return profiles_[edited_]; }
  const TProfileRecord& Edited() const { return profiles_[edited_]; }

  std::size_t ActiveIndex() const { return active_; }
  std::size_t EditedIndex() const { return edited_; }
  // Both take 0..4 and ignore anything else.
  void SetActiveIndex(int n);
  void SetEditedIndex(int n);

 private:
  template <typename F>
  void ForSelected(int n, F&& f);
  // Reads the selected files into memory, factory profiles for the invalid ones (returned).
  std::vector<std::size_t> ReadFiles(int n);
  // For all five (n < 0) or one: the current DPI setting, and the active profile shown.
  void ApplyCurrentDpi(int n);

  std::filesystem::path configDir_;
  std::function<int()> currentDpi_;
  std::array<TProfileRecord, kProfileCount> profiles_{};
  std::size_t active_ = 0;
  std::size_t edited_ = 0;
};

}  // namespace korvane
