#include "platform/skin_image_widget.h"

#include <QMouseEvent>
#include <QPainter>

namespace korvane {

bool PrimaryButtonIn(Qt::MouseButtons buttons) {
  return buttons.testFlag(Qt::LeftButton);
}

SkinImageWidget::SkinImageWidget(QWidget* parent) : QWidget(parent) {
  // Hover moves reach the skin too: its buttons light up under the pointer.
  setMouseTracking(true);
  // The picture covers the whole widget; Qt need not clear it first.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void SkinImageWidget::ShowPicture(const Bitmap& picture) {
  if (picture.IsEmpty()) {
    image_ = QImage();
  } else {
    // The bitmap's rows are B, G, R bytes padded to four, top row first.
    image_ = QImage(picture.Row(0), picture.Width(), picture.Height(),
                    static_cast<qsizetype>(picture.Stride()), QImage::Format_BGR888)
                 .copy();
  }
  if (size() != image_.size()) resize(image_.size());
  update();
}

void SkinImageWidget::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  painter.drawImage(event->rect(), image_, event->rect());
}

void SkinImageWidget::mousePressEvent(QMouseEvent* event) {
  Forward(*event);
}

void SkinImageWidget::mouseMoveEvent(QMouseEvent* event) {
  Forward(*event);
}

void SkinImageWidget::mouseReleaseEvent(QMouseEvent* event) {
  Forward(*event);
}

void SkinImageWidget::Forward(const QMouseEvent& event) {
  if (!onMouse_) return;
  onMouse_({event.position().toPoint(), event.globalPosition().toPoint(), PrimaryButtonIn(event.buttons())});
}

}  // namespace korvane
