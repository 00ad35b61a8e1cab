#include "platform/file_io.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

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

}  // namespace
}  // namespace korvane
