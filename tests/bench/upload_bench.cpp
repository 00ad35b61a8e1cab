// The upload of the factory profile to the simulated receiver with no acknowledgement latency,
// on the real event loop with the real settle pauses: how close the total comes to the pauses
// the protocol demands, and how much CPU the process spends meanwhile (the waits should sleep).
#include <benchmark/benchmark.h>
#include <time.h>

#include <chrono>

#include "device/battery_monitor.h"
#include "device/device_link.h"
#include "device/profile_upload.h"
#include "device/simulated_receiver.h"
#include "platform/memory_pointer_system.h"
#include "platform/poll_event_loop.h"
#include "support/temp_dir.h"

namespace korvane {
namespace {

// Commands with a settle pause in the factory profile's upload: rate and light, 13 buttons.
constexpr double kSettlePauses = 14 * 0.100;
constexpr ReceiverIds kIds{0x1209, 0x0001};

double ProcessCpuSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

double WallSeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// A connected link to a simulated receiver with latency 0 and the factory profiles.
class UploadSetup : private DeviceLinkHost, private BatteryView, private TransferUi {
 public:
  UploadSetup() {
    table_.SetFactoryDefaults(-1);
    link_.SetApplicationReady(true);
    link_.Enumerate();
  }
  bool Connected() const { return link_.DeviceReady(); }
  // One upload; false when a command failed or a file was not saved.
  bool Upload() {
    const UploadResult result = uploader_.UploadProfile(false);
    return !result.failure && result.unsaved.empty();
  }

 private:
  void DeviceConnected() override {}
  void DeviceDisconnected() override {}
  void ShowBattery(const BatteryDisplay&) override {}
  void SetTransferUi(bool) override {}

  test::TempDir dir_;
  ProfileTable table_{dir_.Path() / "config", [] { return -1; }};
  PollEventLoop loop_;
  SimulatedReceiver receiver_{loop_, kIds, ParseSimulationOptions("latency=0")};
  BatteryMonitor battery_{loop_, *this, [] { return std::uint8_t{0}; }};
  DeviceLink link_{loop_, receiver_, kIds, battery_, *this};
  MemoryPointerSystem pointer_;
  ProfileUploader uploader_{
      {table_, link_, pointer_, *this, [] { return WriteResult(); }, [] { return false; }}};
};

// Total time of the upload over the settle pauses it must contain (goal below 1.02).
void BM_UploadTimeOverSettlePauses(benchmark::State& state) {
  UploadSetup setup;
  if (!setup.Connected()) state.SkipWithError("no simulated receiver");
  double wall = 0;
  for (auto _ : state) {
    const double start = WallSeconds();
    if (!setup.Upload()) state.SkipWithError("upload failed");
    wall += WallSeconds() - start;
  }
  state.counters["ratio"] = wall / static_cast<double>(state.iterations()) / kSettlePauses;
}

// CPU time of the whole process during the upload over its wall time (goal below 2 %).
void BM_UploadCpuShare(benchmark::State& state) {
  UploadSetup setup;
  if (!setup.Connected()) state.SkipWithError("no simulated receiver");
  double wall = 0;
  double cpu = 0;
  for (auto _ : state) {
    const double startWall = WallSeconds();
    const double startCpu = ProcessCpuSeconds();
    if (!setup.Upload()) state.SkipWithError("upload failed");
    cpu += ProcessCpuSeconds() - startCpu;
    wall += WallSeconds() - startWall;
  }
  state.counters["cpu_percent"] = 100 * cpu / wall;
}

BENCHMARK(BM_UploadTimeOverSettlePauses)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_UploadCpuShare)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace
}  // namespace korvane

BENCHMARK_MAIN();
