// Loading the pictures of a skin: four 1000 x 650 JPEG state pictures (quality 90), as a window's
// skin has them, and a 24-bit BMP of the same size for comparison.
#include <benchmark/benchmark.h>

#include <array>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "picture_fixtures.h"
#include "platform/file_io.h"
#include "skin/bmp_writer.h"
#include "skin/picture_loader.h"
#include "support/temp_dir.h"

namespace korvane {
namespace {

constexpr int kWidth = 1000;
constexpr int kHeight = 650;

// A window picture with what skin art has: a gradient, panels with edges, fine texture.
std::uint32_t SkinPixel(int x, int y, int state) {
  const bool panel = (x / 125 + y / 130) % 2 == 0 && x % 125 > 8 && y % 130 > 8;
  const auto texture = static_cast<std::uint32_t>((x * 7 + y * 13 + (x * y) % 29) % 24);
  const auto base = static_cast<std::uint32_t>(40 + y / 5 + state * 20);
  const std::uint32_t r = (panel ? base + 60 : base) + texture;
  const std::uint32_t g = (panel ? base + 40 : base / 2) + texture;
  const std::uint32_t b = static_cast<std::uint32_t>(90 + x / 8) + texture;
  return (r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16);
}

// The pictures, written once into a folder of their own that is removed at the end.
class SkinPictures {
 public:
  SkinPictures() {
    const std::array<const char*, 4> names = {"normal.jpg", "over.jpg", "down.jpg", "disable.jpg"};
    for (std::size_t i = 0; i < names.size(); ++i) {
      jpegs_[i] = folder_ / names[i];
      const int state = static_cast<int>(i);
      if (!WriteFileAtomically(jpegs_[i],
                               test::MakeJpeg(kWidth, kHeight, test::JpegKind::kColor, 90, false,
                                              [state](int x, int y) { return SkinPixel(x, y, state); })))
        throw std::runtime_error("cannot write " + jpegs_[i].string());
    }
    Bitmap picture = *Bitmap::Create(kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) picture.SetPixel(x, y, SkinPixel(x, y, 0));
    bmp_ = folder_ / "normal.bmp";
    SaveBmp24(bmp_, picture);
  }

  const std::array<std::filesystem::path, 4>& Jpegs() const { return jpegs_; }
  const std::filesystem::path& Bmp() const { return bmp_; }

 private:
  test::TempDir folder_;
  std::array<std::filesystem::path, 4> jpegs_;
  std::filesystem::path bmp_;
};

const SkinPictures& Pictures() {
  static const SkinPictures pictures;
  return pictures;
}

void BM_LoadFourJpegStatePictures(benchmark::State& state) {
  const SkinPictures& pictures = Pictures();
  for (auto _ : state) {
    for (const std::filesystem::path& path : pictures.Jpegs()) {
      std::optional<Bitmap> picture = LoadPicture(path);
      if (!picture) state.SkipWithError("a JPEG did not load");
      benchmark::DoNotOptimize(picture);
    }
  }
}
BENCHMARK(BM_LoadFourJpegStatePictures)->Unit(benchmark::kMillisecond);

void BM_LoadBmp24(benchmark::State& state) {
  const SkinPictures& pictures = Pictures();
  for (auto _ : state) {
    std::optional<Bitmap> picture = LoadPicture(pictures.Bmp());
    if (!picture) state.SkipWithError("the BMP did not load");
    benchmark::DoNotOptimize(picture);
  }
}
BENCHMARK(BM_LoadBmp24)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace korvane
