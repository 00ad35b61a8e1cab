#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>

#include "device/hid_backend.h"
#include "platform/append_file.h"

namespace korvane {

// Bytes as two-digit lower-case hexadecimal separated by one space, e.g. "b2 00 09 09 00 05".
std::string CommandBytesText(std::span<const std::uint8_t> bytes);

// One trace line: the six command bytes of an output report (after its report ID) as two-digit
// lower-case hexadecimal separated by one space, e.g. "b2 00 09 09 00 05".
std::string CommandTraceLine(std::span<const std::uint8_t> report);

// A HidBackend that appends every device command written through it to a file, one line each,
// and otherwise passes everything to the backend it wraps (real or simulated).
class TracingHidBackend final : public HidBackend {
 public:
  // The file is opened for appending without blocking, and only when it is a regular file (or
  // does not exist yet); Good() tells whether it could be opened and written, Reason() why not.
  TracingHidBackend(HidBackend& inner, const std::filesystem::path& file);

  bool Good() const { return out_.Good(); }
  std::error_code Reason() const { return out_.Reason(); }

  void SetListener(HidListener* listener) override { inner_.SetListener(listener); }
  std::vector<HidDeviceInfo> Enumerate() override { return inner_.Enumerate(); }
  std::unique_ptr<HidDevice> Open(const std::string& path) override;
  std::optional<std::string> OpenFailure(const std::string& path) override {
    return inner_.OpenFailure(path);
  }

 private:
  class Device;
  void Record(std::span<const std::uint8_t> report);

  HidBackend& inner_;
  // The trace is a log that only grows: each line is one write, so a reader (or a crash) sees
  // every command written so far.
  AppendFile out_;
};

}  // namespace korvane
