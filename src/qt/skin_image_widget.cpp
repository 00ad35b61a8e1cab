#include "qt/skin_image_widget.h"

#include <QHelpEvent>
#include <QImage>
#include <QMouseEvent>
#include <QPaintEngine>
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

namespace {

// The picture's pixel in the 32-bit form of the backing stores: opaque, so premultiplied or not
// is the same.
inline QRgb Opaque(const std::uint8_t* bgr) {
  return 0xFF000000u | (QRgb{bgr[2]} << 16) | (QRgb{bgr[1]} << 8) | bgr[0];
}

// Puts the picture's rect (inside it) into rows of 32-bit pixels, the rect's top-left corner at
// `to`, rows `bytesPerLine` apart.
void PutRows(const Bitmap& picture, const QRect& rect, std::uint8_t* to, qsizetype bytesPerLine) {
  for (int y = rect.top(); y <= rect.bottom(); ++y, to += bytesPerLine) {
    const std::uint8_t* from = picture.Row(y) + static_cast<std::size_t>(rect.left()) * 3;
    auto* pixel = reinterpret_cast<QRgb*>(to);
    for (int x = 0; x < rect.width(); ++x, from += 3) pixel[x] = Opaque(from);
  }
}

}  // namespace

bool SkinImageWidget::CopyToDevice(QPainter& painter, const QRegion& region) const {
  QPaintDevice* device = painter.paintEngine() != nullptr ? painter.paintEngine()->paintDevice() : nullptr;
  if (device == nullptr || device->devType() != QInternal::Image) return false;
  const auto& target = *static_cast<const QImage*>(device);
  if (target.format() != QImage::Format_RGB32 && target.format() != QImage::Format_ARGB32_Premultiplied)
    return false;
  // One picture pixel per device pixel, at a whole offset.
  const QTransform transform = painter.deviceTransform();
  const QPoint offset(static_cast<int>(transform.dx()), static_cast<int>(transform.dy()));
  if (transform.type() > QTransform::TxScale || transform.m11() != scale_ || transform.m22() != scale_ ||
      transform.dx() != offset.x() || transform.dy() != offset.y())
    return false;
  const QRect picture(0, 0, picture_->Width(), picture_->Height());
  for (const QRect& logical : region) {
    const QRect source = QRect(logical.topLeft() * scale_, logical.size() * scale_).intersected(picture);
    const QRect dest = source.translated(offset).intersected(target.rect());
    if (dest.isEmpty()) continue;
    // The backing store's own rows: written in place (the painter draws into the same memory).
    auto* row =
        const_cast<std::uint8_t*>(target.constScanLine(dest.top())) + static_cast<qsizetype>(dest.left()) * 4;
    PutRows(*picture_, dest.translated(-offset), row, target.bytesPerLine());
  }
  return true;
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
  QPainter painter(this);
  // The bitmap's rows are B, G, R bytes. Drawn as they are, Qt converts and blends them on its
  // pool of threads at every paint, and those threads then wait half a minute for more. Where
  // the backing store takes the picture's pixels one to one they are written into it here, on
  // this thread.
  if (CopyToDevice(painter, event->region())) return;
  // Elsewhere (a fractional ratio, a printer, a pixmap) Qt draws it.
  const QImage view(picture_->Row(0), picture_->Width(), picture_->Height(),
                    static_cast<qsizetype>(picture_->Stride()), QImage::Format_BGR888);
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
