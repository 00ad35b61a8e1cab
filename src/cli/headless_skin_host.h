#pragma once

#include <iosfwd>

#include "skin/skin_host.h"

namespace korvane::cli {

// The skin host of "korvane-cli skin render": no window system. The window sits at a position of
// its own on a virtual screen, the pointer is where the script's last mouse step put it, the
// hover timer only records whether it runs, and a window shape is reported on out. Where the
// shape cuts the window away, the pointer is not over the window (nor its image).
class HeadlessSkinHost : public SkinHost {
 public:
  HeadlessSkinHost(TextDrawer& text, std::ostream& out) : text_(text), out_(out) {}

  // The state of the next mouse step, in image coordinates.
  void SetPointer(int x, int y, bool buttonDown, bool foreground);
  void SetImageSize(int width, int height);

  bool HasOwner() const override { return true; }
  bool HasImage() const override { return true; }
  Point CursorPosition() const override;
  bool PrimaryButtonDown() const override { return buttonDown_; }
  bool IsForeground() const override { return foreground_; }
  bool PointerOverImage() const override;
  void MoveOwner(int dx, int dy) override;
  void PlaceImage(int left, int top) override { image_ = {left, top}; }
  void ShowPicture(const Bitmap&, int) override {}
  void BringImageToFront() override {}
  void SetWindowShape(const std::optional<std::vector<Rect>>& rectangles, int scale) override;
  void StartTimer(int id, int intervalMs) override;
  void StopTimer(int id) override;
  TextDrawer& Text() override { return text_; }

  bool TimerRunning() const { return timerId_ != 0; }

 private:
  TextDrawer& text_;
  std::ostream& out_;
  Point window_;
  Point image_;
  Point pointer_;  // in image coordinates
  int imageWidth_ = 0;
  int imageHeight_ = 0;
  bool buttonDown_ = false;
  bool foreground_ = true;
  int timerId_ = 0;
  std::optional<std::vector<Rect>> shape_;  // in window coordinates; none: the full rectangle
};

}  // namespace korvane::cli
