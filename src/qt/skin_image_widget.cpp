#include "qt/skin_image_widget.h"

#include <QHelpEvent>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <algorithm>

#include "skin/skin.h"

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

const TSkinButton* SkinImageWidget::DescribedControlAt(QPoint position) const {
  if (skin_ == nullptr || !describe_) return nullptr;
  const auto& buttons = skin_->Buttons();
  for (auto it = buttons.rbegin(); it != buttons.rend(); ++it) {
    const Rect& b = (*it)->Bounds();
    if (position.x() < b.Left || position.x() >= b.Right || position.y() < b.Top || position.y() >= b.Bottom)
      continue;
    if (!describe_(**it).isEmpty()) return it->get();
  }
  return nullptr;
}

bool SkinImageWidget::ShowControlToolTip(QPoint globalPosition) {
  const TSkinButton* button = DescribedControlAt(mapFromGlobal(globalPosition));
  if (button == nullptr) {
    QToolTip::hideText();
    return false;
  }
  const Rect& b = button->Bounds();
  // The tooltip stays while the pointer is over the same control.
  QToolTip::showText(globalPosition, describe_(*button), this, QRect(b.Left, b.Top, b.Width(), b.Height()));
  return true;
}

bool SkinImageWidget::event(QEvent* event) {
  if (event->type() == QEvent::ToolTip) {
    if (ShowControlToolTip(static_cast<QHelpEvent*>(event)->globalPos())) return true;
    // Nothing here: the window underneath may have a tooltip of its own.
    event->ignore();
    return true;
  }
  return QWidget::event(event);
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
