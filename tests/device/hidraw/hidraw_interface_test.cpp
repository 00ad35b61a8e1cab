#include "device/hidraw/hidraw_interface.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "device/device_matching.h"
#include "platform/file_io.h"
#include "support/sample_hid_descriptors.h"
#include "support/temp_dir.h"

namespace korvane {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Bytes = std::vector<std::uint8_t>;
using test::kReceiver;

// A folder laid out as sysfs lays out hidraw nodes, in a temporary directory of its own.
class SysfsFixture : public ::testing::Test {
 protected:
  void AddNode(const std::string& node, const Bytes& descriptor) {
    const auto folder = root_ / "class" / "hidraw" / node / "device";
    std::filesystem::create_directories(folder);
    ASSERT_TRUE(WriteFileAtomically(folder / "report_descriptor", descriptor));
  }

  test::TempDir sysfs_;
  const std::filesystem::path& root_ = sysfs_.Path();
};

TEST_F(SysfsFixture, ReceiverNodeIsDescribedFromItsDescriptor) {
  AddNode("hidraw3", kReceiver);
  const HidrawInterface d = DescribeHidrawInterface(root_, "/dev/hidraw3", 0x1209, 0x0001);
  EXPECT_TRUE(d.usesReportIds);
  EXPECT_EQ(d.info.path, "/dev/hidraw3");
  EXPECT_EQ(d.info.vendorId, 0x1209);
  EXPECT_EQ(d.info.productId, 0x0001);
  EXPECT_EQ(d.info.usagePage, 0xF1F2);
  EXPECT_EQ(d.info.usage, 0xF1F2);
  EXPECT_EQ(d.info.inputReportLength, 6u);
  EXPECT_EQ(d.info.outputReportLength, 7u);
  EXPECT_THAT(d.info.inputValueReportIds, ElementsAre(5));
  EXPECT_THAT(d.info.outputValueReportIds, ElementsAre(5));
}

// What the backend reads from sysfs is what the matching rule looks at: the receiver's node is
// accepted, the same node under other ids or with a vendor page of another value is not.
TEST_F(SysfsFixture, TheMatchingRuleAcceptsTheReceiversNode) {
  AddNode("hidraw3", kReceiver);
  Bytes otherPage = kReceiver;
  otherPage[1] = 0x00;  // Usage Page (vendor 0xFF00)
  otherPage[2] = 0xFF;
  AddNode("hidraw4", otherPage);
  const ReceiverIds ids{0x1209, 0x0001};  // the ids the settings default to
  EXPECT_TRUE(IsOurDevice(DescribeHidrawInterface(root_, "/dev/hidraw3", 0x1209, 0x0001).info, ids));
  EXPECT_FALSE(IsOurDevice(DescribeHidrawInterface(root_, "/dev/hidraw3", 0x1209, 0x0002).info, ids));
  EXPECT_FALSE(IsOurDevice(DescribeHidrawInterface(root_, "/dev/hidraw4", 0x1209, 0x0001).info, ids));
}

// A node with several top-level collections is described by its first one.
TEST_F(SysfsFixture, SeveralCollectionsAreDescribedByTheFirst) {
  AddNode("hidraw5", test::kSeveralReportIds);
  const HidrawInterface d = DescribeHidrawInterface(root_, "/dev/hidraw5", 0x1209, 0x0001);
  EXPECT_TRUE(d.usesReportIds);
  EXPECT_EQ(d.info.usagePage, 0x0001);
  EXPECT_EQ(d.info.usage, 0x0002);
  EXPECT_EQ(d.info.inputReportLength, 7u);
  EXPECT_EQ(d.info.outputReportLength, 0u);
  EXPECT_THAT(d.info.inputValueReportIds, ElementsAre(1));
}

// Without a usable descriptor the node keeps its path and ids and declares nothing else, so the
// matching rule refuses it.
struct UnusableCase {
  std::string name;
  std::string devnode;
  bool writeDescriptor;
  Bytes descriptor;
};

void PrintTo(const UnusableCase& c, std::ostream* os) {
  *os << c.name;
}

class UnusableDescriptor : public SysfsFixture, public ::testing::WithParamInterface<UnusableCase> {};

TEST_P(UnusableDescriptor, DeclaresNothing) {
  const UnusableCase& c = GetParam();
  if (c.writeDescriptor) AddNode("hidraw3", c.descriptor);
  const HidrawInterface d = DescribeHidrawInterface(root_, c.devnode, 0x1209, 0x0001);
  EXPECT_EQ(d.info.path, c.devnode);
  EXPECT_EQ(d.info.vendorId, 0x1209);
  EXPECT_FALSE(d.usesReportIds);
  EXPECT_EQ(d.info.usagePage, 0);
  EXPECT_EQ(d.info.inputReportLength, 0u);
  EXPECT_EQ(d.info.outputReportLength, 0u);
  EXPECT_THAT(d.info.inputValueReportIds, IsEmpty());
  EXPECT_THAT(d.info.outputValueReportIds, IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Nodes, UnusableDescriptor,
                         ::testing::Values(UnusableCase{"NoDescriptorFile", "/dev/hidraw3", false, {}},
                                           UnusableCase{"TruncatedDescriptor", "/dev/hidraw3", true,
                                                        Bytes(kReceiver.begin(), kReceiver.end() - 3)},
                                           // Only names of hidraw nodes are looked up below the sysfs root.
                                           UnusableCase{"ParentFolder", "/dev/..", true, kReceiver},
                                           UnusableCase{"NoNumber", "/dev/hidraw", true, kReceiver},
                                           UnusableCase{"TrailingText", "/dev/hidraw3x", true, kReceiver}),
                         [](const auto& test) { return test.param.name; });

TEST_F(SysfsFixture, OversizedDescriptorIsNotRead) {
  Bytes huge = kReceiver;
  huge.resize(4097, 0x00);  // padding with zero-size main items, beyond the kernel's limit
  AddNode("hidraw3", huge);
  EXPECT_EQ(DescribeHidrawInterface(root_, "/dev/hidraw3", 1, 2).info.usagePage, 0);
}

struct SplitCase {
  std::string name;
  Bytes report;
  bool usesReportIds;
  std::uint8_t reportId;
  Bytes data;
};

void PrintTo(const SplitCase& c, std::ostream* os) {
  *os << c.name;
}

class SplitInputReportTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitInputReportTest, Splits) {
  const SplitCase& c = GetParam();
  const InputReportParts parts = SplitInputReport(c.report, c.usesReportIds);
  EXPECT_EQ(parts.reportId, c.reportId);
  EXPECT_EQ(Bytes(parts.data.begin(), parts.data.end()), c.data);
}

INSTANTIATE_TEST_SUITE_P(
    Reports, SplitInputReportTest,
    ::testing::Values(
        // A battery report of the receiver: report ID 5, then code 0x75 and the reading.
        SplitCase{"Numbered", {0x05, 0x75, 0x80, 0x00, 0x00, 0x00}, true, 5, {0x75, 0x80, 0x00, 0x00, 0x00}},
        SplitCase{"Unnumbered", {0x01, 0x02, 0x03}, false, 0, {0x01, 0x02, 0x03}},
        SplitCase{"NumberedIdOnly", {0x05}, true, 5, {}}, SplitCase{"Empty", {}, true, 0, {}}),
    [](const auto& test) { return test.param.name; });

}  // namespace
}  // namespace korvane
