#include "platform/file_io.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string_view>
#include <vector>

#include "support/temp_dir.h"

namespace korvane {
namespace {

TEST(FileIo, AtomicWriteReplacesAndLeavesNoTemporaryFile) {
  test::TempDir dir;
  const auto file = dir / "a.bin";
  ASSERT_TRUE(WriteFileAtomically(file, "first, longer content"));
  ::chmod(file.c_str(), 0640);
  ASSERT_TRUE(WriteFileAtomically(file, "second"));
  EXPECT_EQ(ReadFileText(file), "second");
  struct stat st {};
  ASSERT_EQ(::stat(file.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u) << "the mode of the replaced file is kept";
  std::size_t entries = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.Path())) ++entries;
  EXPECT_EQ(entries, 1u);
}

TEST(FileIo, FailedWriteLeavesTargetUntouched) {
  test::TempDir dir;
  EXPECT_FALSE(WriteFileAtomically(dir / "missing-folder" / "a.bin", "x"));
  // A folder in the way of the rename: the write fails and the folder is still there.
  std::filesystem::create_directory(dir / "target");
  EXPECT_FALSE(WriteFileAtomically(dir / "target", "x"));
  EXPECT_TRUE(std::filesystem::is_directory(dir / "target"));
}

TEST(FileIo, ReadRefusesMissingFoldersAndFilesOverTheLimit) {
  test::TempDir dir;
  EXPECT_EQ(ReadFileBytes(dir / "none"), std::nullopt);
  EXPECT_EQ(ReadFileBytes(dir.Path()), std::nullopt);
  ASSERT_TRUE(WriteFileAtomically(dir / "f", std::string(100, 'x')));
  EXPECT_EQ(ReadFileBytes(dir / "f", 99), std::nullopt);
  EXPECT_EQ(ReadFileBytes(dir / "f", 100)->size(), 100u);
}

TEST(FileIo, FailuresCarryTheFileAndTheSystemsReason) {
  test::TempDir dir;
  const WriteResult missing = WriteFileAtomically(dir / "missing-folder" / "a.bin", "x");
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.Error().file, dir / "missing-folder" / "a.bin");
  EXPECT_EQ(missing.Error().reason, std::errc::no_such_file_or_directory);
  EXPECT_EQ(missing.Error().Message(),
            "cannot write " + (dir / "missing-folder" / "a.bin").string() + ": No such file or directory");
  const WriteResult tooLong = WriteFileAtomically(dir / std::string(300, 'n'), "x");
  ASSERT_FALSE(tooLong);
  EXPECT_EQ(tooLong.Error().reason, std::errc::filename_too_long);

  std::error_code reason;
  EXPECT_EQ(ReadFileText(dir / "none", 100, reason), std::nullopt);
  EXPECT_EQ(reason, std::errc::no_such_file_or_directory);
  ASSERT_TRUE(WriteFileAtomically(dir / "big", std::string(101, 'x')));
  EXPECT_EQ(ReadFileText(dir / "big", 100, reason), std::nullopt);
  EXPECT_EQ(reason, std::errc::file_too_large);
}

// Things that are not regular files, standing where a file is read or written.
struct SpecialFileCase {
  const char* name;
  bool (*make)(const std::filesystem::path& at);
};
void PrintTo(const SpecialFileCase& c, std::ostream* os) {
  *os << c.name;
}

bool MakeFifo(const std::filesystem::path& at) {
  return ::mkfifo(at.c_str(), 0600) == 0;
}
bool MakeFolder(const std::filesystem::path& at) {
  return std::filesystem::create_directory(at);
}
bool MakeLinkToNullDevice(const std::filesystem::path& at) {
  std::error_code ec;
  std::filesystem::create_symlink("/dev/null", at, ec);
  return !ec;
}

class SpecialFileTest : public testing::TestWithParam<SpecialFileCase> {};

TEST_P(SpecialFileTest, IsNeitherReadNorReplaced) {
  test::TempDir dir;
  const auto path = dir / "file";
  ASSERT_TRUE(GetParam().make(path));
  // A named pipe without a writer would block an ordinary open for ever.
  std::error_code reason;
  EXPECT_EQ(ReadFileText(path, 100, reason), std::nullopt);
  EXPECT_EQ(reason, NotARegularFile());
  EXPECT_EQ(ReadFileBytes(path), std::nullopt);
  EXPECT_EQ(ReadFileBuffer(path, 100), std::nullopt);
  const WriteResult written = WriteFileAtomically(path, "x");
  ASSERT_FALSE(written);
  EXPECT_EQ(written.Error().reason, NotARegularFile());
  struct stat after {};
  ASSERT_EQ(::lstat(path.c_str(), &after), 0);
  EXPECT_FALSE(S_ISREG(after.st_mode)) << "still what it was";
  std::size_t entries = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.Path())) ++entries;
  EXPECT_EQ(entries, 1u) << "no temporary file left";
}

INSTANTIATE_TEST_SUITE_P(Kinds, SpecialFileTest,
                         testing::Values(SpecialFileCase{"NamedPipe", MakeFifo},
                                         SpecialFileCase{"Folder", MakeFolder},
                                         SpecialFileCase{"LinkToADevice", MakeLinkToNullDevice}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(FileIo, WritesThroughSymbolicLinksAndKeepsThem) {
  test::TempDir dir;
  std::filesystem::create_directory(dir / "elsewhere");
  ASSERT_TRUE(WriteFileAtomically(dir / "elsewhere" / "target.pro", "old"));
  ::chmod((dir / "elsewhere" / "target.pro").c_str(), 0640);
  std::filesystem::create_symlink("elsewhere/target.pro", dir / "relative.pro");
  std::filesystem::create_symlink(dir / "relative.pro", dir / "chained.pro");

  ASSERT_TRUE(WriteFileAtomically(dir / "chained.pro", "new"));
  EXPECT_TRUE(std::filesystem::is_symlink(dir / "chained.pro"));
  EXPECT_TRUE(std::filesystem::is_symlink(dir / "relative.pro"));
  EXPECT_EQ(ReadFileText(dir / "elsewhere" / "target.pro"), "new");
  struct stat st {};
  ASSERT_EQ(::stat((dir / "elsewhere" / "target.pro").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);

  // A link to nothing yet makes its target.
  std::filesystem::create_symlink("elsewhere/new.pro", dir / "dangling.pro");
  ASSERT_TRUE(WriteFileAtomically(dir / "dangling.pro", "made"));
  EXPECT_TRUE(std::filesystem::is_symlink(dir / "dangling.pro"));
  EXPECT_EQ(ReadFileText(dir / "elsewhere" / "new.pro"), "made");

  std::filesystem::create_symlink("loop-b", dir / "loop-a");
  std::filesystem::create_symlink("loop-a", dir / "loop-b");
  const WriteResult loop = WriteFileAtomically(dir / "loop-a", "x");
  ASSERT_FALSE(loop);
  EXPECT_EQ(loop.Error().reason, std::errc::too_many_symbolic_link_levels);
}

}  // namespace
}  // namespace korvane
