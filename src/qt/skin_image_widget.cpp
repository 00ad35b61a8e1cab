#include "qt/skin_image_widget.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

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

void SkinImageWidget::ShowPicture(const Bitmap& picture, int scale) {
  picture_ = &picture;
  scale_ = std::max(scale, 1);
  const QSize size(picture.Width() / scale_, picture.Height() / scale_);
  if (this->size() != size) resize(size);
  update();
}

void SkinImageWidget::paintEvent(QPaintEvent* event) {
  if (picture_ == nullptr || picture_->IsEmpty()) return;
  // The bitmap's rows are B, G, R bytes padded to four, top row first: Qt reads them in place.
  const QImage view(picture_->Row(0), picture_->Width(), picture_->Height(),
                    static_cast<qsizetype>(picture_->Stride()), QImage::Format_BGR888);
  QPainter painter(this);
  if (scale_ == 1) {
    painter.drawImage(event->rect(), view, event->rect());
    return;
  }
  // The picture holds scale_ pixels per logical pixel; Qt maps them to the screen's own ratio,
  // drawing a 2x picture down for a fractional one.
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  const QRect source(event->rect().topLeft() * scale_, event->rect().size() * scale_);
  painter.drawImage(event->rect(), view, source);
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
