/*
 * Turns the raw bytes of a HID report descriptor into a list of top-level collections with the
 * lengths of their reports. One pass reads the items in order: global items change a state that
 * lasts, local items are held for the next main item, and main items open or close collections or
 * add bits to a per-ID tally for input, output or feature reports. Closing an outermost collection
 * turns the three tallies into report lists and empties them. The first error ends the pass, and
 * the collections gathered by then are withheld.
 */
#include "device/hid_report_descriptor.h"

#include <algorithm>
#include <array>
#include <optional>

namespace korvane {
namespace {

// Bounds a real device stays far below; a descriptor beyond them is refused rather than trusted.
constexpr std::size_t kMaxGlobalStackDepth = 16;
constexpr std::size_t kMaxCollectionDepth = 32;
constexpr std::uint32_t kMaxReportSizeBits = 256;
constexpr std::uint32_t kMaxReportCount = 12288;
// 131072 bits of data. The ID byte that Finish adds comes on top, so the greatest byteLength is
// 16385.
constexpr std::uint64_t kMaxReportBits = std::uint64_t{kHidMaxReportBytes} * 8;

constexpr std::uint8_t kLongItemPrefix = 0xFE;

enum ItemType : std::uint8_t { kMain = 0, kGlobal = 1, kLocal = 2 };

enum MainTag : std::uint8_t {
  kInput = 0x8,
  kOutput = 0x9,
  kCollection = 0xA,
  kFeature = 0xB,
  kEndCollection = 0xC,
};

enum GlobalTag : std::uint8_t {
  kUsagePage = 0x0,
  kReportSize = 0x7,
  kReportId = 0x8,
  kReportCount = 0x9,
  kPush = 0xA,
  kPop = 0xB,
};

enum LocalTag : std::uint8_t { kUsage = 0x0, kUsageMinimum = 0x1 };

// Bits 0 and 1 of the data of an Input, Output or Feature item.
constexpr std::uint32_t kConstantFlag = 0x01;
constexpr std::uint32_t kVariableFlag = 0x02;

struct GlobalState {
  std::uint16_t usagePage = 0;
  std::uint32_t reportSize = 0;
  std::uint32_t reportCount = 0;
  std::uint8_t reportId = 0;
};

// The first usage of the local items since the last main item: what names a collection.
struct FirstUsage {
  std::uint32_t value = 0;
  bool extended = false;  // a four-byte usage carries its own usage page in the upper half
};

// The bits declared so far per report ID for one report type of the open top-level collection.
// Only the IDs in use are visited when the collection closes.
struct ReportBits {
  std::array<std::uint64_t, 256> bits{};
  std::array<bool, 256> hasValue{};
  std::vector<std::uint8_t> usedIds;

  void Add(std::uint8_t id, std::uint64_t fieldBits, bool isValue) {
    // An ID is listed once, at its first non-empty field, so this test must run before the two
    // lines below change what it looks at. A field of zero bits leaves no trace.
    if (bits[id] == 0 && !hasValue[id] && (fieldBits > 0 || isValue)) usedIds.push_back(id);
    bits[id] += fieldBits;
    hasValue[id] = hasValue[id] || isValue;
  }

  // The reports of the collection; leaves this empty for the next one.
  HidReports Finish() {
    std::sort(usedIds.begin(), usedIds.end());
    HidReports reports;
    for (const std::uint8_t id : usedIds) {
      // Bits round up to whole bytes, then one is added for the ID: 12 bits give (12 + 7) / 8 = 2,
      // so byteLength is 3.
      if (bits[id] > 0) reports.reports.push_back({id, static_cast<std::size_t>((bits[id] + 7) / 8 + 1)});
      if (hasValue[id]) reports.valueReportIds.push_back(id);
      bits[id] = 0;
      hasValue[id] = false;
    }
    usedIds.clear();
    return reports;
  }
};

// Good for one Run: it moves the collections out and does not reset the state. The bytes are
// viewed, not copied, so they must outlive the parser.
class Parser {
 public:
  explicit Parser(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  HidReportDescriptor Run() {
    HidReportDescriptor result;
    result.error = ParseItems();
    if (result.error == HidDescriptorError::kNone && depth_ != 0)
      result.error = HidDescriptorError::kUnbalancedCollection;
    if (result.error == HidDescriptorError::kNone) {
      result.usesReportIds = usesReportIds_;
      result.collections = std::move(collections_);
    }
    return result;
  }

 private:
  HidDescriptorError ParseItems() {
    std::size_t pos = 0;
    while (pos < bytes_.size()) {
      const std::uint8_t prefix = bytes_[pos];
      const std::size_t left = bytes_.size() - pos - 1;
      if (prefix == kLongItemPrefix) {
        // Long items (prefix, data size, tag, data) are reserved for future use: skipped.
        if (left < 2 || left - 2 < bytes_[pos + 1]) return HidDescriptorError::kTruncatedItem;
        // FE 02 10 AA BB has left = 4, which passes the check above, and moves pos by 3 + 2 = 5.
        pos += 3 + std::size_t{bytes_[pos + 1]};
        continue;
      }
      const std::size_t dataSize = (prefix & 0x3) == 3 ? 4 : (prefix & 0x3);
      if (left < dataSize) return HidDescriptorError::kTruncatedItem;
      std::uint32_t data = 0;
      // The data is little-endian, so it is gathered from its last byte back: 26 FF 7F gives 0x7F,
      // then 0x7FFF. An item without data reads as 0.
      for (std::size_t i = dataSize; i > 0; --i) data = (data << 8) | bytes_[pos + i];
      pos += 1 + dataSize;

      const auto tag = static_cast<std::uint8_t>(prefix >> 4);
      HidDescriptorError error = HidDescriptorError::kNone;
      switch ((prefix >> 2) & 0x3) {
        case kMain:
          error = MainItem(tag, data);
          break;
        case kGlobal:
          error = GlobalItem(tag, data);
          break;
        case kLocal:
          LocalItem(tag, data, dataSize);
          break;
        default:
          break;  // reserved item type: ignored
      }
      if (error != HidDescriptorError::kNone) return error;
    }
    return HidDescriptorError::kNone;
  }

  HidDescriptorError MainItem(std::uint8_t tag, std::uint32_t data) {
    const HidDescriptorError error = KnownMainItem(tag, data);
    // Cleared after the item is handled, because opening a top-level collection still reads the
    // usage. Reserved main tags leave it in place.
    if (tag >= kInput && tag <= kEndCollection) local_.reset();  // locals apply to one main item
    return error;
  }

  HidDescriptorError KnownMainItem(std::uint8_t tag, std::uint32_t data) {
    switch (tag) {
      case kCollection:
        if (depth_ == kMaxCollectionDepth) return HidDescriptorError::kCollectionTooDeep;
        if (depth_++ == 0) OpenTopLevelCollection();
        return HidDescriptorError::kNone;
      case kEndCollection:
        if (depth_ == 0) return HidDescriptorError::kUnbalancedCollection;
        if (--depth_ == 0) CloseTopLevelCollection();
        return HidDescriptorError::kNone;
      case kInput:
        return AddField(input_, data);
      case kOutput:
        return AddField(output_, data);
      case kFeature:
        return AddField(feature_, data);
      default:
        return HidDescriptorError::kNone;  // reserved main item: ignored
    }
  }

  HidDescriptorError GlobalItem(std::uint8_t tag, std::uint32_t data) {
    switch (tag) {
      case kUsagePage:
        global_.usagePage = static_cast<std::uint16_t>(data);
        break;
      case kReportSize:
        if (data > kMaxReportSizeBits) return HidDescriptorError::kReportSizeTooLarge;
        global_.reportSize = data;
        break;
      case kReportCount:
        if (data > kMaxReportCount) return HidDescriptorError::kReportCountTooLarge;
        global_.reportCount = data;
        break;
      case kReportId:
        // Checked before the narrowing below, which would turn 0x101 into ID 1. ID 0 stays
        // reserved for reports without a number.
        if (data == 0 || data > 0xFF) return HidDescriptorError::kInvalidReportId;
        global_.reportId = static_cast<std::uint8_t>(data);
        usesReportIds_ = true;
        break;
      case kPush:
        if (stackDepth_ == stack_.size()) return HidDescriptorError::kGlobalStackOverflow;
        // The copy includes the report ID, so a Pop also brings back the ID in force at the Push;
        // usesReportIds_ stays set.
        stack_[stackDepth_++] = global_;
        break;
      case kPop:
        if (stackDepth_ == 0) return HidDescriptorError::kGlobalStackUnderflow;
        global_ = stack_[--stackDepth_];
        break;
      default:
        break;  // logical and physical ranges, units: not needed for the report layout
    }
    return HidDescriptorError::kNone;
  }

  void LocalItem(std::uint8_t tag, std::uint32_t data, std::size_t dataSize) {
    // The first usage since the last main item wins, and a range is represented by its minimum.
    // The item's size decides whether it carries a page, since the value alone cannot tell.
    if ((tag == kUsage || tag == kUsageMinimum) && !local_) local_ = FirstUsage{data, dataSize == 4};
  }

  void OpenTopLevelCollection() {
    HidTopLevelCollection& collection = collections_.emplace_back();
    if (local_) {
      // A short usage is completed by the usage page in effect at this main item.
      collection.usagePage =
          local_->extended ? static_cast<std::uint16_t>(local_->value >> 16) : global_.usagePage;
      // Four-byte data 0xFF000001 gives page 0xFF00 and usage 1; the short usage 6 under page 1
      // gives page 1 and usage 6.
      collection.usage = static_cast<std::uint16_t>(local_->value);
    }
  }

  void CloseTopLevelCollection() {
    // depth_ can fall back to 0 only after OpenTopLevelCollection added an entry, so back() exists
    // and is the one being closed.
    HidTopLevelCollection& collection = collections_.back();
    collection.input = input_.Finish();
    collection.output = output_.Finish();
    collection.feature = feature_.Finish();
  }

  HidDescriptorError AddField(ReportBits& reports, std::uint32_t flags) {
    if (depth_ == 0) return HidDescriptorError::kNone;
    const std::uint8_t id = global_.reportId;
    const bool isData = (flags & kConstantFlag) == 0;
    const bool isVariable = (flags & kVariableFlag) != 0;
    const bool isValue = isData && isVariable && global_.reportSize > 1 && global_.reportCount > 0;
    reports.Add(id, std::uint64_t{global_.reportSize} * global_.reportCount, isValue);
    // The total grows over all fields of this ID in the collection, so it is tested after each
    // addition. One item adds at most 256 * 12288 = 3145728 bits, far from overflowing the 64-bit
    // sum.
    if (reports.bits[id] > kMaxReportBits) return HidDescriptorError::kReportTooLong;
    return HidDescriptorError::kNone;
  }

  std::span<const std::uint8_t> bytes_;
  GlobalState global_;
  std::array<GlobalState, kMaxGlobalStackDepth> stack_{};
  std::size_t stackDepth_ = 0;
  std::optional<FirstUsage> local_;
  std::size_t depth_ = 0;
  bool usesReportIds_ = false;
  ReportBits input_;
  ReportBits output_;
  ReportBits feature_;
  std::vector<HidTopLevelCollection> collections_;
};

}  // namespace

std::size_t HidReports::MaxByteLength() const {
  std::size_t longest = 0;
  for (const Report& report : reports) longest = std::max(longest, report.byteLength);
  return longest;
}

std::size_t HidReports::ByteLength(std::uint8_t id) const {
  for (const Report& report : reports)
    if (report.id == id) return report.byteLength;
  return 0;
}

bool HidReports::HasValueReportId(std::uint8_t id) const {
  // The binary search relies on Finish sorting the IDs before it fills this list.
  return std::binary_search(valueReportIds.begin(), valueReportIds.end(), id);
}

HidReportDescriptor ParseHidReportDescriptor(std::span<const std::uint8_t> bytes) {
  return Parser(bytes).Run();
}

}  // namespace korvane
