// korvane-cli against the receiver through the kernel: status, an upload byte for byte, an
// upload the receiver leaves in the middle, and what a user without access to the node is told.
#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <sstream>

#include "kernel/expected_upload.h"
#include "kernel/receiver_process.h"
#include "support/other_user.h"
#include "support/run_process.h"
#include "support/temp_dir.h"

namespace korvane::kernel {
namespace {

using test::ProcessResult;
using test::RunProcess;

// Runs the command-line program as a separate process against a kernel device held by a
// ReceiverProcess, then checks its exit status, its output and the logs left on both sides. A test
// first waits for WaitReady, which also gives the node paths the output must name, and only then
// starts the program. Upload tests put a random profile into the program folder and compute the
// expected commands from that same record, so the file and the expectation cannot drift apart.
class KernelCliTest : public testing::Test {
 protected:
  void SetUp() override {
    // GTEST_SKIP returns from SetUp, so outside the VM neither the folder below nor the test body
    // is reached.
    if (!InKernelVm()) GTEST_SKIP() << "kernel tests run in the VM of scripts/kernel-test";
    std::filesystem::create_directories(home / "config");
  }

  ProcessResult Cli(std::vector<std::string> args) {
    // The folder goes in front of the caller's arguments: Cli({"status"}) runs "--dir <home>
    // status".
    args.insert(args.begin(), {"--dir", home.string()});
    return RunProcess(KORVANE_CLI, args, scratch.Path());
  }

  // Profile 1 of the program folder: a random valid one.
  TProfileRecord WriteRandomProfile() {
    std::mt19937 random = ProfileRandom();
    const TProfileRecord profile = RandomProfile(random);
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before a test starts the program that reads it.
    std::ofstream(home / "config" / "Default1.pro", std::ios::binary)
        .write(reinterpret_cast<const char*>(profile.Bytes().data()),
               static_cast<std::streamsize>(kProfileRecordSize));
    return profile;
  }

  test::TempDir scratch;
  test::TempDir folder;
  // Must stay declared after folder: members are initialised in declaration order and this path is
  // built from it.
  std::filesystem::path home = folder / "home";
};

TEST_F(KernelCliTest, StatusNamesTheVendorInterface) {
  ReceiverProcess receiver({"--tag", "status"});
  const auto nodes = receiver.WaitReady();
  ASSERT_EQ(nodes.size(), 1u);
  const ProcessResult status = Cli({"status"});
  EXPECT_EQ(status.exitStatus, 0) << status.err;
  EXPECT_EQ(status.out, "receiver " + nodes[0].vendor + " (1209:0001)\n");
}

TEST_F(KernelCliTest, UploadOfARandomProfileReachesTheKernelDeviceByteForByte) {
  const TProfileRecord profile = WriteRandomProfile();
  // The expectation uses the program's own command builders, so this test checks order,
  // completeness and delivery, not how a single command is encoded.
  const std::vector<DeviceCommand> expected = ExpectedUpload(profile, false);
  ReceiverProcess receiver({"--tag", "upload", "--log", (folder / "reports.log").string()});
  ASSERT_EQ(receiver.WaitReady().size(), 1u);
  const ProcessResult upload = Cli({"--trace", (folder / "upload.trace").string(), "upload", "1"});
  EXPECT_EQ(upload.exitStatus, 0) << upload.err;
  EXPECT_NE(upload.out.find("profile 1 uploaded"), std::string::npos) << upload.out;
  // What the kernel device was given, report ID included, and what the trace says was written.
  EXPECT_EQ(ReadLines(folder / "reports.log"), ExpectedReports(expected));
  EXPECT_EQ(ReadLines(folder / "upload.trace"), ExpectedTrace(expected));
}

TEST_F(KernelCliTest, AReceiverRemovedInTheMiddleOfAnUploadStopsItAtThatCommand) {
  const TProfileRecord profile = WriteRandomProfile();
  const std::vector<DeviceCommand> expected = ExpectedUpload(profile, false);
  // Counted from 1 and repeated as text in the option below; change both together. Command 12 is
  // expected[11], the fifth after the six DPI levels and rate and light.
  constexpr std::size_t kUnplugAt = 12;
  ReceiverProcess receiver({"--tag", "unplug", "--simulate=unplug=12"});
  ASSERT_EQ(receiver.WaitReady().size(), 1u);
  const ProcessResult upload = Cli({"upload", "1"});
  EXPECT_EQ(upload.exitStatus, 5) << upload.err;
  // The error must quote the command in the same form as a trace line; one command in gives one
  // line out, so front() has an element.
  const std::string command = ExpectedTrace({expected[kUnplugAt - 1]}).front();
  EXPECT_NE(upload.err.find("stopped at the command " + command), std::string::npos) << upload.err;
  EXPECT_NE(upload.err.find("the receiver was removed"), std::string::npos) << upload.err;

  // The next receiver to arrive is the one the next command finds.
  ReceiverProcess next({"--tag", "after-unplug"});
  // The first ReceiverProcess is still in scope here, so status must name the new node and not the
  // one that went away.
  const auto nodes = next.WaitReady();
  ASSERT_EQ(nodes.size(), 1u);
  const ProcessResult status = Cli({"status"});
  EXPECT_EQ(status.exitStatus, 0) << status.err;
  EXPECT_EQ(status.out, "receiver " + nodes[0].vendor + " (1209:0001)\n");
}

// The tags `udevadm test` gives the vendor node of a receiver with these ids ("1209:0001").
std::string UdevTagsOfReceiver(const std::string& ids, const std::filesystem::path& scratch) {
  // Lives until the function returns, so the sysfs entry exists while udevadm looks at it, and is
  // gone before a second call makes its own.
  ReceiverProcess receiver({"--tag", "udev-rule", "--ids", ids});
  const auto nodes = receiver.WaitReady();
  if (nodes.size() != 1) return "no receiver";
  // The node's file name is also its sysfs name: /dev/hidraw3 becomes /sys/class/hidraw/hidraw3.
  const std::string sysfs = "/sys/class/hidraw/" + std::filesystem::path(nodes[0].vendor).filename().string();
  const ProcessResult test = RunProcess("/usr/bin/udevadm", {"test", "--action=add", sysfs}, scratch);
  std::istringstream properties(test.out);
  for (std::string line; std::getline(properties, line);) {
    // The prefix must open the line, so CURRENT_TAGS= does not match; 5 is the length of "TAGS=".
    if (line.starts_with("TAGS=")) return line.substr(5);
  }
  return "";
}

TEST_F(KernelCliTest, TheInstalledUdevRuleTagsTheReceiversNodeForTheUserAtTheSeat) {
  // udev puts a colon on both sides of a tag, so searching with the colons matches the whole tag
  // and not part of a longer one.
  EXPECT_NE(UdevTagsOfReceiver("1209:0001", scratch.Path()).find(":uaccess:"), std::string::npos);
  // The tag comes from the project's rule: a device with other ids does not get it.
  EXPECT_EQ(UdevTagsOfReceiver("1209:0002", scratch.Path()).find(":uaccess:"), std::string::npos);
}

TEST_F(KernelCliTest, AUserWithoutAccessIsToldTheReceiverIsThereAndWhichRuleGivesAccess) {
  ASSERT_TRUE(test::CanBecomeOtherUser()) << "the kernel tests run as root in the VM";
  ReceiverProcess receiver({"--tag", "no-access"});
  const auto nodes = receiver.WaitReady();
  ASSERT_EQ(nodes.size(), 1u);
  test::HandToOtherUser(folder.Path());
  // Cli would run as the test's own user, root, who can open the node. Dropping the supplementary
  // groups matters as well, since one of them could still grant access.
  const ProcessResult status =
      RunProcess("/usr/bin/setpriv",
                 {"--reuid=" + std::to_string(test::kOtherUid), "--regid=" + std::to_string(test::kOtherGid),
                  "--clear-groups", KORVANE_CLI, "--dir", home.string(), "status"},
                 scratch.Path());
  EXPECT_EQ(status.exitStatus, 1) << status.out << status.err;
  EXPECT_EQ(status.out.find("no receiver"), std::string::npos) << status.out;
  EXPECT_NE(status.err.find("the receiver " + nodes[0].vendor +
                            " (1209:0001) is present but cannot be opened: "
                            "Permission denied"),
            std::string::npos)
      << status.err;
  EXPECT_NE(status.err.find("70-korvane.rules"), std::string::npos) << status.err;
}

}  // namespace
}  // namespace korvane::kernel
