// Start-up of the configurator on an X display: from exec to its main window being mapped at the
// simulated receiver's arrival (acknowledgements without latency), less the pauses the protocol
// demands on the way (the arrival pause and the upload's settle pauses); beside it a minimal Qt
// window started the same way. Also the peak memory of each, and how often the configurator wakes
// up while it idles with its window hidden (no timer should run then).
//
// Needs an X server: run it under xvfb-run, or with DISPLAY set.
#include <X11/Xlib.h>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "support/temp_dir.h"

extern char** environ;

namespace korvane {
namespace {

using Clock = std::chrono::steady_clock;

// Pauses of the arrival: 100 ms before the first command, then 100 ms after each command 49, 82
// and 83, counted from the trace of the upload.
double MandatedSeconds(const std::filesystem::path& trace) {
  std::ifstream in(trace);
  double seconds = 0.100;
  for (std::string line; std::getline(in, line);) {
    if (line.starts_with("31 ") || line.starts_with("52 ") || line.starts_with("53 ")) seconds += 0.100;
  }
  return seconds;
}

pid_t Spawn(const std::vector<std::string>& args) {
  std::vector<std::string> all = args;
  std::vector<char*> argv;
  for (auto& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  return rc == 0 ? pid : -1;
}

// Ends the child and gives its peak resident memory in kB.
long EndAndPeakKb(pid_t pid) {
  kill(pid, SIGTERM);
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  return usage.ru_maxrss;
}

// Waits for the first top-level window of at least 200 x 200 pixels to be mapped.
bool WaitForBigWindowMapped(Display* display, std::chrono::seconds timeout) {
  const auto end = Clock::now() + timeout;
  const int fd = ConnectionNumber(display);
  while (Clock::now() < end) {
    while (XPending(display) > 0) {
      XEvent event;
      XNextEvent(display, &event);
      if (event.type != MapNotify) continue;
      XWindowAttributes attributes{};
      if (XGetWindowAttributes(display, event.xmap.window, &attributes) != 0 && attributes.width >= 200 &&
          attributes.height >= 200)
        return true;
    }
    fd_set set;
    FD_ZERO(&set);
    FD_SET(fd, &set);
    timeval tv{0, 100000};
    select(fd + 1, &set, nullptr, nullptr, &tv);
  }
  return false;
}

struct Run {
  double seconds = 0;
  long peakKb = 0;
};

std::optional<Run> TimeToMapped(Display* display, const std::vector<std::string>& args) {
  XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
  XSync(display, True);
  const auto start = Clock::now();
  const pid_t pid = Spawn(args);
  if (pid < 0) return std::nullopt;
  const bool mapped = WaitForBigWindowMapped(display, std::chrono::seconds(20));
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  const long peak = EndAndPeakKb(pid);
  XSelectInput(display, DefaultRootWindow(display), NoEventMask);
  if (!mapped) return std::nullopt;
  return Run{seconds, peak};
}

// One connection for all the benchmarks, kept until the program ends.
Display* OpenDisplay(benchmark::State& state) {
  static Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) state.SkipWithError("no X display: run the benchmark under xvfb-run");
  return display;
}

void BM_ConfiguratorStartToWindowMapped(benchmark::State& state) {
  Display* display = OpenDisplay(state);
  if (display == nullptr) return;
  double mandated = 0;
  long peak = 0;
  for (auto _ : state) {
    test::TempDir dir;
    std::filesystem::create_directories(dir / "run");
    setenv("XDG_RUNTIME_DIR", (dir / "run").c_str(), 1);
    const auto trace = dir / "trace.txt";
    const auto run = TimeToMapped(display, {KORVANE_BINARY, "--dir", (dir / "user").string(),
                                            "--simulate=latency=0", "--trace", trace.string()});
    if (!run) {
      state.SkipWithError("the configurator's window was not mapped");
      break;
    }
    mandated = MandatedSeconds(trace);
    peak = std::max(peak, run->peakKb);
    state.SetIterationTime(run->seconds - mandated);
  }
  state.counters["mandated_ms"] = mandated * 1000;
  state.counters["peak_rss_kB"] = static_cast<double>(peak);
}
BENCHMARK(BM_ConfiguratorStartToWindowMapped)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_MinimalQtWindowStartToMapped(benchmark::State& state) {
  Display* display = OpenDisplay(state);
  if (display == nullptr) return;
  long peak = 0;
  for (auto _ : state) {
    const auto run = TimeToMapped(display, {KORVANE_MINIMAL_WINDOW});
    if (!run) {
      state.SkipWithError("the minimal window was not mapped");
      break;
    }
    peak = std::max(peak, run->peakKb);
    state.SetIterationTime(run->seconds);
  }
  state.counters["peak_rss_kB"] = static_cast<double>(peak);
}
BENCHMARK(BM_MinimalQtWindowStartToMapped)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// Context switches of all the process's threads so far.
long ContextSwitches(pid_t pid) {
  long total = 0;
  std::error_code ec;
  for (const auto& task : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", ec)) {
    std::ifstream in(task.path() / "status");
    for (std::string line; std::getline(in, line);) {
      if (line.starts_with("voluntary_ctxt_switches:") || line.starts_with("nonvoluntary_ctxt_switches:"))
        total += std::stol(line.substr(line.find(':') + 1));
    }
  }
  return total;
}

void BM_ConfiguratorIdleWakeupsWithWindowHidden(benchmark::State& state) {
  if (OpenDisplay(state) == nullptr) return;
  test::TempDir dir;
  std::filesystem::create_directories(dir / "run");
  setenv("XDG_RUNTIME_DIR", (dir / "run").c_str(), 1);
  const auto trace = dir / "trace.txt";
  const pid_t pid = Spawn({KORVANE_BINARY, "--dir", (dir / "user").string(), "--simulate=latency=0",
                           "--trace", trace.string(), "Hide"});
  // Until the arrival's upload is through (36 commands) and the last settle pause is over.
  for (int i = 0; i < 200; ++i) {
    std::ifstream in(trace);
    int lines = 0;
    for (std::string line; std::getline(in, line);) ++lines;
    if (lines >= 36) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  constexpr double kSeconds = 3.0;
  double wakeups = 0;
  for (auto _ : state) {
    const long before = ContextSwitches(pid);
    std::this_thread::sleep_for(std::chrono::duration<double>(kSeconds));
    wakeups = static_cast<double>(ContextSwitches(pid) - before);
  }
  state.counters["wakeups_per_s"] = wakeups / kSeconds;
  EndAndPeakKb(pid);
}
BENCHMARK(BM_ConfiguratorIdleWakeupsWithWindowHidden)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
}  // namespace korvane

BENCHMARK_MAIN();
