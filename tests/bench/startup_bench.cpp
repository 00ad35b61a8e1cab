// Start-up of the configurator on an X display: from exec to its main window being mapped at the
// simulated receiver's arrival (acknowledgements without latency), less the pauses the protocol
// demands on the way (the arrival pause and the upload's settle pauses); beside it a minimal Qt
// window started the same way. Also the peak memory of each, the configurator's memory 10 s after
// its window was closed to the tray and what showing it again costs, and how often it wakes up
// while it idles with its window hidden (no timer should run then).
//
// Each figure stands beside the minimal window's as a ratio (x_bare_*), so a regression shows
// whatever the machine. The minimal window runs first; the ratios use the medians of its runs.
//
// Needs an X server: run it under xvfb-run, or with DISPLAY set (and QT_QPA_PLATFORM unset or xcb).
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/instance_message.h"
#include "support/temp_dir.h"

extern char** environ;

namespace korvane {
namespace {

using Clock = std::chrono::steady_clock;

// What the minimal window's runs gave, for the ratios of the configurator's.
struct Bare {
  double seconds = 0;  // median time to its window
  double peakKb = 0;   // median peak memory
};
Bare bare;

double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

double Ratio(double value, double base) {
  return base > 0 ? value / base : 0;
}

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

// The resident memory of a running process in kB, 0 when it cannot be read.
long ResidentKb(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(in, line);) {
    if (line.starts_with("VmRSS:")) return std::stol(line.substr(6));
  }
  return 0;
}

// Waits for the first top-level window of at least 200 x 200 pixels to be mapped (eventType
// MapNotify), or for that window to be unmapped (UnmapNotify); the window, or 0 on a timeout.
Window WaitForBigWindow(Display* display, int eventType, Window window, std::chrono::seconds timeout) {
  const auto end = Clock::now() + timeout;
  const int fd = ConnectionNumber(display);
  while (Clock::now() < end) {
    while (XPending(display) > 0) {
      XEvent event;
      XNextEvent(display, &event);
      if (event.type != eventType) continue;
      if (eventType == UnmapNotify) {
        if (event.xunmap.window == window) return window;
        continue;
      }
      XWindowAttributes attributes{};
      if (XGetWindowAttributes(display, event.xmap.window, &attributes) != 0 && attributes.width >= 200 &&
          attributes.height >= 200)
        return event.xmap.window;
    }
    fd_set set;
    FD_ZERO(&set);
    FD_SET(fd, &set);
    timeval tv{0, 100000};
    select(fd + 1, &set, nullptr, nullptr, &tv);
  }
  return 0;
}

// A started program whose big window is mapped.
struct Started {
  pid_t pid = -1;
  Window window = 0;
  double seconds = 0;  // from exec to the window mapped
};

std::optional<Started> StartToMapped(Display* display, const std::vector<std::string>& args) {
  XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
  XSync(display, True);
  const auto start = Clock::now();
  Started started;
  started.pid = Spawn(args);
  if (started.pid < 0) return std::nullopt;
  started.window = WaitForBigWindow(display, MapNotify, 0, std::chrono::seconds(20));
  started.seconds = std::chrono::duration<double>(Clock::now() - start).count();
  if (started.window == 0) {
    EndAndPeakKb(started.pid);
    return std::nullopt;
  }
  return started;
}

// One connection for all the benchmarks, kept until the program ends.
Display* OpenDisplay(benchmark::State& state) {
  static Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) state.SkipWithError("no X display: run the benchmark under xvfb-run");
  return display;
}

// A program folder and an instance folder of their own for one start of the configurator.
struct ConfiguratorRun {
  test::TempDir dir;
  ConfiguratorRun() {
    std::filesystem::create_directories(dir / "run");
    // A runtime folder others can enter is not used for the instance socket.
    std::filesystem::permissions(dir / "run", std::filesystem::perms::owner_all);
    setenv("XDG_RUNTIME_DIR", (dir / "run").c_str(), 1);
  }
  std::filesystem::path Trace() const { return dir / "trace.txt"; }
  std::vector<std::string> Args() const {
    return {KORVANE_BINARY,         "--dir",   (dir / "user").string(),
            "--simulate=latency=0", "--trace", Trace().string()};
  }
};

void BM_MinimalQtWindowStartToMapped(benchmark::State& state) {
  Display* display = OpenDisplay(state);
  if (display == nullptr) return;
  std::vector<double> seconds;
  std::vector<double> peaks;
  for (auto _ : state) {
    const auto run = StartToMapped(display, {KORVANE_MINIMAL_WINDOW});
    if (!run) {
      state.SkipWithError("the minimal window was not mapped");
      break;
    }
    peaks.push_back(static_cast<double>(EndAndPeakKb(run->pid)));
    seconds.push_back(run->seconds);
    state.SetIterationTime(run->seconds);
  }
  bare = {Median(seconds), Median(peaks)};
  state.counters["median_ms"] = bare.seconds * 1000;
  state.counters["peak_rss_kB"] = bare.peakKb;
}
BENCHMARK(BM_MinimalQtWindowStartToMapped)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ConfiguratorStartToWindowMapped(benchmark::State& state) {
  Display* display = OpenDisplay(state);
  if (display == nullptr) return;
  double mandated = 0;
  std::vector<double> overheads;
  std::vector<double> peaks;
  for (auto _ : state) {
    const ConfiguratorRun configurator;
    const auto run = StartToMapped(display, configurator.Args());
    if (!run) {
      state.SkipWithError("the configurator's window was not mapped");
      break;
    }
    peaks.push_back(static_cast<double>(EndAndPeakKb(run->pid)));
    mandated = MandatedSeconds(configurator.Trace());
    overheads.push_back(run->seconds - mandated);
    state.SetIterationTime(run->seconds - mandated);
  }
  const double overhead = Median(overheads);
  const double peak = Median(peaks);
  state.counters["mandated_ms"] = mandated * 1000;
  state.counters["overhead_median_ms"] = overhead * 1000;
  state.counters["peak_rss_kB"] = peak;
  state.counters["x_bare_time"] = Ratio(overhead, bare.seconds);
  state.counters["x_bare_peak"] = Ratio(peak, bare.peakKb);
}
BENCHMARK(BM_ConfiguratorStartToWindowMapped)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// Closes the window as a window manager would (WM_DELETE_WINDOW): the configurator hides it.
void CloseWindow(Display* display, Window window) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  XSendEvent(display, window, False, NoEventMask, &event);
  XFlush(display);
}

// Asks the running configurator to show its window, as a second start does.
bool SendShow(const std::filesystem::path& socketPath) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, socketPath.c_str(), sizeof(address.sun_path) - 1);
  const auto message = EncodeInstanceMessage(InstanceMessage::Show);
  const bool sent = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0 &&
                    ::write(fd, message.data(), message.size()) == static_cast<ssize_t>(message.size());
  ::close(fd);
  return sent;
}

// The window closed to the tray: the resident memory 10 s later, then the time from the request
// to show it again to the window being mapped.
void BM_ConfiguratorHiddenThenShown(benchmark::State& state) {
  Display* display = OpenDisplay(state);
  if (display == nullptr) return;
  std::vector<double> hiddenKb;
  std::vector<double> showSeconds;
  for (auto _ : state) {
    const ConfiguratorRun configurator;
    const auto run = StartToMapped(display, configurator.Args());
    if (!run) {
      state.SkipWithError("the configurator's window was not mapped");
      break;
    }
    CloseWindow(display, run->window);
    const bool hidden = WaitForBigWindow(display, UnmapNotify, run->window, std::chrono::seconds(10)) != 0;
    std::this_thread::sleep_for(std::chrono::seconds(10));
    hiddenKb.push_back(static_cast<double>(ResidentKb(run->pid)));

    XSync(display, True);
    const auto asked = Clock::now();
    const bool asking = hidden && SendShow(configurator.dir / "run" / "korvane.socket");
    const bool shown = asking && WaitForBigWindow(display, MapNotify, 0, std::chrono::seconds(10)) != 0;
    const double seconds = std::chrono::duration<double>(Clock::now() - asked).count();
    EndAndPeakKb(run->pid);
    if (!shown) {
      state.SkipWithError(!hidden   ? "the window was not hidden"
                          : !asking ? "the request to show could not be sent"
                                    : "the window was not shown again");
      break;
    }
    showSeconds.push_back(seconds);
    state.SetIterationTime(seconds);
  }
  XSelectInput(display, DefaultRootWindow(display), NoEventMask);
  const double rss = Median(hiddenKb);
  state.counters["rss_hidden_kB"] = rss;
  state.counters["x_bare_peak"] = Ratio(rss, bare.peakKb);
  state.counters["show_median_ms"] = Median(showSeconds) * 1000;
}
BENCHMARK(BM_ConfiguratorHiddenThenShown)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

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

// CPU time of the process so far (user and system), in milliseconds.
double CpuMilliseconds(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string stat;
  std::getline(in, stat);
  const std::size_t close = stat.rfind(')');
  if (close == std::string::npos) return 0;
  std::istringstream fields(stat.substr(close + 2));
  std::string field;
  // Fields 3 to 13 come before utime (14) and stime (15).
  for (int i = 3; i <= 13; ++i) fields >> field;
  long utime = 0;
  long stime = 0;
  fields >> utime >> stime;
  return static_cast<double>(utime + stime) * 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// Wake-ups and CPU of the configurator kept in the tray from its start; with the argument 1 the
// simulated mouse charges (a charging report every second), which a hidden window must only
// record, not animate.
void BM_ConfiguratorIdleWakeupsWithWindowHidden(benchmark::State& state) {
  if (OpenDisplay(state) == nullptr) return;
  const bool charging = state.range(0) != 0;
  const ConfiguratorRun configurator;
  std::vector<std::string> args = configurator.Args();
  if (charging) args[3] += ",charging";
  args.emplace_back("Hide");
  const pid_t pid = Spawn(args);
  // Until the arrival's upload is through (36 commands) and the last settle pause is over.
  for (int i = 0; i < 200; ++i) {
    std::ifstream in(configurator.Trace());
    int lines = 0;
    for (std::string line; std::getline(in, line);) ++lines;
    if (lines >= 36) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  constexpr double kSeconds = 10.0;
  double wakeups = 0;
  double cpu = 0;
  for (auto _ : state) {
    const long before = ContextSwitches(pid);
    const double cpuBefore = CpuMilliseconds(pid);
    std::this_thread::sleep_for(std::chrono::duration<double>(kSeconds));
    wakeups = static_cast<double>(ContextSwitches(pid) - before);
    cpu = CpuMilliseconds(pid) - cpuBefore;
  }
  state.counters["wakeups_per_s"] = wakeups / kSeconds;
  state.counters["cpu_ms_per_10s"] = cpu * 10.0 / kSeconds;
  state.counters["rss_hidden_never_shown_kB"] = static_cast<double>(ResidentKb(pid));
  EndAndPeakKb(pid);
}
BENCHMARK(BM_ConfiguratorIdleWakeupsWithWindowHidden)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kSecond)
    ->Iterations(1);

}  // namespace
}  // namespace korvane

BENCHMARK_MAIN();
