// A skin host of a fixed device pixel ratio without a window, that draws captions with Qt's fonts:
// for skins built straight for a screen and compared at the pixel.
#pragma once

#include <optional>
#include <vector>

#include "qt/qt_text_drawer.h"
#include "skin/skin_host.h"

namespace korvane::test {

class RatioHost final : public SkinHost {
 public:
  explicit RatioHost(double ratio) : ratio_(ratio) {}
  bool HasOwner() const override { return false; }
  bool HasImage() const override { return false; }
  double DevicePixelRatio() const override { return ratio_; }
  Point CursorPosition() const override { return {}; }
  bool PrimaryButtonDown() const override { return false; }
  bool IsForeground() const override { return false; }
  bool PointerOverImage() const override { return false; }
  void MoveOwner(int, int) override {}
  void PlaceImage(int, int) override {}
  void ShowPicture(const Bitmap&, int) override {}
  void BringImageToFront() override {}
  void SetWindowShape(const std::optional<std::vector<Rect>>&, int) override {}
  void StartTimer(int, int) override {}
  void StopTimer(int) override {}
  TextDrawer& Text() override { return text_; }

 private:
  double ratio_;
  QtTextDrawer text_;
};

}  // namespace korvane::test
