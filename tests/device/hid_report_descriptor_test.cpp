#include "device/hid_report_descriptor.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "support/sample_hid_descriptors.h"

namespace korvane {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Bytes = std::vector<std::uint8_t>;
using test::kBootKeyboard;
using test::kBootMouse;
using test::kReceiver;
using test::kReceiverInputUnderAnotherId;
using test::kSeveralReportIds;

using Report = HidReports::Report;

TEST(HidReportDescriptor, BootMouseHasOneUnnumberedInputReport) {
  const HidReportDescriptor d = ParseHidReportDescriptor(kBootMouse);
  ASSERT_EQ(d.error, HidDescriptorError::kNone);
  EXPECT_FALSE(d.usesReportIds);
  ASSERT_EQ(d.collections.size(), 1u);
  const HidTopLevelCollection& c = d.collections[0];
  EXPECT_EQ(c.usagePage, 0x0001);
  EXPECT_EQ(c.usage, 0x0002);
  // 3 button bits + 5 padding bits + X + Y = 3 bytes, and the report ID byte (0).
  EXPECT_THAT(c.input.reports, ElementsAre(Report{0, 4}));
  EXPECT_THAT(c.input.valueReportIds, ElementsAre(0));
  EXPECT_THAT(c.output.reports, IsEmpty());
  EXPECT_THAT(c.feature.reports, IsEmpty());
}

TEST(HidReportDescriptor, BootKeyboardHasOnlyButtonsAndArrays) {
  const HidReportDescriptor d = ParseHidReportDescriptor(kBootKeyboard);
  ASSERT_EQ(d.error, HidDescriptorError::kNone);
  ASSERT_EQ(d.collections.size(), 1u);
  const HidTopLevelCollection& c = d.collections[0];
  EXPECT_EQ(c.usagePage, 0x0001);
  EXPECT_EQ(c.usage, 0x0006);
  // Modifiers, reserved byte, six key codes: 8 bytes; LEDs and padding: 1 byte.
  EXPECT_THAT(c.input.reports, ElementsAre(Report{0, 9}));
  EXPECT_THAT(c.output.reports, ElementsAre(Report{0, 2}));
  // One-bit variables are buttons, the key codes an array: no value fields at all.
  EXPECT_THAT(c.input.valueReportIds, IsEmpty());
  EXPECT_THAT(c.output.valueReportIds, IsEmpty());
}

TEST(HidReportDescriptor, ReceiverInterfaceCountsTheReportIdByte) {
  const HidReportDescriptor d = ParseHidReportDescriptor(kReceiver);
  ASSERT_EQ(d.error, HidDescriptorError::kNone);
  EXPECT_TRUE(d.usesReportIds);
  ASSERT_EQ(d.collections.size(), 1u);
  const HidTopLevelCollection& c = d.collections[0];
  EXPECT_EQ(c.usagePage, 0xF1F2);
  EXPECT_EQ(c.usage, 0xF1F2);
  EXPECT_EQ(c.input.MaxByteLength(), 6u);
  EXPECT_EQ(c.output.MaxByteLength(), 7u);
  EXPECT_THAT(c.input.valueReportIds, ElementsAre(5));
  EXPECT_THAT(c.output.valueReportIds, ElementsAre(5));
  EXPECT_TRUE(c.input.HasValueReportId(5));
  EXPECT_FALSE(c.input.HasValueReportId(0));
  EXPECT_EQ(c.feature.MaxByteLength(), 0u);
}

TEST(HidReportDescriptor, AReportIdHoldsForTheFieldsAfterItOnly) {
  const HidReportDescriptor d = ParseHidReportDescriptor(kReceiverInputUnderAnotherId);
  ASSERT_EQ(d.error, HidDescriptorError::kNone);
  ASSERT_EQ(d.collections.size(), 1u);
  const HidTopLevelCollection& c = d.collections[0];
  EXPECT_THAT(c.input.reports, ElementsAre(Report{6, 6}));
  EXPECT_THAT(c.input.valueReportIds, ElementsAre(6));
  EXPECT_THAT(c.output.reports, ElementsAre(Report{5, 7}));
  EXPECT_THAT(c.output.valueReportIds, ElementsAre(5));
}

TEST(HidReportDescriptor, SeveralReportIdsAreKeptPerCollectionAndType) {
  const HidReportDescriptor d = ParseHidReportDescriptor(kSeveralReportIds);
  ASSERT_EQ(d.error, HidDescriptorError::kNone);
  EXPECT_TRUE(d.usesReportIds);
  ASSERT_EQ(d.collections.size(), 3u);

  const HidTopLevelCollection& mouse = d.collections[0];
  EXPECT_EQ(mouse.usagePage, 0x0001);
  EXPECT_EQ(mouse.usage, 0x0002);
  EXPECT_THAT(mouse.input.reports, ElementsAre(Report{1, 7}));  // 1 + 2 + 2 + 1 bytes, ID byte
  EXPECT_THAT(mouse.input.valueReportIds, ElementsAre(1));

  const HidTopLevelCollection& consumer = d.collections[1];
  EXPECT_EQ(consumer.usagePage, 0x000C);
  EXPECT_EQ(consumer.usage, 0x0001);
  EXPECT_THAT(consumer.input.reports, ElementsAre(Report{2, 3}));
  EXPECT_THAT(consumer.input.valueReportIds, IsEmpty());

  const HidTopLevelCollection& vendor = d.collections[2];
  EXPECT_EQ(vendor.usagePage, 0xFF00);
  EXPECT_EQ(vendor.usage, 0x0001);
  EXPECT_THAT(vendor.input.reports, ElementsAre(Report{5, 6}, Report{6, 33}));
  EXPECT_EQ(vendor.input.ByteLength(5), 6u);
  EXPECT_EQ(vendor.input.ByteLength(7), 0u);
  EXPECT_EQ(vendor.input.MaxByteLength(), 33u);
  EXPECT_THAT(vendor.input.valueReportIds, ElementsAre(5, 6));
  EXPECT_THAT(vendor.output.reports, ElementsAre(Report{5, 7}));
  EXPECT_THAT(vendor.output.valueReportIds, ElementsAre(5));
  EXPECT_THAT(vendor.feature.reports, ElementsAre(Report{5, 64}));
}

// Descriptors that are valid but exercise one rule of the item grammar each.
struct GrammarCase {
  std::string name;
  Bytes bytes;
  std::uint16_t usagePage;
  std::uint16_t usage;
  std::size_t inputLength;
};

void PrintTo(const GrammarCase& c, std::ostream* os) {
  *os << c.name;
}

class HidReportDescriptorGrammar : public ::testing::TestWithParam<GrammarCase> {};

TEST_P(HidReportDescriptorGrammar, Parses) {
  const GrammarCase& c = GetParam();
  const HidReportDescriptor d = ParseHidReportDescriptor(c.bytes);
  ASSERT_EQ(d.error, HidDescriptorError::kNone);
  ASSERT_EQ(d.collections.size(), 1u);
  EXPECT_EQ(d.collections[0].usagePage, c.usagePage);
  EXPECT_EQ(d.collections[0].usage, c.usage);
  EXPECT_EQ(d.collections[0].input.MaxByteLength(), c.inputLength);
}

INSTANTIATE_TEST_SUITE_P(
    Items, HidReportDescriptorGrammar,
    ::testing::Values(
        // A four-byte usage brings its own usage page, whatever page is in effect.
        GrammarCase{
            "ExtendedUsage",
            {0x05, 0x01, 0x0B, 0x02, 0x00, 0xF2, 0xF1, 0xA1, 0x01, 0x75, 0x08, 0x95, 0x01, 0x81, 0x02, 0xC0},
            0xF1F2,
            0x0002,
            2},
        // The usage page declared last before the main item completes a short usage.
        GrammarCase{"UsagePageAfterUsage",
                    {0x09, 0x02, 0x05, 0x01, 0xA1, 0x01, 0x75, 0x08, 0x95, 0x01, 0x81, 0x02, 0xC0},
                    0x0001,
                    0x0002,
                    2},
        // Pop restores the report size and count that Push saved.
        GrammarCase{"PushPop",
                    {0x05, 0x01, 0x09, 0x02, 0xA1, 0x01, 0x75, 0x08, 0x95, 0x02, 0xA4,
                     0x75, 0x20, 0x95, 0x04, 0x81, 0x02, 0xB4, 0x81, 0x02, 0xC0},
                    0x0001,
                    0x0002,
                    1 + 16 + 2},
        // A long item (prefix 0xFE, size, tag, data) is skipped whole.
        GrammarCase{"LongItemSkipped",
                    {0x05, 0x01, 0x09, 0x02, 0xFE, 0x03, 0x10, 0xA1, 0xC0, 0xC0, 0xA1, 0x01, 0x75, 0x08, 0x95,
                     0x03, 0x81, 0x02, 0xC0},
                    0x0001,
                    0x0002,
                    4},
        // Four-byte data of a Report Count, and zero-byte data (a Logical Minimum of 0).
        GrammarCase{"DataSizes",
                    {0x05, 0x01, 0x09, 0x02, 0xA1, 0x01, 0x14, 0x75, 0x08, 0x97, 0x0A, 0x00, 0x00, 0x00, 0x81,
                     0x02, 0xC0},
                    0x0001,
                    0x0002,
                    11},
        // A field of 12 bits ends in a partly used byte, which counts whole.
        GrammarCase{"PartialByte",
                    {0x05, 0x01, 0x09, 0x02, 0xA1, 0x01, 0x75, 0x0C, 0x95, 0x01, 0x81, 0x02, 0xC0},
                    0x0001,
                    0x0002,
                    3},
        // Fields in nested collections belong to the top-level collection around them.
        GrammarCase{"NestedCollections",
                    {0x05, 0x01, 0x09, 0x02, 0xA1, 0x01, 0xA1, 0x00, 0xA1, 0x02, 0x75,
                     0x08, 0x95, 0x02, 0x81, 0x02, 0xC0, 0x81, 0x02, 0xC0, 0xC0},
                    0x0001,
                    0x0002,
                    5},
        // Reserved item types and tags are ignored.
        GrammarCase{"ReservedItems",
                    {0x05, 0x01, 0x09, 0x02, 0x0D, 0x00, 0xF1, 0x00, 0xA1, 0x01, 0x75, 0x08, 0x95, 0x01, 0x81,
                     0x02, 0xC0},
                    0x0001,
                    0x0002,
                    2}),
    [](const auto& test) { return test.param.name; });

TEST(HidReportDescriptor, MainItemsOutsideCollectionsBelongToNoInterface) {
  const Bytes bytes = {0x75, 0x08, 0x95, 0x04, 0x81, 0x02, 0x05, 0x01, 0x09, 0x02, 0xA1, 0x01, 0xC0};
  const HidReportDescriptor d = ParseHidReportDescriptor(bytes);
  ASSERT_EQ(d.error, HidDescriptorError::kNone);
  ASSERT_EQ(d.collections.size(), 1u);
  EXPECT_THAT(d.collections[0].input.reports, IsEmpty());
}

TEST(HidReportDescriptor, EmptyDescriptorDeclaresNothing) {
  const HidReportDescriptor d = ParseHidReportDescriptor({});
  EXPECT_EQ(d.error, HidDescriptorError::kNone);
  EXPECT_THAT(d.collections, IsEmpty());
}

// Malformed or hostile descriptors: each is refused with its reason and declares nothing.
struct HostileCase {
  std::string name;
  Bytes bytes;
  HidDescriptorError error;
};

Bytes Repeated(const Bytes& unit, std::size_t times, const Bytes& tail = {}) {
  Bytes bytes;
  for (std::size_t i = 0; i < times; ++i) bytes.insert(bytes.end(), unit.begin(), unit.end());
  bytes.insert(bytes.end(), tail.begin(), tail.end());
  return bytes;
}

Bytes ReceiverWith(const Bytes& extra) {
  Bytes bytes(kReceiver.begin(), kReceiver.end() - 1);  // without its End Collection
  bytes.insert(bytes.end(), extra.begin(), extra.end());
  bytes.push_back(0xC0);
  return bytes;
}

void PrintTo(const HostileCase& c, std::ostream* os) {
  *os << c.name;
}

class HidReportDescriptorHostile : public ::testing::TestWithParam<HostileCase> {};

TEST_P(HidReportDescriptorHostile, IsRefused) {
  const HostileCase& c = GetParam();
  const HidReportDescriptor d = ParseHidReportDescriptor(c.bytes);
  EXPECT_EQ(d.error, c.error);
  EXPECT_FALSE(d.usesReportIds);
  EXPECT_THAT(d.collections, IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Descriptors, HidReportDescriptorHostile,
    ::testing::Values(
        HostileCase{"OneByteDataMissing", {0x05}, HidDescriptorError::kTruncatedItem},
        HostileCase{"FourByteDataCut", {0x07, 0x01, 0x00}, HidDescriptorError::kTruncatedItem},
        HostileCase{"LongItemHeaderCut", {0xFE, 0x04}, HidDescriptorError::kTruncatedItem},
        HostileCase{"LongItemDataCut", {0xFE, 0x10, 0x00, 0x01, 0x02}, HidDescriptorError::kTruncatedItem},
        HostileCase{"ReceiverCutInItsLastItem", Bytes(kReceiver.begin(), kReceiver.end() - 6),
                    HidDescriptorError::kTruncatedItem},
        HostileCase{"PopWithoutPush", {0x05, 0x01, 0xB4}, HidDescriptorError::kGlobalStackUnderflow},
        HostileCase{"PushOverflow", Repeated({0xA4}, 17), HidDescriptorError::kGlobalStackOverflow},
        HostileCase{"DeeplyNested", Repeated({0xA1, 0x00}, 1000), HidDescriptorError::kCollectionTooDeep},
        HostileCase{"EndWithoutCollection", {0xC0}, HidDescriptorError::kUnbalancedCollection},
        HostileCase{"CollectionLeftOpen",
                    {0x05, 0x01, 0x09, 0x02, 0xA1, 0x01},
                    HidDescriptorError::kUnbalancedCollection},
        HostileCase{"ReportIdZero", {0x85, 0x00}, HidDescriptorError::kInvalidReportId},
        HostileCase{"ReportIdAbove255", {0x86, 0x00, 0x01}, HidDescriptorError::kInvalidReportId},
        HostileCase{
            "HugeReportCount", {0x97, 0xFF, 0xFF, 0xFF, 0x7F}, HidDescriptorError::kReportCountTooLarge},
        HostileCase{
            "HugeReportSize", {0x77, 0xFF, 0xFF, 0xFF, 0xFF}, HidDescriptorError::kReportSizeTooLarge},
        // 256 bits times 12288 in one report: far beyond any report buffer.
        HostileCase{"ReportTooLong", ReceiverWith({0x76, 0x00, 0x01, 0x96, 0x00, 0x30, 0x81, 0x02}),
                    HidDescriptorError::kReportTooLong},
        // Many items that are each plausible but together overflow one report.
        HostileCase{"ReportTooLongBySum",
                    ReceiverWith(Repeated({0x76, 0x00, 0x01, 0x96, 0x00, 0x01, 0x91, 0x02}, 40)),
                    HidDescriptorError::kReportTooLong}),
    [](const auto& test) { return test.param.name; });

// Every prefix of a real descriptor is parsed without reading past it (the copy is exactly as
// long as the prefix, so the address sanitizer sees any over-read); a cut descriptor is refused
// or, cut at an item boundary, declares at most what it holds.
TEST(HidReportDescriptor, EveryPrefixOfARealDescriptorIsSafe) {
  for (const Bytes* full :
       {&kBootMouse, &kBootKeyboard, &kReceiver, &kReceiverInputUnderAnotherId, &kSeveralReportIds}) {
    for (std::size_t n = 0; n < full->size(); ++n) {
      const Bytes prefix(full->begin(), full->begin() + static_cast<std::ptrdiff_t>(n));
      const HidReportDescriptor d = ParseHidReportDescriptor(prefix);
      if (d.error != HidDescriptorError::kNone) {
        EXPECT_THAT(d.collections, IsEmpty()) << n;
      }
    }
  }
}

}  // namespace
}  // namespace korvane
