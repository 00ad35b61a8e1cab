#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "skin/bitmap.h"
#include "skin/skin.h"
#include "skin/skin_host.h"
#include "skin/text_drawer.h"
#include "support/temp_dir.h"

namespace korvane::test {

// Writes picture as a 24-bit BMP file below folder.
void WritePicture(const TempDir& folder, const std::string& name, const Bitmap& picture);

Bitmap Solid(int width, int height, Rgb color);

// Text output that records what it is asked to draw. Measuring gives 6 pixels per character and
// 10 pixels per line (a wrapped text breaks where its width runs out); drawing marks the pixel at
// the rectangle's top-left corner in the text's colour, so tests can see where text went.
class RecordingTextDrawer : public TextDrawer {
 public:
  struct Drawn {
    std::u16string text;
    Rect rect;
    TextStyle style;
    TextFormat format;
  };
  Rect Measure(std::u16string_view text, const Rect& rect, const TextStyle& style,
               const TextFormat& format) override;
  void Draw(Bitmap& target, std::u16string_view text, const Rect& rect, const TextStyle& style,
            const TextFormat& format) override;
  std::vector<Drawn> drawn;
};

// A host without a window system: the test sets the cursor, the button state and the foreground,
// and reads back what the skin did.
class FakeHost : public SkinHost {
 public:
  bool HasOwner() const override { return hasOwner; }
  bool HasImage() const override { return hasImage; }
  double DevicePixelRatio() const override { return devicePixelRatio; }
  Point CursorPosition() const override { return cursor; }
  bool PrimaryButtonDown() const override { return buttonDown; }
  bool IsForeground() const override { return foreground; }
  bool PointerOverImage() const override { return pointerOverImage; }
  void MoveOwner(int dx, int dy) override {
    windowPosition.X += dx;
    windowPosition.Y += dy;
  }
  void PlaceImage(int left, int top) override { imagePosition = {left, top}; }
  void ShowPicture(const Bitmap& picture, int scale) override {
    ++pictureShown;
    shown = picture;
    shownScale = scale;
  }
  void BringImageToFront() override { ++broughtToFront; }
  void SetWindowShape(const std::optional<std::vector<Rect>>& rectangles, int scale) override {
    ++shapeSet;
    shape = rectangles;
    shapeScale = scale;
  }
  void StartTimer(int id, int intervalMs) override {
    timerId = id;
    timerInterval = intervalMs;
    ++timerStarts;
  }
  void StopTimer(int id) override {
    if (id == timerId) timerId = 0;
  }
  TextDrawer& Text() override { return text; }

  bool hasOwner = true;
  bool hasImage = true;
  double devicePixelRatio = 1.0;
  int shownScale = 0;
  int shapeScale = 0;
  Point cursor;
  bool buttonDown = false;
  bool foreground = true;
  bool pointerOverImage = true;
  Point windowPosition;
  Point imagePosition{-1, -1};
  int pictureShown = 0;
  Bitmap shown;
  int broughtToFront = 0;
  int shapeSet = 0;
  std::optional<std::vector<Rect>> shape;
  int timerId = 0;
  int timerInterval = 0;
  int timerStarts = 0;
  RecordingTextDrawer text;
};

// Colours of the state pictures of the skins the tests build.
inline constexpr Rgb kNormalColor = MakeColor(10, 20, 30);
inline constexpr Rgb kOverColor = MakeColor(40, 50, 60);
inline constexpr Rgb kDownColor = MakeColor(70, 80, 90);
inline constexpr Rgb kDisableColor = MakeColor(100, 110, 120);

struct SkinLayout {
  SkinLayout(std::vector<std::string> buttonLines, int pictureWidth = 200, int pictureHeight = 120,
             bool withDisablePicture = true, std::optional<Bitmap> thumbPicture = std::nullopt,
             std::string moreScreenLines = {})
      : lines(std::move(buttonLines)),
        width(pictureWidth),
        height(pictureHeight),
        disablePicture(withDisablePicture),
        thumb(std::move(thumbPicture)),
        extraScreen(std::move(moreScreenLines)) {}

  std::vector<std::string> lines;  // BUTTONPOS values
  int width;
  int height;
  bool disablePicture;
  std::optional<Bitmap> thumb;  // scroll_arrow_down.bmp
  std::string extraScreen;      // more SCREEN lines
};

// Writes a skin (solid state pictures and the INI file "skin.ini") into a temporary folder and
// builds it on a fake host; the events it fires are recorded.
class SkinBuilder {
 public:
  explicit SkinBuilder(const SkinLayout& layout);
  TSkin& skin() { return *skin_; }
  FakeHost host;
  TempDir folder;
  std::vector<std::string> events;  // "name checked spin slider"

 private:
  std::unique_ptr<TSkin> skin_;
};

}  // namespace korvane::test
