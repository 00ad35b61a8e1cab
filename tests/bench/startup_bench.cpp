// Start-up of the configurator on an X display: from exec to its main window being mapped at the
// simulated receiver's arrival (acknowledgements without latency), less the pauses the protocol
// demands on the way (the arrival pause and the upload's settle pauses); beside it a minimal Qt
// window started the same way (korvane_minimal_window, the yardstick the side-by-side harness
// uses too). Also the peak memory of each, the configurator's memory 10 s after its window was
// closed to the tray, what showing it from the tray and hiding it again cost (wall and CPU), and
// how often it wakes up and how much CPU it takes while it idles with its window hidden, with the
// mouse charging too, and after a show (no timer should run then).
//
// The start-up figures stand beside the minimal window's as a ratio (x_bare_*), so a regression
// shows whatever the machine. The minimal window runs first; the ratios use the medians of its
// runs.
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
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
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

// Context switches of each of the process's threads so far, by thread id.
std::map<std::string, long> ContextSwitches(pid_t pid) {
  std::map<std::string, long> counts;
  std::error_code ec;
  for (const auto& task : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", ec)) {
    std::ifstream in(task.path() / "status");
    long total = 0;
    for (std::string line; std::getline(in, line);) {
      if (line.starts_with("voluntary_ctxt_switches:") || line.starts_with("nonvoluntary_ctxt_switches:"))
        total += std::stol(line.substr(line.find(':') + 1));
    }
    counts[task.path().filename().string()] = total;
  }
  return counts;
}

// Wake-ups from one count to a later one: those of the threads seen both times and all of a thread
// started in between (one that ended in between is not seen).
long WakeupsBetween(const std::map<std::string, long>& before, const std::map<std::string, long>& after) {
  long wakeups = 0;
  for (const auto& [task, count] : after) {
    const auto earlier = before.find(task);
    wakeups += count - (earlier == before.end() ? 0 : earlier->second);
  }
  return wakeups;
}

// CPU time of the process so far, all its threads (ended ones too), in milliseconds: the kernel's
// CPU clock of the process, exact where /proc's ticks are 10 ms.
double CpuMilliseconds(pid_t pid) {
  clockid_t clock{};
  timespec now{};
  if (clock_getcpuclockid(pid, &clock) != 0 || clock_gettime(clock, &now) != 0) return 0;
  return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6;
}

double SecondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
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
    const double seconds = SecondsSince(asked);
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
  const double rss = Median(hiddenKb);
  state.counters["rss_hidden_kB"] = rss;
  state.counters["x_bare_peak"] = Ratio(rss, bare.peakKb);
  state.counters["show_median_ms"] = Median(showSeconds) * 1000;
}
BENCHMARK(BM_ConfiguratorHiddenThenShown)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// One configurator shown from the tray and hidden again, again and again: each iteration is one
// show (the request a second start sends, to the window mapped) and one hide (WM_DELETE_WINDOW to
// the window unmapped). The CPU of a show is counted until 0.5 s after the window is mapped (its
// painting), that of a hide until 1 s after the request (what hiding gives back is released once
// the hide is through); the process idles otherwise, so that is what showing and hiding cost.
void BM_ConfiguratorShowAndHideFromTray(benchmark::State& state) {
  Display* display = OpenDisplay(state);
  if (display == nullptr) return;
  const ConfiguratorRun configurator;
  const auto run = StartToMapped(display, configurator.Args());
  if (!run) {
    state.SkipWithError("the configurator's window was not mapped");
    return;
  }
  Window window = run->window;
  CloseWindow(display, window);
  if (WaitForBigWindow(display, UnmapNotify, window, std::chrono::seconds(10)) == 0) {
    EndAndPeakKb(run->pid);
    state.SkipWithError("the window was not hidden");
    return;
  }
  std::this_thread::sleep_for(std::chrono::seconds(1));
  std::vector<double> show;
  std::vector<double> showCpu;
  std::vector<double> hide;
  std::vector<double> hideCpu;
  for (auto _ : state) {
    XSync(display, True);
    double cpu = CpuMilliseconds(run->pid);
    auto asked = Clock::now();
    window = SendShow(configurator.dir / "run" / "korvane.socket")
                 ? WaitForBigWindow(display, MapNotify, 0, std::chrono::seconds(10))
                 : 0;
    const double shown = SecondsSince(asked);
    if (window == 0) {
      state.SkipWithError("the window was not shown");
      break;
    }
    std::this_thread::sleep_for(
        std::chrono::duration<double>(std::max(0.0, 0.5 - SecondsSince(asked) + shown)));
    showCpu.push_back(CpuMilliseconds(run->pid) - cpu);
    show.push_back(shown);
    state.SetIterationTime(shown);

    XSync(display, True);
    cpu = CpuMilliseconds(run->pid);
    asked = Clock::now();
    CloseWindow(display, window);
    if (WaitForBigWindow(display, UnmapNotify, window, std::chrono::seconds(10)) == 0) {
      state.SkipWithError("the window was not hidden");
      break;
    }
    hide.push_back(SecondsSince(asked));
    std::this_thread::sleep_for(std::chrono::duration<double>(1.0 - SecondsSince(asked)));
    hideCpu.push_back(CpuMilliseconds(run->pid) - cpu);
  }
  EndAndPeakKb(run->pid);
  state.counters["show_median_ms"] = Median(show) * 1000;
  state.counters["show_cpu_median_ms"] = Median(showCpu);
  state.counters["hide_median_ms"] = Median(hide) * 1000;
  state.counters["hide_cpu_median_ms"] = Median(hideCpu);
}
BENCHMARK(BM_ConfiguratorShowAndHideFromTray)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(9);

// How the configurator idles in the tray.
struct Idle {
  bool charging = false;    // the simulated mouse charges: a charging report every second
  bool shownFirst = false;  // the window was shown at the arrival and closed, not kept hidden from the start
};

// Wake-ups and CPU of the configurator idling in the tray for 10 s. A charging mouse's reports
// must only be recorded while the window is hidden, not animated (each report is one wake-up of
// its own); a window that was shown and closed must idle as one never shown.
void BM_ConfiguratorIdleWhileHidden(benchmark::State& state, Idle idle) {
  Display* display = OpenDisplay(state);
  if (display == nullptr) return;
  const ConfiguratorRun configurator;
  std::vector<std::string> args = configurator.Args();
  if (idle.charging) args[3] += ",charging";
  pid_t pid = -1;
  if (idle.shownFirst) {
    const auto run = StartToMapped(display, args);
    if (!run) {
      state.SkipWithError("the configurator's window was not mapped");
      return;
    }
    pid = run->pid;
    CloseWindow(display, run->window);
    if (WaitForBigWindow(display, UnmapNotify, run->window, std::chrono::seconds(10)) == 0) {
      EndAndPeakKb(pid);
      state.SkipWithError("the window was not hidden");
      return;
    }
  } else {
    args.emplace_back("Hide");
    pid = Spawn(args);
    // Until the arrival's upload is through (36 commands).
    for (int i = 0; i < 200; ++i) {
      std::ifstream in(configurator.Trace());
      int lines = 0;
      for (std::string line; std::getline(in, line);) ++lines;
      if (lines >= 36) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
  }
  // What the start or the hide left to do (the last settle pause, giving pictures back) is over.
  std::this_thread::sleep_for(std::chrono::milliseconds(1000));
  constexpr double kSeconds = 10.0;
  double wakeups = 0;
  double cpu = 0;
  for (auto _ : state) {
    const auto before = ContextSwitches(pid);
    const double cpuBefore = CpuMilliseconds(pid);
    std::this_thread::sleep_for(std::chrono::duration<double>(kSeconds));
    wakeups = static_cast<double>(WakeupsBetween(before, ContextSwitches(pid)));
    cpu = CpuMilliseconds(pid) - cpuBefore;
  }
  state.counters["wakeups_per_s"] = wakeups / kSeconds;
  state.counters["cpu_ms_per_10s"] = cpu * 10.0 / kSeconds;
  state.counters["rss_hidden_kB"] = static_cast<double>(ResidentKb(pid));
  EndAndPeakKb(pid);
}
BENCHMARK_CAPTURE(BM_ConfiguratorIdleWhileHidden, never_shown, Idle{})
    ->Unit(benchmark::kSecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_ConfiguratorIdleWhileHidden, never_shown_charging, Idle{.charging = true})
    ->Unit(benchmark::kSecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_ConfiguratorIdleWhileHidden, charging_after_a_show,
                  Idle{.charging = true, .shownFirst = true})
    ->Unit(benchmark::kSecond)
    ->Iterations(1);

}  // namespace
}  // namespace korvane

BENCHMARK_MAIN();
