#include "platform/program_folder.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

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

// Without an absolute XDG_CONFIG_HOME or home folder there is nowhere private for the user's files:
// the resolution refuses rather than fall back to a folder other users share.
TEST(ProgramFolder, NoHomeFolderIsAnError) {
  ProgramFolderInputs in;
  in.executableDir = "/nonexistent/bin";
  in.installedDataDir = "/nonexistent/share/korvane";
  for (const auto& home : {std::optional<std::string>(), std::optional<std::string>("relative/home")}) {
    in.home = home;
    in.xdgConfigHome = "relative/config";
    EXPECT_THROW(ResolveProgramFolder(in), ProgramFolderError);
    in.xdgConfigHome = "/absolute/config";
    EXPECT_EQ(ResolveProgramFolder(in).userDir, std::filesystem::path("/absolute/config/korvane"));
  }
  // --dir and KORVANE_HOME need no home folder.
  in.xdgConfigHome.reset();
  in.home.reset();
  in.dirOption = "/chosen";
  EXPECT_EQ(ResolveProgramFolder(in).userDir, std::filesystem::path("/chosen"));
}

// The shipped files of an installed program are found from its own folder, whatever the prefix.
TEST(ProgramFolder, InstalledDataDirFollowsTheProgram) {
  EXPECT_EQ(InstalledDataDir("/usr/bin"), std::filesystem::path("/usr/share/korvane"));
  EXPECT_EQ(InstalledDataDir("/opt/korvane/bin"), std::filesystem::path("/opt/korvane/share/korvane"));
  EXPECT_EQ(InstalledDataDir("/tmp/stage/usr/bin"), std::filesystem::path("/tmp/stage/usr/share/korvane"));
}

// A process started without HOME (a service, `env -i`) takes the account's home folder.
TEST(ProgramFolder, WithoutHomeTheAccountsHomeFolderIsUsed) {
  const passwd* account = ::getpwuid(::getuid());
  if (account == nullptr || account->pw_dir == nullptr || *account->pw_dir != '/')
    GTEST_SKIP() << "this account has no absolute home folder";
  const char* saved = std::getenv("HOME");
  const std::optional<std::string> savedHome = saved ? std::optional<std::string>(saved) : std::nullopt;
  for (const char* home : {static_cast<const char*>(nullptr), "", "relative"}) {
    if (home == nullptr)
      ::unsetenv("HOME");
    else
      ::setenv("HOME", home, 1);
    EXPECT_EQ(CurrentProgramFolderInputs(std::nullopt).home, std::optional<std::string>(account->pw_dir));
  }
  if (savedHome)
    ::setenv("HOME", savedHome->c_str(), 1);
  else
    ::unsetenv("HOME");
}

}  // namespace
}  // namespace korvane
