// Opening and closing the macro manager and the colour dialog of the configurator's window (on
// the platform QT_QPA_PLATFORM names, offscreen by default) with a macro file of 100 macros of 40
// events each, written by the program's own macro table. Each iteration clicks the control that
// opens the dialog and cancels the dialog once it has painted. The time reported is from the
// click to the end of the dialog's first paint; the counters give, in milliseconds, the time to
// its show event (shown_ms), the close (Cancel to the click's return, close_ms), and the same
// two for the first opening in the process (first_painted_ms, first_shown_ms).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "app/settings.h"
#include "macro/macro_record.h"
#include "macro/macro_table.h"
#include "skin/window_button_names.h"
#include "support/qt_application.h"
#include "support/temp_dir.h"
#include "ui/frame/main_window.h"

namespace korvane {
namespace {

constexpr int kMacros = 100;
constexpr int kEventsPerMacro = 40;

std::u16string MacroNameAt(int i) {
  const std::string name = "Macro " + std::to_string(i);
  return {name.begin(), name.end()};
}

// config/macro.qvd of 100 macros, each of 20 letter keys, each pressed and released.
void WriteMacroFile(const std::filesystem::path& configDir) {
  MacroTable table(configDir);
  for (int i = 0; i < kMacros; ++i) {
    const int index = table.NewMacro();
    TMacroRecord macro = table.Macro(static_cast<std::size_t>(index));
    macro.SetName(MacroNameAt(i));
    for (int e = 0; e < kEventsPerMacro; ++e) {
      // Key codes 1 to 26 are the letters A to Z.
      const auto code = static_cast<std::uint8_t>(1 + (i + e / 2) % 26);
      AppendEvent(macro, code, e % 2 == 0);
    }
    table.StoreMacro(index, macro);
  }
  if (!table.SaveMacroFile()) throw std::runtime_error("the macro file could not be written");
}

// The times of one opening, in milliseconds from the call.
struct OpenTimes {
  double shown = 0;
  double painted = 0;
  double closed = 0;
};

// Watches the application for the first modal dialog shown after Start: notes its show event
// and its first paint, then cancels it once that paint is over.
class OpenWatch final : public QObject {
 public:
  OpenWatch() { qApp->installEventFilter(this); }
  ~OpenWatch() override { qApp->removeEventFilter(this); }

  void Start() {
    dialog_ = nullptr;
    times_ = {};
    painting_ = false;
    clock_.start();
  }
  // The call returned: the opening is over.
  OpenTimes Finish() {
    times_.closed = Ms() - closeStart_;
    return times_;
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget == nullptr) return false;
    if (dialog_ == nullptr && event->type() == QEvent::Show && widget->isWindow()) {
      if (auto* dialog = qobject_cast<QDialog*>(widget); dialog != nullptr && dialog->isModal()) {
        dialog_ = dialog;
        times_.shown = Ms();
      }
    } else if (dialog_ != nullptr && !painting_ && event->type() == QEvent::Paint &&
               widget->window() == dialog_) {
      // The rest of this paint runs before the queued call.
      painting_ = true;
      QTimer::singleShot(0, this, [this] {
        times_.painted = Ms();
        closeStart_ = Ms();
        dialog_->reject();
      });
    }
    return false;
  }

 private:
  double Ms() const { return static_cast<double>(clock_.nsecsElapsed()) / 1e6; }

  QElapsedTimer clock_;
  QDialog* dialog_ = nullptr;
  bool painting_ = false;
  double closeStart_ = 0;
  OpenTimes times_;
};

void Report(benchmark::State& state, const OpenTimes& times, OpenTimes& sum) {
  state.SetIterationTime(times.painted / 1e3);
  sum.shown += times.shown;
  sum.closed += times.closed;
}

void SetCounters(benchmark::State& state, const OpenTimes& sum) {
  state.counters["shown_ms"] = benchmark::Counter(sum.shown, benchmark::Counter::kAvgIterations);
  state.counters["close_ms"] = benchmark::Counter(sum.closed, benchmark::Counter::kAvgIterations);
}

// One primary-button click at the centre of a skin button; the clock starts between press and
// release, as the release is what acts.
void Click(OpenWatch& watch, SkinImageWidget* image, TSkin* skin, std::string_view name) {
  const TSkinButton* button = skin != nullptr ? skin->FindButton(name) : nullptr;
  if (image == nullptr || button == nullptr)
    throw std::runtime_error("no " + std::string(name) + " to click");
  const Rect& b = button->Bounds();
  const QPoint p((b.Left + b.Right) / 2, (b.Top + b.Bottom) / 2);
  QTest::mouseMove(image, p);
  QTest::mousePress(image, Qt::LeftButton, {}, p);
  watch.Start();
  QTest::mouseRelease(image, Qt::LeftButton, {}, p);
}

// The configurator in a program folder of its own with the full macro file, against the
// simulated receiver, its window shown after the arrival. The first opening of each dialog in
// the process is measured when the scene is made.
class Scene {
 public:
  Scene() {
    std::filesystem::create_directories(UserDir());
    WriteMacroFile(ProgramFolder{UserDir(), KORVANE_PROGRAM_DIR}.ConfigDir());
    MainWindowOptions options;
    options.folder = {UserDir(), KORVANE_PROGRAM_DIR};
    options.commandLine.simulate = "";
    options.timings = {std::chrono::milliseconds(3000), std::chrono::milliseconds(1),
                       std::chrono::milliseconds(1)};
    options.session = {};
    settings_ = LoadSettings(options.folder, &options.settingsProblems);
    window_ = std::make_unique<MainWindow>(settings_, options);
    if (!QTest::qWaitFor(
            [&] { return window_->DeviceReady() && !window_->Transferring() && window_->isVisible(); },
            10000))
      throw std::runtime_error("the window did not open at the receiver's arrival");
    if (!QTest::qWaitForWindowActive(window_.get())) throw std::runtime_error("the window is not active");
    // A hand's first click comes a moment after the window appeared: what the program builds
    // while it waits is built by then.
    QTest::qWait(1000);
    firstMacroManager = OpenMacroManager();
    firstColorDialog = OpenColorDialog();
  }

  // Opens the macro manager with the Button page's "Macro Setting" and cancels it.
  OpenTimes OpenMacroManager() {
    ButtonAssignmentPage& page = window_->Buttons();
    Click(watch_, page.Image(), page.Skin(), button_names::kMacroEditButton);
    return Finish();
  }
  // Opens the colour dialog with the DPI page's first swatch and cancels it.
  OpenTimes OpenColorDialog() {
    DpiLightingPage& page = window_->Dpi();
    Click(watch_, page.Image(), page.Skin(), button_names::kDpiColors[0]);
    return Finish();
  }

  OpenTimes firstMacroManager;
  OpenTimes firstColorDialog;

 private:
  std::filesystem::path UserDir() const { return dir_ / "user"; }
  OpenTimes Finish() {
    const OpenTimes times = watch_.Finish();
    // The skins react only in the active window.
    if (!QTest::qWaitForWindowActive(window_.get()))
      throw std::runtime_error("the window is not active again");
    return times;
  }

  test::TestApplication application_;
  test::TempDir dir_;
  Settings settings_;
  std::unique_ptr<MainWindow> window_;
  OpenWatch watch_;
};

Scene& TheScene() {
  static Scene scene;
  return scene;
}

void SetFirstCounters(benchmark::State& state, const OpenTimes& first) {
  state.counters["first_painted_ms"] = first.painted;
  state.counters["first_shown_ms"] = first.shown;
}

void BM_MacroManagerOpen(benchmark::State& state) {
  Scene& scene = TheScene();
  OpenTimes sum;
  for (auto _ : state) Report(state, scene.OpenMacroManager(), sum);
  SetCounters(state, sum);
  SetFirstCounters(state, scene.firstMacroManager);
}
BENCHMARK(BM_MacroManagerOpen)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ColorDialogOpen(benchmark::State& state) {
  Scene& scene = TheScene();
  OpenTimes sum;
  for (auto _ : state) Report(state, scene.OpenColorDialog(), sum);
  SetCounters(state, sum);
  SetFirstCounters(state, scene.firstColorDialog);
}
BENCHMARK(BM_ColorDialogOpen)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace korvane
