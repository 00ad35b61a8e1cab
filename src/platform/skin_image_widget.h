#pragma once

#include <QImage>
#include <QWidget>
#include <functional>

#include "skin/bitmap.h"

namespace korvane {

// The image control of a skin: a child widget that shows the skin's back buffer at its natural
// size and hands every mouse press, move and release to the skin, with the primary button's
// state as the event reports it.
class SkinImageWidget final : public QWidget {
 public:
  struct MouseInput {
    QPoint position;        // in the widget (skin coordinates)
    QPoint globalPosition;  // on the screen
    bool primaryDown;
  };
  using MouseHandler = std::function<void(const MouseInput&)>;

  explicit SkinImageWidget(QWidget* parent);

  void SetMouseHandler(MouseHandler handler) { onMouse_ = std::move(handler); }
  // Copies the picture and resizes the widget to it.
  void ShowPicture(const Bitmap& picture);
  const QImage& Picture() const { return image_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void Forward(const QMouseEvent& event);

  QImage image_;
  MouseHandler onMouse_;
};

// The primary button of the pointer: the left one, unless the X server swaps the buttons, in
// which case Qt already reports the physical right button as the left.
bool PrimaryButtonIn(Qt::MouseButtons buttons);

}  // namespace korvane
