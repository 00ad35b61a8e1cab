#include "profile/profile_table.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/file_io.h"
#include "profile/factory_defaults.h"
#include "support/temp_dir.h"

namespace korvane {
namespace {

std::vector<std::uint8_t> BytesOf(const TProfileRecord& r) {
  return {r.Bytes().begin(), r.Bytes().end()};
}

class ProfileTableTest : public testing::Test {
 protected:
  std::filesystem::path Config() const { return dir_ / "config"; }
  std::vector<std::uint8_t> FileOf(int n) const { return ReadFileBytes(table_.ProfileFilePath(n)).value(); }

  test::TempDir dir_;
  int currentDpi_ = -1;
  ProfileTable table_{dir_ / "config", [this] { return currentDpi_; }};
};

TEST_F(ProfileTableTest, FirstLoadWritesTheFiveFactoryProfiles) {
  table_.LoadProfiles(-1);
  for (int n = 0; n < 5; ++n) {
    EXPECT_EQ(table_.ProfileFilePath(n), Config() / ("Default" + std::to_string(n + 1) + ".pro"));
    EXPECT_EQ(FileOf(n), BytesOf(FactoryProfile(static_cast<std::size_t>(n))));
  }
}

// Saving all five writes only the files whose bytes changed: the others keep their inode (an
// atomic write would have renamed a new file over them).
TEST_F(ProfileTableTest, SaveRewritesOnlyTheChangedFiles) {
  ASSERT_TRUE(table_.LoadProfiles(-1).empty());
  const auto inode = [this](int n) {
    struct stat info {};
    EXPECT_EQ(::stat(table_.ProfileFilePath(n).c_str(), &info), 0);
    return info.st_ino;
  };
  std::vector<ino_t> before;
  for (int n = 0; n < 5; ++n) before.push_back(inode(n));
  table_.Profile(2).ReportRate = static_cast<std::uint8_t>(table_.Profile(2).ReportRate ^ 1);
  ASSERT_TRUE(table_.SaveProfiles(-1).empty());
  for (int n = 0; n < 5; ++n) EXPECT_EQ(inode(n) == before[static_cast<std::size_t>(n)], n != 2) << n;
  EXPECT_EQ(FileOf(2), BytesOf(table_.Profile(2)));
}

TEST_F(ProfileTableTest, InvalidFilesAreReplacedOthersLeftAlone) {
  table_.LoadProfiles(-1);
  auto custom = FactoryProfile(0);
  custom.SetName(u"Mine");
  custom.Reserved[7] = 0xAB;  // reserved bytes must survive
  StoreProfileChecksum(custom);
  ASSERT_TRUE(WriteFileAtomically(table_.ProfileFilePath(0), custom.Bytes()));

  auto longer = BytesOf(FactoryProfile(1));
  longer.push_back(0);
  ASSERT_TRUE(WriteFileAtomically(table_.ProfileFilePath(1), longer));
  auto badSum = BytesOf(FactoryProfile(3));
  badSum[500] ^= 0x10;
  ASSERT_TRUE(WriteFileAtomically(table_.ProfileFilePath(3), badSum));
  std::filesystem::remove(table_.ProfileFilePath(2));
  ASSERT_TRUE(WriteFileAtomically(table_.ProfileFilePath(4), std::string_view()));

  table_.LoadProfiles(-1);
  EXPECT_EQ(table_.Profile(0), custom);
  EXPECT_EQ(FileOf(0), BytesOf(custom));
  for (int n = 1; n < 5; ++n) {
    SCOPED_TRACE(n);
    EXPECT_EQ(table_.Profile(static_cast<std::size_t>(n)), FactoryProfile(static_cast<std::size_t>(n)));
    EXPECT_EQ(FileOf(n), BytesOf(FactoryProfile(static_cast<std::size_t>(n))));
  }
  EXPECT_TRUE(table_.SaveProfiles(0).empty());
  EXPECT_EQ(FileOf(0), BytesOf(custom));
}

TEST_F(ProfileTableTest, CurrentDpiChangesTheActiveProfileInMemoryOnly) {
  table_.LoadProfiles(-1);
  table_.SetActiveIndex(2);
  currentDpi_ = 4;
  table_.LoadProfiles(-1);
  EXPECT_EQ(table_.Profile(2).ActiveDpiLevel, 4);
  EXPECT_EQ(table_.Profile(1).ActiveDpiLevel, 2);
  EXPECT_EQ(FileOf(2)[2229], 2);
  EXPECT_EQ(table_.EditedIndex(), 2u);
  for (int outside : {-1, 6, 100}) {
    currentDpi_ = outside;
    table_.LoadProfiles(2);
    EXPECT_EQ(table_.Profile(2).ActiveDpiLevel, 2);
  }
}

TEST_F(ProfileTableTest, StoredProfileIsWhatALoadWouldGiveWithoutTouchingTheTable) {
  table_.LoadProfiles(-1);
  table_.SetActiveIndex(2);
  currentDpi_ = 4;
  table_.LoadProfiles(-1);
  EXPECT_EQ(BytesOf(table_.StoredProfile(2)), BytesOf(table_.Profile(2))) << "with the current DPI";
  EXPECT_FALSE(table_.HasUnappliedEdits(2));
  // An edit in memory: the stored profile is still the file's, and the edit is told.
  table_.Profile(1).ProfileColor = {1, 2, 3};
  EXPECT_EQ(table_.StoredProfile(1).ProfileColor, FactoryProfile(1).ProfileColor);
  EXPECT_TRUE(table_.HasUnappliedEdits(1));
  EXPECT_FALSE(table_.HasUnappliedEdits(0));
  ASSERT_TRUE(table_.SaveProfiles(1).empty());
  EXPECT_FALSE(table_.HasUnappliedEdits(1)) << "saved: nothing left unapplied";
  // A file that is not there reads as the factory profile, and nothing is written for it.
  std::filesystem::remove(table_.ProfileFilePath(4));
  EXPECT_EQ(BytesOf(table_.StoredProfile(4)), BytesOf(FactoryProfile(4)));
  EXPECT_FALSE(std::filesystem::exists(table_.ProfileFilePath(4)));
}

TEST_F(ProfileTableTest, OutOfRangeNumbersDoNothing) {
  table_.LoadProfiles(7);
  EXPECT_TRUE(table_.SaveProfiles(7).empty());
  EXPECT_FALSE(std::filesystem::exists(Config()));
  EXPECT_EQ(table_.ProfileFilePath(7), Config());
  EXPECT_EQ(table_.ProfileFilePath(-1), Config());
  table_.Profile(0).Brightness = 3;
  table_.SetFactoryDefaults(5);
  EXPECT_EQ(table_.Profile(0).Brightness, 3);
  table_.SetFactoryDefaults(-1);
  EXPECT_EQ(table_.Profile(0), FactoryProfile(0));
  EXPECT_EQ(table_.Profile(4).Name(), u"Default5");
}

TEST_F(ProfileTableTest, ExportImportRoundTripKeepsEveryByte) {
  table_.LoadProfiles(-1);
  table_.SetEditedIndex(1);
  auto& edited = table_.Edited();
  edited.SetName(u"Export \u4E2D");
  for (std::size_t i = 0; i < edited.Reserved.size(); ++i)
    edited.Reserved[i] = static_cast<std::uint8_t>(i * 7);
  ASSERT_TRUE(table_.ExportProfile(dir_ / "out.pro"));
  const auto exported = table_.Edited();
  EXPECT_TRUE(HasValidChecksum(exported));

  table_.SetEditedIndex(3);
  ASSERT_TRUE(table_.ImportProfile(dir_ / "out.pro"));
  EXPECT_EQ(table_.Profile(3), exported);
  EXPECT_EQ(FileOf(3), BytesOf(FactoryProfile(3))) << "import changes memory only";
}

TEST_F(ProfileTableTest, InvalidImportChangesNothing) {
  table_.LoadProfiles(-1);
  const auto before = table_.Edited();
  auto bytes = BytesOf(FactoryProfile(1));
  bytes.push_back(0);
  ASSERT_TRUE(WriteFileAtomically(dir_ / "long.pro", bytes));
  ASSERT_TRUE(WriteFileAtomically(dir_ / "random.pro", std::string(2289, 'x')));
  for (const char* name : {"long.pro", "random.pro", "missing.pro", ""}) {
    EXPECT_FALSE(table_.ImportProfile(dir_ / name)) << name;
    EXPECT_EQ(table_.Edited(), before);
  }
}

TEST_F(ProfileTableTest, SaveReturnsEachFileThatCouldNotBeWritten) {
  table_.LoadProfiles(-1);
  std::filesystem::remove(table_.ProfileFilePath(2));
  std::filesystem::create_directory(table_.ProfileFilePath(2));
  table_.Profile(0).Brightness = 1;
  const FileErrors unsaved = table_.SaveProfiles(-1);
  ASSERT_EQ(unsaved.size(), 1u);
  EXPECT_EQ(unsaved[0].file, table_.ProfileFilePath(2));
  EXPECT_EQ(unsaved[0].reason, NotARegularFile());
  EXPECT_EQ(FileOf(0)[offsetof(TProfileRecord, Brightness)], 1) << "the others are written";
}

TEST_F(ProfileTableTest, SaveWithoutItsFolderNamesTheFolder) {
  ASSERT_TRUE(WriteFileAtomically(Config(), std::string_view("a file in the folder's place")));
  const FileErrors unsaved = table_.SaveProfiles(-1);
  ASSERT_EQ(unsaved.size(), 1u);
  EXPECT_EQ(unsaved[0].file, Config());
  EXPECT_EQ(unsaved[0].reason, std::errc::not_a_directory);
  EXPECT_EQ(table_.LoadProfiles(1).size(), 1u) << "a replacement that cannot be written is told too";
}

TEST_F(ProfileTableTest, NamedPipesAreNeitherWaitedForNorReplaced) {
  std::filesystem::create_directories(Config());
  ASSERT_EQ(::mkfifo(table_.ProfileFilePath(1).c_str(), 0600), 0);
  ASSERT_EQ(::mkfifo((dir_ / "chosen.pro").c_str(), 0600), 0);
  const FileErrors unsaved = table_.LoadProfiles(-1);
  EXPECT_EQ(table_.Profile(1), FactoryProfile(1));
  ASSERT_EQ(unsaved.size(), 1u);
  EXPECT_EQ(unsaved[0].file, table_.ProfileFilePath(1));
  EXPECT_TRUE(std::filesystem::is_fifo(table_.ProfileFilePath(1)));
  // Load Profile with a pipe chosen in the dialog, and Save Profile onto it.
  const TProfileRecord before = table_.Edited();
  EXPECT_FALSE(table_.ImportProfile(dir_ / "chosen.pro"));
  EXPECT_EQ(table_.Edited(), before);
  EXPECT_FALSE(table_.ExportProfile(dir_ / "chosen.pro"));
  EXPECT_TRUE(std::filesystem::is_fifo(dir_ / "chosen.pro"));
}

TEST_F(ProfileTableTest, ExportWritesThroughALinkAndOwnFilesKeepTheirLinks) {
  table_.LoadProfiles(-1);
  std::filesystem::create_directory(dir_ / "kept");
  std::filesystem::rename(table_.ProfileFilePath(0), dir_ / "kept" / "mine.pro");
  std::filesystem::create_symlink(dir_ / "kept" / "mine.pro", table_.ProfileFilePath(0));
  table_.Profile(0).Brightness = 1;
  ASSERT_TRUE(table_.SaveProfiles(0).empty());
  EXPECT_TRUE(std::filesystem::is_symlink(table_.ProfileFilePath(0)));
  EXPECT_EQ(ReadFileBytes(dir_ / "kept" / "mine.pro"), BytesOf(table_.Profile(0))) << "the target is current";

  ASSERT_TRUE(WriteFileAtomically(dir_ / "kept" / "export.pro", std::string_view("old")));
  std::filesystem::create_symlink("kept/export.pro", dir_ / "link.pro");
  ASSERT_TRUE(table_.ExportProfile(dir_ / "link.pro"));
  EXPECT_TRUE(std::filesystem::is_symlink(dir_ / "link.pro"));
  EXPECT_EQ(ReadFileBytes(dir_ / "kept" / "export.pro"), BytesOf(table_.Edited()));
}

// The checks of a full disk, run in a mount namespace of its own: the number of failed ones.
int SaveOnAFullDiskFailsAndKeepsTheOldFiles(const std::filesystem::path& disk) {
  if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
      ::mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=64k") != 0)
    return 100;
  ProfileTable table(disk / "config", [] { return -1; });
  if (!table.LoadProfiles(-1).empty()) return 101;
  const auto before = ReadFileBytes(table.ProfileFilePath(0));
  // Fill what is left.
  const int filler = ::open((disk / "filler").c_str(), O_WRONLY | O_CREAT, 0600);
  const std::vector<char> block(4096, 'f');
  while (::write(filler, block.data(), block.size()) > 0) {
  }
  ::close(filler);
  int failed = 0;
  for (std::size_t p = 0; p < kProfileCount; ++p) table.Profile(p).Brightness = 1;
  const FileErrors unsaved = table.SaveProfiles(-1);
  failed += unsaved.size() == kProfileCount ? 0 : 1;
  for (const FileError& error : unsaved) failed += error.reason == std::errc::no_space_on_device ? 0 : 1;
  failed += ReadFileBytes(table.ProfileFilePath(0)) == before ? 0 : 1;
  std::size_t entries = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(disk / "config")) ++entries;
  failed += entries == kProfileCount ? 0 : 1;  // no temporary file left
  return failed;
}

TEST_F(ProfileTableTest, AFullDiskFailsTheSaveAndKeepsTheOldFiles) {
  std::filesystem::create_directories(dir_ / "disk");
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) ::_exit(SaveOnAFullDiskFailsAndKeepsTheOldFiles(dir_ / "disk"));
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == 100) GTEST_SKIP() << "needs a mount namespace of its own (root)";
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST_F(ProfileTableTest, ExportToAnUnwritablePlaceFails) {
  EXPECT_FALSE(table_.ExportProfile(dir_ / "no-such-folder" / "x.pro"));
}

}  // namespace
}  // namespace korvane
