#include "device/command_trace.h"

#include <algorithm>

#include "device/device_command.h"

namespace korvane {

std::string CommandBytesText(std::span<const std::uint8_t> bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text;
  for (const std::uint8_t byte : bytes) {
    if (!text.empty()) text += ' ';
    text += kDigits[byte >> 4];
    text += kDigits[byte & 0x0F];
  }
  return text;
}

std::string CommandTraceLine(std::span<const std::uint8_t> report) {
  if (report.empty()) return {};
  return CommandBytesText(report.subspan(1, std::min(report.size() - 1, std::tuple_size_v<DeviceCommand>)));
}

class TracingHidBackend::Device final : public HidDevice {
 public:
  Device(TracingHidBackend& owner, std::unique_ptr<HidDevice> inner)
      : owner_(owner), inner_(std::move(inner)) {}
  const HidDeviceInfo& Info() const override { return inner_->Info(); }
  ReportWrite WriteOutputReport(std::span<const std::uint8_t> report) override {
    owner_.Record(report);
    return inner_->WriteOutputReport(report);
  }

 private:
  TracingHidBackend& owner_;
  std::unique_ptr<HidDevice> inner_;
};

TracingHidBackend::TracingHidBackend(HidBackend& inner, const std::filesystem::path& file)
    : inner_(inner), out_(file) {}

std::unique_ptr<HidDevice> TracingHidBackend::Open(const std::string& path) {
  auto device = inner_.Open(path);
  if (!device) return nullptr;
  return std::make_unique<Device>(*this, std::move(device));
}

void TracingHidBackend::Record(std::span<const std::uint8_t> report) {
  out_.Append(CommandTraceLine(report) + '\n');
}

}  // namespace korvane
