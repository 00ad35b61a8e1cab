#pragma once

#include <optional>
#include <vector>

#include "skin/bitmap.h"
#include "skin/picture_scale.h"
#include "skin/point.h"
#include "skin/text_drawer.h"

namespace korvane {

// What a skin needs from the window system: the owner window with its image control, the
// pointer, the foreground test, a timer and text output. The GUI implements it with Qt; the CLI
// and the tests with headless hosts. A skin calls its host only from the GUI thread.
class SkinHost {
 public:
  virtual ~SkinHost() = default;

  // An owner window exists (without one the skin is never foreground and has no shape).
  virtual bool HasOwner() const = 0;
  // An image control shows the skin (without one no mouse input arrives).
  virtual bool HasImage() const = 0;
  // Device pixels per logical pixel of the owner's screen: which picture set the skin reads (see
  // picture_scale.h). Hosts that only draw for files and tests draw at 1.
  virtual double DevicePixelRatio() const { return 1.0; }
  int PictureScale() const { return PictureScaleFor(DevicePixelRatio()); }

  // Cursor position in screen coordinates.
  virtual Point CursorPosition() const = 0;
  // Physical state of the primary mouse button (the right one when the buttons are swapped).
  virtual bool PrimaryButtonDown() const = 0;
  // The owner window is the system's foreground window.
  virtual bool IsForeground() const = 0;
  // The topmost control under the cursor is the skin's image control, in the owner window.
  virtual bool PointerOverImage() const = 0;

  // Moves the owner window by (dx, dy), keeping its size.
  virtual void MoveOwner(int dx, int dy) = 0;
  // Places the image control at (left, top) in the owner, keeping its size.
  virtual void PlaceImage(int left, int top) = 0;
  // The image control shows this picture (it repaints itself), of `scale` pixels per logical
  // pixel: the control takes the picture's size divided by the scale.
  virtual void ShowPicture(const Bitmap& picture, int scale) = 0;
  // Brings the image control in front of the owner's other controls.
  virtual void BringImageToFront() = 0;
  // Sets the owner window's shape to the union of the rectangles, in pixels of `scale` per logical
  // pixel, or removes the shape (the window is its full rectangle) when there are none.
  virtual void SetWindowShape(const std::optional<std::vector<Rect>>& rectangles, int scale) = 0;

  // The hover timer: started with an id and an interval, stopped by id. Ticks arrive through
  // TSkin::TimerTick.
  virtual void StartTimer(int id, int intervalMs) = 0;
  virtual void StopTimer(int id) = 0;

  virtual TextDrawer& Text() = 0;
};

}  // namespace korvane
