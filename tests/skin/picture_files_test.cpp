// Each version of a picture file is opened once, and stays readable while it is held.
#include "skin/picture_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/file_io.h"
#include "support/temp_dir.h"

namespace korvane {
namespace {

std::string Text(const PictureFile& file) {
  return {reinterpret_cast<const char*>(file.Bytes().data()), file.Bytes().size()};
}

TEST(PictureFilesTest, EachVersionOfAFileIsOpenedOnce) {
  test::TempDir dir;
  ASSERT_TRUE(WriteFileAtomically(dir / "a.bmp", std::string_view("first")));
  PictureFiles& files = PictureFiles::Shared();
  const std::size_t before = files.Openings();
  const auto first = files.Open(dir / "a.bmp");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(Text(*first), "first");
  EXPECT_EQ(files.Open(dir / "a.bmp"), first);
  EXPECT_EQ(files.Openings(), before + 1);

  // A file replaced is another version; the one opened before still reads as it was.
  ASSERT_TRUE(WriteFileAtomically(dir / "a.bmp", std::string_view("second!")));
  const auto second = files.Open(dir / "a.bmp");
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, first);
  EXPECT_EQ(Text(*second), "second!");
  EXPECT_EQ(Text(*first), "first");
  EXPECT_EQ(files.Open(dir / "a.bmp"), second);
  EXPECT_EQ(files.Openings(), before + 2);

  // Pages given back are read again from the file when next wanted.
  files.DropResidentPages();
  EXPECT_EQ(Text(*second), "second!");
}

TEST(PictureFilesTest, OnlyRegularFilesOpen) {
  test::TempDir dir;
  dir.WriteText("empty.bmp", "");
  std::filesystem::create_directory(dir / "folder.bmp");
  PictureFiles& files = PictureFiles::Shared();
  EXPECT_EQ(files.Open(dir / "missing.bmp"), nullptr);
  EXPECT_EQ(files.Open(dir / "folder.bmp"), nullptr);
  EXPECT_EQ(files.Open({}), nullptr);
  const auto empty = files.Open(dir / "empty.bmp");
  ASSERT_NE(empty, nullptr);
  EXPECT_TRUE(empty->Bytes().empty());
}

}  // namespace
}  // namespace korvane
