#pragma once

#include <QBasicTimer>
#include <QObject>
#include <map>
#include <optional>
#include <vector>

#include "qt/hidden_window_memory.h"
#include "qt/skin_image_widget.h"
#include "skin/skin_host.h"

namespace korvane {

class TSkin;

// The skin engine's host on Qt: the owner is a top-level widget, the image control a
// SkinImageWidget inside it. The foreground test is "the owner is the active window", the button
// state and cursor come from the mouse event being handled (or, for the hover timer, from Qt's
// view of the pointer). The shape is set on the owner's native window at device pixels where the
// window system lets it (X11), else as the owner's mask. When the owner moves to a screen of
// another device pixel ratio the skin takes that ratio's picture set and the shape its pixels.
class QtSkinHost final : public QObject, public SkinHost {
 public:
  // owner may be null (a skin without a window); the image widget is created in the owner.
  QtSkinHost(QWidget* owner, TextDrawer& text);
  ~QtSkinHost() override;
  QtSkinHost(const QtSkinHost&) = delete;
  QtSkinHost& operator=(const QtSkinHost&) = delete;

  // The skin this host serves: mouse events of the image and timer ticks go to it.
  void Attach(TSkin* skin);
  TSkin* Skin() const { return skin_; }
  SkinImageWidget* Image() const { return image_; }

  bool HasOwner() const override { return owner_ != nullptr; }
  bool HasImage() const override { return image_ != nullptr; }
  double DevicePixelRatio() const override;
  Point CursorPosition() const override;
  bool PrimaryButtonDown() const override;
  bool IsForeground() const override;
  bool PointerOverImage() const override;
  void MoveOwner(int dx, int dy) override;
  void PlaceImage(int left, int top) override;
  void ShowPicture(const Bitmap& picture, int scale) override;
  void BringImageToFront() override;
  void SetWindowShape(const std::optional<std::vector<Rect>>& rectangles, int scale) override;
  void StartTimer(int id, int intervalMs) override;
  void StopTimer(int id) override;
  TextDrawer& Text() override { return text_; }

 protected:
  void timerEvent(QTimerEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void HandleMouse(const SkinImageWidget::MouseInput& input);
  void ApplyShape();
  void RatioMayHaveChanged();

  // The owner outlives its hosts; the host deletes the image it made.
  QWidget* owner_;
  // Of the owner's window; none without an owner.
  HiddenWindowMemory* memory_ = nullptr;
  SkinImageWidget* image_ = nullptr;
  TextDrawer& text_;
  TSkin* skin_ = nullptr;
  // The mouse event being handled, if any: its state is what the skin asks for meanwhile.
  std::optional<SkinImageWidget::MouseInput> current_;
  std::map<int, QBasicTimer> timers_;
  // The shape last set, in pixels of `scale` per logical pixel; none: the full rectangle.
  struct Shape {
    std::vector<Rect> rectangles;
    int scale = 1;
  };
  std::optional<Shape> shape_;
  // The owner's device pixel ratio when the shape was last applied.
  double shapeRatio_ = 0;
  // The picture scale the skin was last built or asked for.
  int askedScale_ = 1;
  // This host's skin shapes the owner (the other skins of a window leave its shape alone).
  bool shapeSet_ = false;
};

}  // namespace korvane
