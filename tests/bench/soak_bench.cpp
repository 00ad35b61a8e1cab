// Weeks in the tray in a few minutes: the configurator's real window against the simulated
// receiver goes through 1,000 show/hide cycles, 10,000 battery reports (half of them shown, half
// hidden, on a virtual battery clock a second per report, charging and full charges among them),
// 100 uploads (Apply), 100 profile switches in the window and 100 by the program in front, and the
// process's memory is sampled before and after each phase, always in the same state (window
// hidden, its pictures given back, events handled): resident memory (/proc/self/statm), private
// dirty memory (/proc/self/smaps_rollup) and the heap in use (mallinfo2). A resident that lives for
// weeks must not grow: the total growth of each is held against 1 MB.
//
//   bench_soak [--fraction=F]
//
// runs each phase F times as often (default 1; 0.1 for a quick look). On the offscreen platform
// unless QT_QPA_PLATFORM names another (QT_QPA_PLATFORM=xcb xvfb-run -a bench_soak for a real X
// server). Before the phases every operation runs a few times, so what is built at first use is
// not counted as growth. Heap growth that remains is a leak to look for with heaptrack or ASan's
// leak check; resident growth without heap growth is the allocator's fragmentation or Qt's caches.
// Built with the sanitizers (-DKORVANE_BUILD_BENCHMARKS=ON on the sanitize preset) the run is a
// leak check at its end; its memory figures are then the sanitizer's, not the program's.
#include <malloc.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QCoreApplication>
#include <QTest>
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/instance_start.h"
#include "app/settings.h"
#include "platform/file_io.h"
#include "skin/window_button_names.h"
#include "support/temp_dir.h"
#include "ui/frame/main_window.h"

namespace korvane {
namespace {

using SteadyClock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr long kAllowedGrowthKb = 1024;

struct Memory {
  long residentKb = 0;
  long privateDirtyKb = 0;
  long heapKb = 0;  // in use: small blocks and mapped ones
};

long PrivateDirtyKb() {
  std::ifstream in("/proc/self/smaps_rollup");
  for (std::string line; std::getline(in, line);) {
    if (line.starts_with("Private_Dirty:")) return std::stol(line.substr(14));
  }
  return 0;
}

Memory Sample() {
  Memory memory;
  std::ifstream statm("/proc/self/statm");
  long size = 0;
  long resident = 0;
  statm >> size >> resident;
  memory.residentKb = resident * (sysconf(_SC_PAGESIZE) / 1024);
  memory.privateDirtyKb = PrivateDirtyKb();
  const struct mallinfo2 heap = mallinfo2();
  memory.heapKb = static_cast<long>((heap.uordblks + heap.hblkhd) / 1024);
  return memory;
}

// Handles events until condition holds (waiting in the event loop, not spinning); false after 10 s.
bool HandleEventsUntil(const std::function<bool()>& condition) {
  const auto end = SteadyClock::now() + std::chrono::seconds(10);
  while (!condition()) {
    if (SteadyClock::now() > end) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  return true;
}

// What is due now: posted events, zero timers, deferred deletes.
void HandlePendingEvents() {
  for (int i = 0; i < 3; ++i) {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

// The configurator's window in a program folder of its own, against the simulated receiver with
// short pauses, its battery monitor on a clock the soak moves.
class Soak {
 public:
  Soak() {
    std::filesystem::create_directories(Run());
    chmod(Run().c_str(), 0700);
    std::filesystem::create_directories(User());
    // Five programs, each with a profile of its own, for the switches by the program in front.
    std::string bindings = "[Programs]\n";
    for (int n = 1; n <= 5; ++n) bindings += "game" + std::to_string(n) + "=" + std::to_string(n) + "\n";
    written_ = static_cast<bool>(WriteFileAtomically(User() / "bindings.ini", std::string_view(bindings)));

    MainWindowOptions options;
    options.folder = {User(), KORVANE_PROGRAM_DIR};
    options.commandLine.simulate = "latency=0";
    options.runtimeDir = Run();
    options.instanceLock = InstanceLock::Acquire(InstanceLockPath(Run())).lock;
    options.timings = {milliseconds(3000), milliseconds(1), milliseconds(1)};
    options.session = SessionEnvironment{};
    options.followSettleTime = milliseconds(1);
    options.batteryClock = [this] { return batteryNow_; };
    settings_ = LoadSettings(options.folder, &options.settingsProblems);
    window_ = std::make_unique<MainWindow>(settings_, options);
  }

  bool Ready() {
    MainWindow& w = *window_;
    receiver_ = w.Simulated();
    if (!written_ || !w.ApplicationReady() || receiver_ == nullptr) return false;
    if (!HandleEventsUntil([&] { return w.DeviceReady() && !w.Transferring() && w.isVisible(); }))
      return false;
    // The program in front is followed whatever session the soak runs in.
    if (w.Following() == nullptr) return false;
    w.Following()->Follower().SetEnabled(true);
    Hide();
    return true;
  }

  // Shown as from the tray, and active: the skins take clicks only in the active window.
  void Show() {
    window_->OnTrayConfig();
    HandleEventsUntil([this] { return window_->isActiveWindow(); });
    HandlePendingEvents();
  }
  void Hide() {
    window_->close();
    HandleEventsUntil([this] { return Released(); });
    HandlePendingEvents();
  }

  void ShowAndHide() {
    Show();
    Hide();
  }

  // A report of the mouse a second after the last one: a slow discharge from 240 to 213, then
  // charging for half a minute and the full charge, over and over.
  void BatteryReport() {
    const int step = reports_++ % 100;
    const std::uint8_t reading = step < 60   ? static_cast<std::uint8_t>(240 - step * 27 / 59)
                                 : step < 99 ? 0
                                             : 255;
    batteryNow_ += milliseconds(1000);
    if (receiver_ != nullptr) receiver_->SendBatteryReport(reading);
    // A shown window animates the charging on its timer: one tick for the second gone by.
    if (window_->isVisible()) window_->Battery().OnChargerTimer();
    HandlePendingEvents();
  }

  void Upload() {
    if (receiver_ == nullptr) return;
    const unsigned before = receiver_->CommandsWritten();
    Click(button_names::kApplyButton);
    HandleEventsUntil(
        [&] { return !window_->Transferring() && receiver_->CommandsWritten() >= before + 36; });
  }

  void SwitchProfileInWindow() {
    Click(button_names::kProfileButtons[static_cast<std::size_t>(switches_++ % 5)]);
    HandlePendingEvents();
  }

  // Another program comes to the front and the mouse takes its profile, the window in the tray.
  void SwitchByProgramInFront() {
    const int profile = followed_++ % 5;
    ProfileFollower& follower = window_->Following()->Follower();
    follower.FrontChanged(
        WindowProgram{.executable = "game" + std::to_string(profile + 1), .windowClass = {}});
    HandleEventsUntil([&] { return follower.InUse().profile == profile && !window_->Transferring(); });
    HandlePendingEvents();
  }

  MainWindow& Window() { return *window_; }

 private:
  std::filesystem::path User() const { return dir_ / "user"; }
  std::filesystem::path Run() const { return dir_ / "run"; }

  bool Released() {
    if (window_->FrameSkin() != nullptr && !window_->FrameSkin()->PicturesReleased()) return false;
    for (const auto& page : window_->Pages()) {
      if (page->Skin() != nullptr && !page->Skin()->PicturesReleased()) return false;
    }
    return true;
  }

  // A primary-button click at the centre of a button of the frame, as the pointer gives it.
  void Click(std::string_view name) {
    SkinImageWidget* image = window_->FrameImage();
    const TSkinButton* button = window_->FrameSkin()->FindButton(name);
    if (image == nullptr || button == nullptr) return;
    const Rect& b = button->Bounds();
    const QPoint p((b.Left + b.Right) / 2, (b.Top + b.Bottom) / 2);
    QTest::mouseMove(image, p);
    QTest::mousePress(image, Qt::LeftButton, {}, p);
    QTest::mouseRelease(image, Qt::LeftButton, {}, p);
  }

  test::TempDir dir_{test::MemoryTempBase()};
  bool written_ = false;
  SimulatedReceiver* receiver_ = nullptr;
  Settings settings_;
  std::unique_ptr<MainWindow> window_;
  milliseconds batteryNow_{0};
  int reports_ = 0;
  int switches_ = 0;
  int followed_ = 0;
};

struct Phase {
  const char* name;
  int count;
  // Steps before the first sample: enough for everything the phase builds at first use (a battery
  // cycle has discharge, charging and the full charge).
  int warmUp;
  // Runs before the phase (not counted in its time).
  std::function<void(Soak&)> before;
  std::function<void(Soak&)> step;
  // Runs after the phase, so that every sample is taken with the window hidden.
  std::function<void(Soak&)> after;
};

double Fraction(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg.starts_with("--fraction=")) return std::max(0.001, std::atof(argv[i] + 11));
  }
  return 1;
}

void PrintRow(const char* name, int count, double msPerStep, const Memory& before, const Memory& after) {
  std::printf("%-42s %6d %8.2f %8ld %+7ld %8ld %+7ld %8ld %+7ld\n", name, count, msPerStep, after.residentKb,
              after.residentKb - before.residentKb, after.privateDirtyKb,
              after.privateDirtyKb - before.privateDirtyKb, after.heapKb, after.heapKb - before.heapKb);
}

int RunSoak(double fraction) {
  Soak soak;
  if (!soak.Ready()) {
    std::fprintf(stderr,
                 "bench_soak: the configurator's window did not come up against the simulated receiver\n");
    return 1;
  }
  const auto show = [](Soak& s) { s.Show(); };
  const auto hide = [](Soak& s) { s.Hide(); };
  const std::vector<Phase> phases = {
      {"show and hide from the tray", 1000, 20, {}, [](Soak& s) { s.ShowAndHide(); }, {}},
      {"battery reports, window shown", 5000, 100, show, [](Soak& s) { s.BatteryReport(); }, hide},
      {"battery reports, window hidden", 5000, 100, {}, [](Soak& s) { s.BatteryReport(); }, {}},
      {"uploads (Apply)", 100, 10, show, [](Soak& s) { s.Upload(); }, hide},
      {"profile switches in the window", 100, 10, show, [](Soak& s) { s.SwitchProfileInWindow(); }, hide},
      {"profile switches by the program in front",
       100,
       10,
       {},
       [](Soak& s) { s.SwitchByProgramInFront(); },
       {}},
  };

  // What is built at first use (fonts, caches, pages) is built here, before the first sample.
  for (const Phase& phase : phases) {
    if (phase.before) phase.before(soak);
    for (int i = 0; i < phase.warmUp; ++i) phase.step(soak);
    if (phase.after) phase.after(soak);
  }
  HandlePendingEvents();

  std::printf("%-42s %6s %8s %8s %7s %8s %7s %8s %7s\n", "phase (memory in kB, window hidden)", "steps",
              "ms/step", "RSS", "growth", "privdirt", "growth", "heap", "growth");
  const Memory first = Sample();
  PrintRow("after start and warm-up", 0, 0, first, first);
  Memory before = first;
  for (const Phase& phase : phases) {
    const int count = std::max(1, static_cast<int>(phase.count * fraction));
    if (phase.before) phase.before(soak);
    const auto start = SteadyClock::now();
    for (int i = 0; i < count; ++i) phase.step(soak);
    const double ms = std::chrono::duration<double, std::milli>(SteadyClock::now() - start).count();
    if (phase.after) phase.after(soak);
    HandlePendingEvents();
    const Memory after = Sample();
    PrintRow(phase.name, count, ms / count, before, after);
    before = after;
  }
  PrintRow("all phases", 0, 0, first, before);
  const long rss = before.residentKb - first.residentKb;
  const long heap = before.heapKb - first.heapKb;
  std::printf("growth over all phases: RSS %+ld kB, heap %+ld kB (allowed %ld kB): %s\n", rss, heap,
              kAllowedGrowthKb, rss <= kAllowedGrowthKb && heap <= kAllowedGrowthKb ? "within" : "OVER");
  return 0;
}

}  // namespace
}  // namespace korvane

namespace {

QtMessageHandler standardHandler = nullptr;

// The offscreen platform says at every show that it cannot raise a window; nothing else is dropped.
void DropRaiseWarnings(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (message.contains(QLatin1String("does not support raise()"))) return;
  if (standardHandler != nullptr) standardHandler(type, context, message);
}

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  const double fraction = korvane::Fraction(argc, argv);
  standardHandler = qInstallMessageHandler(DropRaiseWarnings);
  QApplication application(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  return korvane::RunSoak(fraction);
}
