/*
 * Models the window, the image and the pointer as three offsets, so skin code can run without a
 * display. The setters supply the pointer and the image size, the skin code moves the window and
 * the image, and the queries combine these values.
 */
#include "cli/headless_skin_host.h"

#include <algorithm>
#include <ostream>

namespace korvane::cli {

void HeadlessSkinHost::SetPointer(int x, int y, bool buttonDown, bool foreground) {
  pointer_ = {x, y};
  buttonDown_ = buttonDown;
  foreground_ = foreground;
}

void HeadlessSkinHost::SetImageSize(int width, int height) {
  imageWidth_ = width;
  imageHeight_ = height;
}

Point HeadlessSkinHost::CursorPosition() const {
  return {window_.X + image_.X + pointer_.X, window_.Y + image_.Y + pointer_.Y};
}

bool HeadlessSkinHost::PointerOverImage() const {
  if (pointer_.X < 0 || pointer_.Y < 0 || pointer_.X >= imageWidth_ || pointer_.Y >= imageHeight_)
    return false;
  if (!shape_) return true;
  // Shape rectangles are in window coordinates: image at (10, 5) and pointer at (3, 4) test (13,
  // 9). An empty list, unlike no shape, matches nowhere.
  const Point inWindow{image_.X + pointer_.X, image_.Y + pointer_.Y};
  return std::any_of(shape_->begin(), shape_->end(),
                     [inWindow](const Rect& r) { return r.Contains(inWindow.X, inWindow.Y); });
}

void HeadlessSkinHost::MoveOwner(int dx, int dy) {
  window_.X += dx;
  window_.Y += dy;
  // The pointer stays where it is on the screen, so it moves the other way on the image.
  pointer_.X -= dx;
  pointer_.Y -= dy;
}

void HeadlessSkinHost::SetWindowShape(const std::optional<std::vector<Rect>>& rectangles, int) {
  shape_ = rectangles;
  if (rectangles)
    out_ << "region " << rectangles->size() << "\n";
  else
    out_ << "region none\n";
}

void HeadlessSkinHost::StartTimer(int id, int) {
  timerId_ = id;
}

void HeadlessSkinHost::StopTimer(int id) {
  // Stopping another id leaves the recorded timer running; 0 means none.
  if (id == timerId_) timerId_ = 0;
}

}  // namespace korvane::cli
