#include "platform/hidraw/hidraw_interface.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/file_io.h"

namespace korvane {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Bytes = std::vector<std::uint8_t>;

// A receiver's vendor interface: report ID 5, five data bytes in, six out.
const Bytes kReceiverDescriptor = {
    0x06, 0xF2, 0xF1,  // Usage Page (vendor 0xF1F2)
    0x0A, 0xF2, 0xF1,  // Usage (0xF1F2)
    0xA1, 0x01,        // Collection (Application)
    0x85, 0x05,        //   Report ID (5)
    0x75, 0x08,        //   Report Size (8)
    0x95, 0x05,        //   Report Count (5)
    0x09, 0x01,        //   Usage (1)
    0x81, 0x02,        //   Input (Data, Variable, Absolute)
    0x95, 0x06,        //   Report Count (6)
    0x09, 0x02,        //   Usage (2)
    0x91, 0x02,        //   Output (Data, Variable, Absolute)
    0xC0,              // End Collection
};

// A folder laid out as sysfs lays out hidraw nodes, in a temporary directory of its own.
class SysfsFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = std::filesystem::temp_directory_path() /
            ("korvane-sysfs-" + std::to_string(::getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_);
  }
  void TearDown() override { std::filesystem::remove_all(root_); }

  void AddNode(const std::string& node, const Bytes& descriptor) {
    const auto folder = root_ / "class" / "hidraw" / node / "device";
    std::filesystem::create_directories(folder);
    ASSERT_TRUE(WriteFileAtomically(folder / "report_descriptor", descriptor));
  }

  std::filesystem::path root_;
};

TEST_F(SysfsFixture, ReceiverNodeIsDescribedFromItsDescriptor) {
  AddNode("hidraw3", kReceiverDescriptor);
  const HidrawInterface d = DescribeHidrawInterface(root_, "/dev/hidraw3", 0x1209, 0x0001);
  EXPECT_TRUE(d.UsesReportIds);
  EXPECT_EQ(d.Info.Path, "/dev/hidraw3");
  EXPECT_EQ(d.Info.VendorId, 0x1209);
  EXPECT_EQ(d.Info.ProductId, 0x0001);
  EXPECT_EQ(d.Info.UsagePage, 0xF1F2);
  EXPECT_EQ(d.Info.Usage, 0xF1F2);
  EXPECT_EQ(d.Info.InputReportLength, 6u);
  EXPECT_EQ(d.Info.OutputReportLength, 7u);
  EXPECT_THAT(d.Info.InputValueReportIds, ElementsAre(5));
  EXPECT_THAT(d.Info.OutputValueReportIds, ElementsAre(5));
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
  EXPECT_EQ(d.Info.Path, c.devnode);
  EXPECT_EQ(d.Info.VendorId, 0x1209);
  EXPECT_FALSE(d.UsesReportIds);
  EXPECT_EQ(d.Info.UsagePage, 0);
  EXPECT_EQ(d.Info.InputReportLength, 0u);
  EXPECT_EQ(d.Info.OutputReportLength, 0u);
  EXPECT_THAT(d.Info.InputValueReportIds, IsEmpty());
  EXPECT_THAT(d.Info.OutputValueReportIds, IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Nodes, UnusableDescriptor,
    ::testing::Values(UnusableCase{"NoDescriptorFile", "/dev/hidraw3", false, {}},
                      UnusableCase{"TruncatedDescriptor", "/dev/hidraw3", true,
                                   Bytes(kReceiverDescriptor.begin(), kReceiverDescriptor.end() - 3)},
                      // Only names of hidraw nodes are looked up below the sysfs root.
                      UnusableCase{"ParentFolder", "/dev/..", true, kReceiverDescriptor},
                      UnusableCase{"NoNumber", "/dev/hidraw", true, kReceiverDescriptor},
                      UnusableCase{"TrailingText", "/dev/hidraw3x", true, kReceiverDescriptor}),
    [](const auto& test) { return test.param.name; });

TEST_F(SysfsFixture, OversizedDescriptorIsNotRead) {
  Bytes huge = kReceiverDescriptor;
  huge.resize(4097, 0x00);  // padding with zero-size main items, beyond the kernel's limit
  AddNode("hidraw3", huge);
  EXPECT_EQ(DescribeHidrawInterface(root_, "/dev/hidraw3", 1, 2).Info.UsagePage, 0);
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
  EXPECT_EQ(parts.ReportId, c.reportId);
  EXPECT_EQ(Bytes(parts.Data.begin(), parts.Data.end()), c.data);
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
