#include "platform/program_folder.h"

#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace korvane {
namespace {

TEST(ProgramFolder, ResolutionOrder) {
  test::TempDir dir;
  const auto exe = dir / "bin";
  const auto withSkins = dir / "portable";
  std::filesystem::create_directories(exe);
  std::filesystem::create_directories(withSkins / "skins");
  const auto installed = dir / "share";

  ProgramFolderInputs in;
  in.executableDir = exe;
  in.installedDataDir = installed;
  in.home = (dir / "home").string();

  // XDG layout: nothing else applies.
  auto f = ResolveProgramFolder(in);
  EXPECT_EQ(f.userDir, dir / "home" / ".config" / "korvane");
  EXPECT_EQ(f.dataDir, installed);
  in.xdgConfigHome = (dir / "xdg").string();
  EXPECT_EQ(ResolveProgramFolder(in).userDir, dir / "xdg" / "korvane");
  in.xdgConfigHome = "relative/is/ignored";
  EXPECT_EQ(ResolveProgramFolder(in).userDir, dir / "home" / ".config" / "korvane");

  // Portable: the executable's folder holds skins/.
  in.executableDir = withSkins;
  f = ResolveProgramFolder(in);
  EXPECT_EQ(f.userDir, withSkins);
  EXPECT_EQ(f.dataDir, withSkins);

  // KORVANE_HOME, then --dir, take the user's files; shipped files stay where they are found.
  in.homeVariable = (dir / "home-var").string();
  f = ResolveProgramFolder(in);
  EXPECT_EQ(f.userDir, dir / "home-var");
  EXPECT_EQ(f.dataDir, withSkins);
  in.dirOption = dir / "option";
  EXPECT_EQ(ResolveProgramFolder(in).userDir, dir / "option");
  in.dirOption = withSkins;
  EXPECT_EQ(ResolveProgramFolder(in).dataDir, withSkins);
}

}  // namespace
}  // namespace korvane
