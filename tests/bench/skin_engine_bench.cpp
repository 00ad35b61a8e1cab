// The skin engine's hot paths on a main-window-sized skin: 1000 x 650 pixels with 60 buttons.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/ini_document.h"
#include "qt/qt_gui_session.h"
#include "qt/qt_text_drawer.h"
#include "skin/bmp_writer.h"
#include "skin/skin.h"
#include "skin/skin_file.h"

namespace korvane {
namespace {

// Times mouse handling, painting, skin file reading and picture restoring without a window. The
// mouse and paint benchmarks write a generated skin to disk, load it through MakeSkin with a
// BenchHost that answers every query with a constant, and call the skin directly. The text drawer
// passed to the host decides whether text rendering is part of the measurement. In each benchmark
// the folder, drawer and host are declared before the skin that uses them, so they are destroyed
// after it.
constexpr int kWidth = 1000;
constexpr int kHeight = 650;

// Text output that draws nothing: isolates the engine's own work.
class NullTextDrawer : public TextDrawer {
 public:
  Rect Measure(std::u16string_view text, const Rect& rect, const TextStyle&, const TextFormat&) override {
    // Gives a plausible size without any font work: 6 pixels per UTF-16 unit and 12 high, so the
    // 16 units of "Button caption A" measure 96 x 12.
    return {rect.Left, rect.Top, rect.Left + 6 * static_cast<int>(text.size()), rect.Top + 12};
  }
  void Draw(Bitmap&, std::u16string_view, const Rect&, const TextStyle&, const TextFormat&) override {}
};

// A host with no window behind it. It reports an owner in the foreground and the pointer over the
// image, while its window and timer requests do nothing. The drawer is kept by reference and must
// outlive the host.
class BenchHost : public SkinHost {
 public:
  explicit BenchHost(TextDrawer& text) : text_(text) {}
  bool HasOwner() const override { return true; }
  bool HasImage() const override { return true; }
  Point CursorPosition() const override { return {}; }
  bool PrimaryButtonDown() const override { return false; }
  bool IsForeground() const override { return true; }
  bool PointerOverImage() const override { return true; }
  void MoveOwner(int, int) override {}
  void PlaceImage(int, int) override {}
  void ShowPicture(const Bitmap& picture, int) override { benchmark::DoNotOptimize(&picture); }
  void BringImageToFront() override {}
  void SetWindowShape(const std::optional<std::vector<Rect>>&, int) override {}
  void StartTimer(int, int) override {}
  void StopTimer(int) override {}
  TextDrawer& Text() override { return text_; }

 private:
  TextDrawer& text_;
};

// Each row is one colour, and its green value starts again at 0 every 256 rows: row 255 has 255,
// row 256 has 0 and the last row, 649, has 137.
Bitmap Gradient(std::uint8_t base) {
  Bitmap picture = *Bitmap::Create(kWidth, kHeight);
  for (int y = 0; y < kHeight; ++y)
    picture.Fill({0, y, kWidth, y + 1}, MakeColor(base, static_cast<std::uint8_t>(y % 256), 0x40));
  return picture;
}

// The skin files, written once into a temporary folder: 6 columns of 10 buttons, 150 x 50 each.
// 40 push buttons, 8 check boxes, 4 spin boxes, 4 sliders and 4 level gauges, all captioned.
class BenchSkinFolder {
 public:
  // The process id keeps benchmark processes running at the same time apart. Within one process
  // the path is the same for each instance, so two must not be alive together: the first to go
  // would delete the other's files.
  BenchSkinFolder()
      : path_(std::filesystem::temp_directory_path() / ("korvane-bench-" + std::to_string(getpid()))) {
    std::filesystem::create_directories(path_);
    SaveBmp24(path_ / "normal.bmp", Gradient(0x20));
    SaveBmp24(path_ / "over.bmp", Gradient(0x60));
    SaveBmp24(path_ / "down.bmp", Gradient(0xA0));
    Bitmap thumb = *Bitmap::Create(12, 24);
    thumb.Fill(thumb.Bounds(), 0xFF00FF);
    thumb.Fill({0, 0, 1, 24}, 0x00FF00);
    SaveBmp24(path_ / "scroll_arrow_down.bmp", thumb);
    std::string ini = "[SCREEN]\nNormal=normal.bmp\nOver=over.bmp\nDown=down.bmp\n[BUTTONPOS]\n";
    for (int i = 0; i < 60; ++i) {
      // Steps of 165 and 63 leave gaps of 15 and 13 pixels between buttons. B59, in column 5 and
      // row 9, starts at 835, 577 and ends at 985, 627, still inside the picture. The mouse
      // benchmarks rely on B0 starting at 10, 10.
      const int x = 10 + (i % 6) * 165;
      const int y = 10 + (i / 6) * 63;
      ini += std::to_string(i) + "=B" + std::to_string(i) + "," + std::to_string(x) + "," +
             std::to_string(y) + ",150,50\n";
    }
    // The temporary stream closes at the end of this statement, so the file is complete before a
    // skin reads it.
    std::ofstream(path_ / "skin.ini") << ini;
  }
  ~BenchSkinFolder() {
    // The overload with an error code is used because an exception leaving a destructor would end
    // the process.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Turns the 60 plain buttons into the mix by index: B0 to B39 stay as they are, B40 to B47 become
// check boxes, then come four each of spins, sliders and levels. The ranges must match the names
// written to skin.ini.
std::unique_ptr<TSkin> MakeSkin(const BenchSkinFolder& folder, SkinHost& host) {
  auto skin = std::make_unique<TSkin>(folder.Path(), "skin.ini", 0, 0, host, nullptr);
  for (int i = 0; i < 60; ++i) {
    const std::string name = std::string("B").append(std::to_string(i));
    if (i >= 40 && i < 48) skin->SetCheckGroup(name, -1);
    if (i >= 48 && i < 52) skin->SetupSpin(name, 0, 10, i - 48, true, u"");
    if (i >= 52 && i < 56) skin->SetupSlider(name, 0, 10, i - 50, false);
    // The values passed are 20, 40, 60 and 80 for B56 to B59, so the four gauges differ.
    if (i >= 56) skin->SetupLevel(name, 0, 100, (i - 55) * 20, 30, true, false);
    // The letter repeats after 26 buttons: B0 and B26 both read "Button caption A", so the 48
    // captions hold 26 different texts.
    if (i < 48)
      skin->SetCaptionStyle(name,
                            u"Button caption " + std::u16string(1, static_cast<char16_t>(u'A' + i % 26)),
                            {.align = Alignment::Center, .fontSize = 9, .color = kWhite});
  }
  return skin;
}

void BM_MouseMoveNothingChanges(benchmark::State& state) {
  const BenchSkinFolder folder;
  NullTextDrawer text;
  BenchHost host(text);
  const auto skin = MakeSkin(folder, host);
  skin->PaintAll();
  // Between the buttons: no zone is hit, nothing is painted, no event.
  skin->ProcessMouse(5, 5, true, false);
  // The same move was already made once before the loop, so the work of the first one is not
  // timed.
  for (auto _ : state) skin->ProcessMouse(5, 5, true, false);
}
BENCHMARK(BM_MouseMoveNothingChanges);

void BM_MouseMoveOverHoveredButton(benchmark::State& state) {
  const BenchSkinFolder folder;
  NullTextDrawer text;
  BenchHost host(text);
  const auto skin = MakeSkin(folder, host);
  skin->PaintAll();
  skin->ProcessMouse(50, 30, true, false);  // hovers B0 once; the passes below change nothing
  // B0 covers 10 to 160 across and 10 to 60 down, so moving from 50 to 51 stays on the same
  // button.
  for (auto _ : state) skin->ProcessMouse(51, 30, true, false);
}
BENCHMARK(BM_MouseMoveOverHoveredButton);

// Paints the same skin as the Qt text variants but draws no text, so the difference between the
// results is the share of the text.
void BM_PaintAllNullText(benchmark::State& state) {
  const BenchSkinFolder folder;
  NullTextDrawer text;
  BenchHost host(text);
  const auto skin = MakeSkin(folder, host);
  for (auto _ : state) skin->PaintAll();
}
BENCHMARK(BM_PaintAllNullText)->Unit(benchmark::kMicrosecond);

void BM_PaintAllQtText(benchmark::State& state) {
  // Declared first so that the Qt session exists before the text drawer and outlasts it.
  const QtGuiSession session;
  const BenchSkinFolder folder;
  QtTextDrawer text;
  BenchHost host(text);
  const auto skin = MakeSkin(folder, host);
  for (auto _ : state) skin->PaintAll();
}
BENCHMARK(BM_PaintAllQtText)->Unit(benchmark::kMicrosecond);

// The first paint of a window: the text drawer has rendered none of the captions yet.
class SwitchableText : public TextDrawer {
 public:
  Rect Measure(std::u16string_view text, const Rect& rect, const TextStyle& style,
               const TextFormat& format) override {
    return drawer->Measure(text, rect, style, format);
  }
  void Draw(Bitmap& target, std::u16string_view text, const Rect& rect, const TextStyle& style,
            const TextFormat& format) override {
    drawer->Draw(target, text, rect, style, format);
  }
  // Both methods use this without a check, so it must never be null. It is filled from the start
  // because MakeSkin runs before the loop's first replacement.
  std::unique_ptr<QtTextDrawer> drawer = std::make_unique<QtTextDrawer>();
};

void BM_PaintAllQtTextFirstPaint(benchmark::State& state) {
  const QtGuiSession session;
  const BenchSkinFolder folder;
  SwitchableText text;
  BenchHost host(text);
  const auto skin = MakeSkin(folder, host);
  for (auto _ : state) {
    state.PauseTiming();
    // Building the new drawer and destroying the old one both happen while the clock is paused.
    text.drawer = std::make_unique<QtTextDrawer>();
    state.ResumeTiming();
    skin->PaintAll();
  }
}
BENCHMARK(BM_PaintAllQtTextFirstPaint)->Unit(benchmark::kMicrosecond);

// Reading a skin file of state.range(0) button lines (plus as many lines that make no button):
// the fit printed as BigO must be linear.
void BM_ReadSkinFileLines(benchmark::State& state) {
  const auto lines = static_cast<int>(state.range(0));
  std::string ini = "[SCREEN]\nNormal=normal.bmp\n[BUTTONPOS]\n";
  for (int i = 0; i < lines; ++i) {
    const std::string n = std::to_string(i);
    // For 5 this adds "B5=B5,1,2,30,40" and "; note 5", so an argument of 16384 gives 32768 lines
    // after the headers.
    ini.append("B").append(n).append("=B").append(n).append(",1,2,30,40\n; note ").append(n).append("\n");
  }
  for (auto _ : state) {
    // Parsing the text is timed together with reading the skin file from it; building the text is
    // not.
    const SkinFile file = ReadSkinFile(IniDocument::Parse(ini));
    benchmark::DoNotOptimize(file.Buttons.data());
  }
  state.SetComplexityN(state.range(0));
}
// Runs 256, 1024, 4096 and 16384 lines. Complexity without an argument picks the best-fitting
// curve itself, so a growth other than linear shows in the printed fit but does not fail the run.
BENCHMARK(BM_ReadSkinFileLines)
    ->RangeMultiplier(4)
    ->Range(256, 16384)
    ->Complexity()
    ->Unit(benchmark::kMillisecond);

// The main window's five skins from the shipped skin set: what giving their pictures back costs
// when the window is hidden, and what bringing them back costs when it is shown (the time), with
// what they hold either way.
void BM_MainWindowSkinsRestore(benchmark::State& state) {
  const std::filesystem::path folder = std::filesystem::path(KORVANE_PROGRAM_DIR) / "skins";
  NullTextDrawer text;
  BenchHost host(text);
  std::vector<std::unique_ptr<TSkin>> skins;
  for (const char* file : {"skin_config.ini", "skin_home_control.ini", "skin_button_control.ini",
                           "skin_adv_control.ini", "skin_dpi_control.ini"}) {
    skins.push_back(std::make_unique<TSkin>(folder, file, 0, 0, host, nullptr));
    skins.back()->PaintAll();
  }
  double held = 0;
  double backBuffers = 0;
  // Summed before the loop, while all the pictures are still held.
  for (const auto& skin : skins) {
    held += static_cast<double>(skin->StatePictureBytes());
    backBuffers += static_cast<double>(skin->BackBuffer().Bytes().size());
  }
  double releaseSeconds = 0;
  double kept = 0;
  for (auto _ : state) {
    const auto released = std::chrono::steady_clock::now();
    for (const auto& skin : skins) skin->ReleasePictures();
    const auto restoring = std::chrono::steady_clock::now();
    // Reset in each pass so that the counter shows what one release keeps, not a total over the
    // passes. It has to be read between releasing and restoring.
    kept = 0;
    for (const auto& skin : skins) kept += static_cast<double>(skin->ReleasedBytes());
    for (const auto& skin : skins) skin->RestorePictures();
    const auto restored = std::chrono::steady_clock::now();
    releaseSeconds += std::chrono::duration<double>(restoring - released).count();
    // Only the restore becomes the benchmark's time, in seconds as the library expects; the
    // release is added up separately.
    state.SetIterationTime(std::chrono::duration<double>(restored - restoring).count());
  }
  state.counters["state_pictures_kB"] = held / 1024;
  state.counters["back_buffers_kB"] = backBuffers / 1024;
  state.counters["kept_while_released_kB"] = kept / 1024;
  // Average per pass: 0.5 seconds over 100 passes gives 5 ms.
  state.counters["release_ms"] =
      benchmark::Counter(releaseSeconds * 1000 / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_MainWindowSkinsRestore)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace korvane
