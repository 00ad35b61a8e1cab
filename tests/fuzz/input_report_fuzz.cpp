// Any sequence of input reports, arrivals, removals, commands and passing time at the receiver
// link: a command counts as acknowledged only when a report of the right id and length echoed
// its code on the connection it was sent on; every wait ends (the clock is virtual, so the
// three-second timeouts cost nothing); the battery display only ever names one of the skin's
// pictures with a level that is unknown or within the reading range.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "device/battery_monitor.h"
#include "device/device_link.h"
#include "support/fake_hid_backend.h"
#include "support/virtual_clock_loop.h"

namespace {

class FuzzLoop final : public korvane::test::VirtualClockLoop {
 protected:
  void Fault(const std::string&) override { __builtin_trap(); }
};

class CheckingView : public korvane::BatteryView {
 public:
  void ShowBattery(const korvane::BatteryDisplay& display) override {
    static const std::string kPictures[] = {"BatteryStateNone.bmp", "BatteryState0.bmp", "BatteryState1.bmp",
                                            "BatteryState2.bmp",    "BatteryState3.bmp", "BatteryState4.bmp",
                                            "BatteryState5.bmp",    "BatteryState6.bmp"};
    if (std::find(std::begin(kPictures), std::end(kPictures), display.imageName) == std::end(kPictures))
      __builtin_trap();
    if (display.level < -1 || display.level > 255) __builtin_trap();
  }
};

class CountingHost : public korvane::DeviceLinkHost {
 public:
  int connected = 0;
  int disconnected = 0;
  void DeviceConnected() override { ++connected; }
  void DeviceDisconnected() override { ++disconnected; }
};

constexpr korvane::ReceiverIds kIds{0x1209, 0x0001};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  FuzzLoop loop;
  korvane::test::FakeHidBackend backend;
  const std::string paths[] = {"first", "second"};
  backend.devices = {korvane::test::ReceiverInfo(paths[0], kIds)};
  CheckingView view;
  korvane::BatteryMonitor battery(loop, view, [] { return std::uint8_t{20}; });
  battery.SetValidRange(input.ConsumeIntegral<std::uint8_t>(), input.ConsumeIntegral<std::uint8_t>());
  CountingHost host;
  korvane::DeviceLink link(loop, backend, kIds, battery, host);
  link.SetApplicationReady(true);
  link.Enumerate();

  // The command being sent and whether a matching echo was delivered while it waited.
  korvane::DeviceCommand sending{};
  std::string sentTo;  // empty while no command waits
  bool echoed = false;
  while (input.remaining_bytes() > 0) {
    switch (input.ConsumeIntegralInRange<int>(0, 5)) {
      case 0: {  // an input report, delivered during the next wait or now
        const std::string path = paths[input.ConsumeIntegralInRange<int>(0, 1)];
        const auto reportId =
            input.ConsumeBool() ? korvane::kDeviceReportId : input.ConsumeIntegral<std::uint8_t>();
        std::vector<std::uint8_t> report =
            input.ConsumeBytes<std::uint8_t>(input.ConsumeIntegralInRange<std::size_t>(0, 7));
        loop.Post([&, path, reportId, report] {
          if (!sentTo.empty() && path == sentTo && reportId == korvane::kDeviceReportId &&
              report.size() == korvane::kInputDataSize && report[0] == sending[0])
            echoed = true;
          backend.Input(path, reportId, report);
        });
        break;
      }
      case 1: {
        const std::string path = paths[input.ConsumeIntegralInRange<int>(0, 1)];
        loop.Post([&backend, path] { backend.Remove(path); });
        break;
      }
      case 2: {
        const std::string path = paths[input.ConsumeIntegralInRange<int>(0, 1)];
        loop.Post([&backend, &kIds = kIds, path] {
          if (std::none_of(backend.devices.begin(), backend.devices.end(),
                           [&](const korvane::HidDeviceInfo& d) { return d.path == path; }))
            backend.Arrive(korvane::test::ReceiverInfo(path, kIds));
        });
        break;
      }
      case 3: {
        for (auto& byte : sending) byte = input.ConsumeIntegral<std::uint8_t>();
        const bool ready = link.DeviceReady();
        sentTo = ready ? link.ConnectedDeviceInfo()->path : std::string();
        const int disconnectsBefore = host.disconnected;
        echoed = false;
        const bool acknowledged = static_cast<bool>(link.SendDeviceCommand(sending));
        sentTo.clear();
        // An acknowledged command was written to the receiver it was sent to and echoed there, and
        // that receiver stayed until the echo (it may go during the pause some commands take after
        // their echo).
        const bool removed = host.disconnected != disconnectsBefore;
        if (acknowledged && (!ready || !echoed || (removed && !korvane::NeedsSettlePause(sending[0]))))
          __builtin_trap();
        break;
      }
      case 4:
        loop.Advance(std::chrono::milliseconds(input.ConsumeIntegral<std::uint16_t>()));
        break;
      default:
        battery.OnChargerTimer();
        break;
    }
  }
  loop.Advance(std::chrono::milliseconds(10));
  return 0;
}
