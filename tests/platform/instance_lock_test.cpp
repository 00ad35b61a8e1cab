#include "platform/instance_lock.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "platform/file_io.h"
#include "support/other_user.h"
#include "support/temp_dir.h"

namespace korvane {
namespace {

mode_t ModeOf(const std::filesystem::path& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0 ? info.st_mode : 0;
}

TEST(InstanceLock, OnlyOneHolderAtATime) {
  test::TempDir dir;
  auto first = InstanceLock::Acquire(dir / "lock");
  ASSERT_EQ(first.outcome, InstanceLock::Outcome::Acquired);
  ASSERT_NE(first.lock, nullptr);
  const auto second = InstanceLock::Acquire(dir / "lock");
  EXPECT_EQ(second.outcome, InstanceLock::Outcome::HeldByAnother);
  EXPECT_EQ(second.lock, nullptr);
  first.lock.reset();
  EXPECT_EQ(InstanceLock::Acquire(dir / "lock").outcome, InstanceLock::Outcome::Acquired);
  EXPECT_EQ(ModeOf(dir / "lock") & 0777, 0600u);
  const auto missing = InstanceLock::Acquire(dir / "missing-folder" / "lock");
  EXPECT_EQ(missing.outcome, InstanceLock::Outcome::Unusable);
  EXPECT_EQ(missing.reason, std::errc::no_such_file_or_directory);
}

// Whatever is planted in the lock's place is refused, never followed or taken as "another
// instance runs".
struct PlantedLock {
  const char* name;
  bool (*plant)(const std::filesystem::path& lock, const std::filesystem::path& scratch);
};
void PrintTo(const PlantedLock& c, std::ostream* os) {
  *os << c.name;
}

bool LinkToAFile(const std::filesystem::path& lock, const std::filesystem::path& scratch) {
  if (!WriteFileAtomically(scratch / "target", std::string_view("precious"))) return false;
  std::filesystem::create_symlink(scratch / "target", lock);
  return true;
}
bool LinkToNothing(const std::filesystem::path& lock, const std::filesystem::path& scratch) {
  std::filesystem::create_symlink(scratch / "created-through-the-link", lock);
  return true;
}
bool Folder(const std::filesystem::path& lock, const std::filesystem::path&) {
  return std::filesystem::create_directory(lock);
}
bool NamedPipe(const std::filesystem::path& lock, const std::filesystem::path&) {
  return ::mkfifo(lock.c_str(), 0600) == 0;
}
bool FileOfAnotherUser(const std::filesystem::path& lock, const std::filesystem::path&) {
  if (!test::CanBecomeOtherUser() || !WriteFileAtomically(lock, std::string_view())) return false;
  return ::chown(lock.c_str(), test::kOtherUid, test::kOtherGid) == 0;
}

class PlantedLockTest : public testing::TestWithParam<PlantedLock> {};

TEST_P(PlantedLockTest, IsUnusable) {
  test::TempDir dir;
  std::filesystem::create_directory(dir / "scratch");
  const auto lock = dir / "korvane.lock";
  if (!GetParam().plant(lock, dir / "scratch")) GTEST_SKIP() << "needs root to plant it";
  const mode_t before = ModeOf(lock);
  const auto attempt = InstanceLock::Acquire(lock);
  EXPECT_EQ(attempt.outcome, InstanceLock::Outcome::Unusable);
  EXPECT_TRUE(attempt.reason);
  EXPECT_EQ(ModeOf(lock), before) << "left as it was";
  EXPECT_EQ(ReadFileText(dir / "scratch" / "target").value_or("precious"), "precious");
  EXPECT_FALSE(std::filesystem::exists(dir / "scratch" / "created-through-the-link"));
}

INSTANTIATE_TEST_SUITE_P(Kinds, PlantedLockTest,
                         testing::Values(PlantedLock{"LinkToAFile", LinkToAFile},
                                         PlantedLock{"LinkToNothing", LinkToNothing},
                                         PlantedLock{"Folder", Folder}, PlantedLock{"NamedPipe", NamedPipe},
                                         PlantedLock{"FileOfAnotherUser", FileOfAnotherUser}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// The runtime folder: what XDG_RUNTIME_DIR and the temporary folder hold, and what is chosen.
struct RuntimeCase {
  const char* name;
  // Sets the folders up below root; false when this machine cannot (another user needs root).
  bool (*prepare)(const std::filesystem::path& root);
  bool xdgSet;
  const char* chosen;   // below root; nullptr: none
  const char* problem;  // part of the problem told when none
};
void PrintTo(const RuntimeCase& c, std::ostream* os) {
  *os << c.name;
}

bool MakeDir(const std::filesystem::path& dir, mode_t mode) {
  std::filesystem::create_directories(dir);
  return ::chmod(dir.c_str(), mode) == 0;
}
bool PrivateXdg(const std::filesystem::path& root) {
  return MakeDir(root / "xdg", 0700);
}
bool SharedXdg(const std::filesystem::path& root) {
  return MakeDir(root / "xdg", 01777);
}
bool XdgOfAnotherUser(const std::filesystem::path& root) {
  return test::CanBecomeOtherUser() && MakeDir(root / "xdg", 0700) &&
         ::chown((root / "xdg").c_str(), test::kOtherUid, test::kOtherGid) == 0;
}
bool XdgIsALink(const std::filesystem::path& root) {
  if (!MakeDir(root / "private", 0700)) return false;
  std::filesystem::create_symlink(root / "private", root / "xdg");
  return true;
}
bool NothingYet(const std::filesystem::path&) {
  return true;
}
std::filesystem::path Fallback(const std::filesystem::path& root) {
  return root / "tmp" / ("korvane-" + std::to_string(::geteuid()));
}
bool FallbackOfAnotherUser(const std::filesystem::path& root) {
  return test::CanBecomeOtherUser() && MakeDir(Fallback(root), 0700) &&
         ::chown(Fallback(root).c_str(), test::kOtherUid, test::kOtherGid) == 0;
}
bool FallbackOpenToAll(const std::filesystem::path& root) {
  return MakeDir(Fallback(root), 0777);
}
bool FallbackIsALink(const std::filesystem::path& root) {
  if (!MakeDir(root / "private", 0700) || !MakeDir(root / "tmp", 01777)) return false;
  std::filesystem::create_symlink(root / "private", Fallback(root));
  return true;
}
bool FallbackIsAFile(const std::filesystem::path& root) {
  std::filesystem::create_directories(root / "tmp");
  return static_cast<bool>(WriteFileAtomically(Fallback(root), std::string_view()));
}
bool FallbackOfOurs(const std::filesystem::path& root) {
  return MakeDir(Fallback(root), 0700);
}

class RuntimeDirTest : public testing::TestWithParam<RuntimeCase> {};

TEST_P(RuntimeDirTest, UsesOnlyAPrivateFolderOfThisUser) {
  const RuntimeCase& c = GetParam();
  test::TempDir root;
  std::filesystem::create_directories(root / "tmp");
  if (!c.prepare(root.Path())) GTEST_SKIP() << "needs root for another user's folder";
  RuntimeDirInputs inputs;
  if (c.xdgSet) inputs.xdgRuntimeDir = (root / "xdg").string();
  inputs.tempDir = root / "tmp";
  inputs.uid = ::geteuid();
  const RuntimeDirChoice choice = ChooseRuntimeDir(inputs);
  if (c.chosen == nullptr) {
    EXPECT_EQ(choice.dir, std::nullopt);
    EXPECT_NE(choice.problem.find(c.problem), std::string::npos) << choice.problem;
    return;
  }
  const std::string expected =
      std::string(c.chosen) == "fallback" ? Fallback(root.Path()).string() : (root / c.chosen).string();
  ASSERT_TRUE(choice.dir.has_value()) << choice.problem;
  EXPECT_EQ(choice.dir->string(), expected);
  EXPECT_EQ(ModeOf(*choice.dir) & 07777, 0700u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RuntimeDirTest,
    testing::Values(RuntimeCase{"PrivateXdgIsUsed", PrivateXdg, true, "xdg", ""},
                    RuntimeCase{"SharedXdgFallsBack", SharedXdg, true, "fallback", ""},
                    RuntimeCase{"XdgOfAnotherUserFallsBack", XdgOfAnotherUser, true, "fallback", ""},
                    RuntimeCase{"XdgLinkFallsBack", XdgIsALink, true, "fallback", ""},
                    RuntimeCase{"UnsetXdgFallsBack", NothingYet, false, "fallback", ""},
                    RuntimeCase{"MissingXdgFallsBack", NothingYet, true, "fallback", ""},
                    RuntimeCase{"OwnFallbackIsUsedAgain", FallbackOfOurs, false, "fallback", ""},
                    RuntimeCase{"FallbackOfAnotherUserIsRefused", FallbackOfAnotherUser, false, nullptr,
                                "belongs to user 65534"},
                    RuntimeCase{"FallbackOpenToAllIsRefused", FallbackOpenToAll, false, nullptr,
                                "open to other users (mode 0777)"},
                    RuntimeCase{"FallbackLinkIsRefused", FallbackIsALink, false, nullptr, "korvane-"},
                    RuntimeCase{"FallbackFileIsRefused", FallbackIsAFile, false, nullptr, "Not a directory"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

}  // namespace
}  // namespace korvane
