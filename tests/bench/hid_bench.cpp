// The HID side of the device link: how long our descriptor parser takes on real and on large
// hostile descriptors, and what the real backend costs while nothing happens (the udev monitor
// is watched by the loop, so an idle program should spend no CPU).
#include <benchmark/benchmark.h>
#include <time.h>

#include <chrono>
#include <vector>

#include "device/hid_report_descriptor.h"
#include "device/hidraw/hidraw_backend.h"
#include "platform/poll_event_loop.h"
#include "support/sample_hid_descriptors.h"

namespace korvane {
namespace {

double ProcessCpuSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// The largest descriptor the kernel passes on, made of empty top-level collections: the most
// collections a descriptor can hold.
std::vector<std::uint8_t> ManyCollections() {
  std::vector<std::uint8_t> bytes;
  while (bytes.size() + 2 <= 4096) bytes.insert(bytes.end(), {0xA1, 0x01, 0xC0});
  return bytes;
}

void BM_ParseDescriptor(benchmark::State& state, const std::vector<std::uint8_t>& bytes) {
  for (auto _ : state) benchmark::DoNotOptimize(ParseHidReportDescriptor(bytes));
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
}

BENCHMARK_CAPTURE(BM_ParseDescriptor, Receiver, test::kReceiver);
BENCHMARK_CAPTURE(BM_ParseDescriptor, SeveralReportIds, test::kSeveralReportIds);
BENCHMARK_CAPTURE(BM_ParseDescriptor, ManyCollections, ManyCollections());

// CPU time of the process over one second of an idle loop with the hidraw backend set up.
void BM_IdleBackendCpuShare(benchmark::State& state) {
  PollEventLoop loop;
  HidrawBackend backend(loop);
  double cpu = 0;
  double wall = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    const double startCpu = ProcessCpuSeconds();
    bool over = false;
    loop.StartTimer(std::chrono::seconds(1), false, [&over] { over = true; });
    loop.WaitUntil([&over] { return over; });
    cpu += ProcessCpuSeconds() - startCpu;
    wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  state.counters["cpu_percent"] = 100 * cpu / wall;
}

BENCHMARK(BM_IdleBackendCpuShare)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

}  // namespace
}  // namespace korvane

BENCHMARK_MAIN();
