// The first switch to each page of the configurator's window (on the platform QT_QPA_PLATFORM
// names, offscreen by default), from the click on its tab to the end of the window's repaint:
// with the pages built ahead of use (as the program starts: in the protocol's pauses and when
// idle), and built at that first switch. Each iteration starts a window of its own against the
// simulated receiver and waits until its start is through. The counter x_frame_budget is the
// median over one frame of a 60 Hz screen (16 ms): at most 1 is the goal.
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QTest>
#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/settings.h"
#include "skin/window_button_names.h"
#include "support/qt_application.h"
#include "support/temp_dir.h"
#include "ui/frame/main_window.h"

namespace korvane {
namespace {

constexpr double kFrameBudgetMs = 16.0;

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// A started window in a program folder of its own, its arrival handled and its start through.
struct StartedWindow {
  test::TempDir dir;
  Settings settings;
  std::unique_ptr<MainWindow> window;

  explicit StartedWindow(bool buildAhead) {
    MainWindowOptions options;
    options.folder = {dir / "user", KORVANE_PROGRAM_DIR};
    options.commandLine.simulate = "latency=0";
    options.timings = {std::chrono::milliseconds(3000), std::chrono::milliseconds(1),
                       std::chrono::milliseconds(1)};
    options.buildAheadOfUse = buildAhead;
    std::filesystem::create_directories(dir / "user");
    settings = LoadSettings(options.folder, nullptr);
    window = std::make_unique<MainWindow>(settings, options);
  }
  bool Through() {
    return QTest::qWaitFor(
        [this] { return window->isVisible() && !window->Transferring() && !window->BuildPending(); }, 10000);
  }
};

// Milliseconds from the click on the tab to the end of the repaint that shows the page.
double SwitchTo(MainWindow& window, std::string_view tab) {
  const TSkinButton* button = window.FrameSkin()->FindButton(tab);
  const Rect& b = button->Bounds();
  const QPoint p((b.Left + b.Right) / 2, (b.Top + b.Bottom) / 2);
  QTest::mouseMove(window.FrameImage(), p);
  QElapsedTimer clock;
  clock.start();
  QTest::mousePress(window.FrameImage(), Qt::LeftButton, {}, p);
  QTest::mouseRelease(window.FrameImage(), Qt::LeftButton, {}, p);
  window.repaint();
  return static_cast<double>(clock.nsecsElapsed()) / 1e6;
}

// Arguments: the page's tab (0 Home, 2 ADV, 3 DPI; the Button page is in front at start) and
// whether the pages are built ahead of use.
void BM_FirstSwitchToPage(benchmark::State& state) {
  const test::TestApplication application;
  const std::string_view tab = button_names::kPageTabs.at(static_cast<std::size_t>(state.range(0)));
  const bool ahead = state.range(1) != 0;
  std::vector<double> times;
  for (auto _ : state) {
    state.PauseTiming();
    StartedWindow started(ahead);
    if (!started.Through()) {
      state.SkipWithError("the window's start did not go through");
      break;
    }
    state.ResumeTiming();
    const double ms = SwitchTo(*started.window, tab);
    if (!started.window->FrameSkin()->IsChecked(tab)) {
      state.SkipWithError("the page was not shown");
      break;
    }
    times.push_back(ms);
    state.SetIterationTime(ms / 1e3);
  }
  if (times.empty()) return;
  state.SetLabel(std::string(tab) + (ahead ? ", built ahead" : ", built at the switch"));
  state.counters["median_ms"] = Median(times);
  state.counters["x_frame_budget"] = Median(times) / kFrameBudgetMs;
}
BENCHMARK(BM_FirstSwitchToPage)
    ->ArgsProduct({{0, 2, 3}, {1, 0}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

}  // namespace
}  // namespace korvane

BENCHMARK_MAIN();
