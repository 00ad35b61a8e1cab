#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace korvane {

// The largest report a HID driver buffers, in bytes; a descriptor declaring a longer one is
// refused.
constexpr std::size_t kHidMaxReportBytes = 16384;

// What a HID report descriptor declares for the reports of one type (input, output or feature) of
// one top-level collection.
//
// Byte lengths count the report ID byte in front of the data, whether or not the device numbers
// its reports (an unnumbered report travels with ID 0 in that byte): this is the buffer that the
// operating system's HID functions read and write, and the length the receiver is matched on.
struct HidReports {
  struct Report {
    std::uint8_t id = 0;
    std::size_t byteLength = 0;
    friend bool operator==(const Report&, const Report&) = default;
  };

  std::vector<Report> reports;               // one per report ID that carries data, ascending ID
  std::vector<std::uint8_t> valueReportIds;  // IDs of the reports that hold a value field, ascending

  // The longest report of this type, 0 when there is none.
  std::size_t MaxByteLength() const;
  // The length of the report with this ID, 0 when there is none.
  std::size_t ByteLength(std::uint8_t id) const;
  bool HasValueReportId(std::uint8_t id) const;
};

// A collection that is not nested in another one. Each is an interface of its own to whoever
// looks for a device by its usage.
struct HidTopLevelCollection {
  std::uint16_t usagePage = 0;
  std::uint16_t usage = 0;
  HidReports input;
  HidReports output;
  HidReports feature;
};

// Why a descriptor was refused. A refused descriptor declares nothing.
enum class HidDescriptorError {
  kNone,
  kTruncatedItem,         // an item's data runs past the end
  kGlobalStackOverflow,   // too many Push items
  kGlobalStackUnderflow,  // a Pop with nothing pushed
  kCollectionTooDeep,     // collections nested deeper than any real device nests them
  kUnbalancedCollection,  // an End Collection without a Collection, or one left open at the end
  kInvalidReportId,       // a Report ID of 0 or above 255
  kReportSizeTooLarge,    // a field wider than 256 bits
  kReportCountTooLarge,   // more fields in one item than a HID device can declare
  kReportTooLong,         // a report longer than the largest HID report buffer
};

struct HidReportDescriptor {
  HidDescriptorError error = HidDescriptorError::kNone;
  bool usesReportIds = false;
  std::vector<HidTopLevelCollection> collections;  // in descriptor order; empty when refused
};

// Parses the raw bytes of a report descriptor (HID 1.11 item grammar). Never reads outside
// `bytes`; a malformed or implausible descriptor gives an Error and no collections.
//
// A field counts as a value when its main item is Data and Variable with a report size above
// one bit; one-bit variables and arrays are buttons, constant items padding. Main items outside
// every collection belong to no interface and are not counted.
HidReportDescriptor ParseHidReportDescriptor(std::span<const std::uint8_t> bytes);

}  // namespace korvane
