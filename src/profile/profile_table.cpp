#include "profile/profile_table.h"

#include <cstring>

#include "platform/file_io.h"
#include "profile/factory_defaults.h"

namespace korvane {

ProfileTable::ProfileTable(std::filesystem::path configDir, std::function<int()> currentDpi)
    : configDir_(std::move(configDir)), currentDpi_(std::move(currentDpi)) {
  for (std::size_t p = 0; p < kProfileCount; ++p) profiles_[p] = FactoryProfile(p);
}

template <typename F>
void ProfileTable::ForSelected(int n, F&& f) {
  if (n >= static_cast<int>(kProfileCount)) return;
  if (n >= 0) {
    f(static_cast<std::size_t>(n));
    return;
  }
  for (std::size_t j = 0; j < kProfileCount; ++j) f(j);
}

std::filesystem::path ProfileTable::ProfileFilePath(int n) const {
  if (n < 0 || n >= static_cast<int>(kProfileCount)) return configDir_;
  return configDir_ / ("Default" + std::to_string(n + 1) + ".pro");
}

std::vector<std::size_t> ProfileTable::ReadFiles(int n) {
  std::vector<std::size_t> replaced;
  ForSelected(n, [this, &replaced](std::size_t j) {
    // Anything but exactly one record's worth of bytes is invalid, so a larger file need not be read whole.
    const auto bytes = ReadFileBytes(ProfileFilePath(static_cast<int>(j)), kProfileRecordSize + 1);
    const auto record = bytes ? ParseProfileRecord(*bytes) : std::nullopt;
    if (record) {
      profiles_[j] = *record;
    } else {
      profiles_[j] = FactoryProfile(j);
      replaced.push_back(j);
    }
  });
  return replaced;
}

TProfileRecord ProfileTable::StoredProfile(std::size_t n) const {
  const auto bytes = ReadFileBytes(ProfileFilePath(static_cast<int>(n)), kProfileRecordSize + 1);
  const auto read = bytes ? ParseProfileRecord(*bytes) : std::nullopt;
  TProfileRecord record = read ? *read : FactoryProfile(n);
  const int dpi = currentDpi_ ? currentDpi_() : -1;
  if (n == active_ && dpi >= 0 && dpi < static_cast<int>(kDpiLevelCount))
    record.ActiveDpiLevel = static_cast<std::uint8_t>(dpi);
  return record;
}

bool ProfileTable::HasUnappliedEdits(std::size_t n) const {
  // The checksum is stored only when a profile is saved, so it does not tell of an edit.
  TProfileRecord stored = StoredProfile(n);
  TProfileRecord edited = profiles_.at(n);
  StoreProfileChecksum(stored);
  StoreProfileChecksum(edited);
  return std::memcmp(&stored, &edited, sizeof(TProfileRecord)) != 0;
}

void ProfileTable::ApplyCurrentDpi(int n) {
  if (n >= static_cast<int>(kProfileCount)) return;
  const int dpi = currentDpi_ ? currentDpi_() : -1;
  if (dpi >= 0 && dpi < static_cast<int>(kDpiLevelCount))
    profiles_[active_].ActiveDpiLevel = static_cast<std::uint8_t>(dpi);
  edited_ = active_;
}

FileErrors ProfileTable::LoadProfiles(int n) {
  FileErrors unsaved;
  for (const std::size_t j : ReadFiles(n)) {
    for (auto& error : SaveProfiles(static_cast<int>(j))) unsaved.push_back(std::move(error));
  }
  ApplyCurrentDpi(n);
  return unsaved;
}

std::vector<std::size_t> ProfileTable::ReadProfiles(int n) {
  auto replaced = ReadFiles(n);
  ApplyCurrentDpi(n);
  return replaced;
}

FileErrors ProfileTable::SaveProfiles(int n) {
  FileErrors unsaved;
  if (n >= static_cast<int>(kProfileCount)) return unsaved;
  if (auto folder = MakeFolder(configDir_); !folder) {
    // No file can be written without the folder; its reason is the one that tells.
    unsaved.push_back(folder.Error());
    return unsaved;
  }
  ForSelected(n, [this, &unsaved](std::size_t j) {
    StoreProfileChecksum(profiles_[j]);
    // An upload saves all five every time; most of them have not changed, and an unchanged file is
    // neither rewritten nor flushed to the disk again.
    if (auto written = WriteFileIfChanged(ProfileFilePath(static_cast<int>(j)), profiles_[j].Bytes());
        !written)
      unsaved.push_back(written.Error());
  });
  return unsaved;
}

void ProfileTable::SetFactoryDefaults(int n) {
  ForSelected(n, [this](std::size_t j) { profiles_[j] = FactoryProfile(j); });
}

WriteResult ProfileTable::ExportProfile(const std::filesystem::path& path) {
  StoreProfileChecksum(Edited());
  return WriteFileAtomically(path, Edited().Bytes());
}

bool ProfileTable::ImportProfile(const std::filesystem::path& path) {
  const auto bytes = ReadFileBytes(path, kProfileRecordSize + 1);
  const auto record = bytes ? ParseProfileRecord(*bytes) : std::nullopt;
  if (!record) return false;
  Edited() = *record;
  return true;
}

void ProfileTable::SetActiveIndex(int n) {
  if (n >= 0 && n < static_cast<int>(kProfileCount)) active_ = static_cast<std::size_t>(n);
}

void ProfileTable::SetEditedIndex(int n) {
  if (n >= 0 && n < static_cast<int>(kProfileCount)) edited_ = static_cast<std::size_t>(n);
}

}  // namespace korvane
