#include "skin/skin_path.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/temp_dir.h"

namespace korvane {
namespace {

namespace fs = std::filesystem;

// A skin folder "skin" with a picture, a subfolder, and links of every kind, beside a folder
// "outside" whose picture a hostile skin would like to reach.
class SkinPathTest : public ::testing::Test {
 protected:
  SkinPathTest() {
    fs::create_directories(dir / "skin" / "MouseImage");
    fs::create_directories(dir / "outside");
    dir.WriteText("skin/normal.bmp", "BM");
    dir.WriteText("skin/MouseImage/MouseImage0.jpg", "x");
    dir.WriteText("outside/secret.bmp", "BM");
    fs::create_symlink("normal.bmp", dir / "skin" / "inside-link.bmp");
    fs::create_symlink("../outside/secret.bmp", dir / "skin" / "outside-link.bmp");
    fs::create_symlink(dir / "outside" / "secret.bmp", dir / "skin" / "absolute-link.bmp");
    fs::create_symlink(dir / "outside", dir / "skin" / "linked-folder");
    fs::create_symlink("gone.bmp", dir / "skin" / "dangling.bmp");
    fs::create_symlink(dir / "skin", dir / "skin-link");
    fs::create_symlink("MouseImage", dir / "skin" / "inside-folder-link");
  }
  test::TempDir dir;
};

TEST_F(SkinPathTest, NamesLeadToFilesInsideTheFolderOnly) {
  struct Case {
    const char* name;
    bool found;
    const char* resolvedInSkin;  // the path given, relative to the skin folder
    const char* problem;         // the start of the reason otherwise
  };
  const Case cases[] = {
      {"normal.bmp", true, "normal.bmp", ""},
      {"MouseImage\\MouseImage0.jpg", true, "MouseImage/MouseImage0.jpg", ""},
      {"missing.bmp", true, "missing.bmp", ""},  // reading it will say it is missing
      {"inside-link.bmp", true, "normal.bmp", ""},
      {"inside-folder-link\\MouseImage0.jpg", true, "MouseImage/MouseImage0.jpg", ""},
      {"MouseImage\\missing\\deeper.jpg", true, "MouseImage/missing/deeper.jpg", ""},
      {".\\MouseImage\\.\\MouseImage0.jpg", true, "MouseImage/MouseImage0.jpg", ""},
      {"dangling.bmp", false, "", "is a link to a file that does not exist"},
      {"", false, "", "has no name"},
      {"..\\outside\\secret.bmp", false, "", "is not a name inside the skin folder"},
      {"/etc/passwd", false, "", "is not a name inside the skin folder"},
      {"C:\\skin\\normal.bmp", false, "", "is not a name inside the skin folder"},
      {"outside-link.bmp", false, "", "leads outside the skin folder"},
      {"absolute-link.bmp", false, "", "leads outside the skin folder"},
      {"linked-folder\\secret.bmp", false, "", "leads outside the skin folder"},
  };
  const fs::path skin = fs::weakly_canonical(dir / "skin");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const SkinFileLookup found = LookUpSkinFile(dir / "skin", c.name);
    ASSERT_EQ(found.path.has_value(), c.found) << found.problem;
    if (c.found) {
      EXPECT_EQ(*found.path, skin / c.resolvedInSkin);
    } else {
      EXPECT_TRUE(found.problem.starts_with(c.problem)) << found.problem;
    }
  }
}

// A skin folder reached through a link of its own (an installed copy linked into place) still
// holds its files.
TEST_F(SkinPathTest, FolderThatIsALinkKeepsItsFiles) {
  const SkinFileLookup found = LookUpSkinFile(dir / "skin-link", "normal.bmp");
  ASSERT_TRUE(found.path.has_value()) << found.problem;
  EXPECT_EQ(*found.path, fs::weakly_canonical(dir / "skin" / "normal.bmp"));
}

}  // namespace
}  // namespace korvane
