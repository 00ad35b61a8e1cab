#include "qt/qt_skin_host.h"

#include <QApplication>
#include <QCursor>
#include <QRegion>
#include <QTimerEvent>

#include "qt/skin_accessible.h"
#include "qt/x11_window_shape.h"
#include "skin/skin.h"
#include "skin/window_shape.h"

namespace korvane {
namespace {

// The shape's rectangles, in pixels of `scale` per logical pixel, as a region of the widget's
// logical pixels: a logical pixel belongs to it when any of its pixels does.
QRegion LogicalRegion(const std::vector<Rect>& rectangles, int scale) {
  std::vector<QRect> rects;
  rects.reserve(rectangles.size());
  if (scale <= 1) {
    // The runs come row by row, left to right: the banded order QRegion takes in one piece.
    for (const Rect& r : rectangles) rects.emplace_back(r.Left, r.Top, r.Width(), r.Height());
    QRegion region;
    region.setRects(rects.data(), static_cast<int>(rects.size()));
    return region;
  }
  const auto down = [scale](int v) { return v / scale; };
  const auto up = [scale](int v) { return (v + scale - 1) / scale; };
  QRegion region;
  for (const Rect& r : rectangles)
    region += QRect(QPoint(down(r.Left), down(r.Top)), QPoint(up(r.Right) - 1, up(r.Bottom) - 1));
  return region;
}

}  // namespace

QtSkinHost::QtSkinHost(QWidget* owner, TextDrawer& text) : owner_(owner), text_(text) {
  if (owner != nullptr) {
    InstallSkinAccessibility();
    auto* image = new SkinImageWidget(owner);
    image->SetMouseHandler([this](const SkinImageWidget::MouseInput& input) { HandleMouse(input); });
    image->show();
    image_ = image;
    memory_ = &HiddenWindowMemory::Of(*owner->window());
    memory_->Add(this);
    // The native window's shape follows its making and the screen it is on.
    owner->installEventFilter(this);
  }
}

void QtSkinHost::Attach(TSkin* skin) {
  skin_ = skin;
  // The skin was built for the screen the owner is on now.
  askedScale_ = PictureScale();
  if (image_ != nullptr) image_->SetSkin(skin);
}

QtSkinHost::~QtSkinHost() {
  if (memory_ != nullptr) memory_->Remove(this);
  delete image_;
}

void QtSkinHost::HandleMouse(const SkinImageWidget::MouseInput& input) {
  if (skin_ == nullptr) return;
  current_ = input;
  skin_->ImageMouseEvent(input.position.x(), input.position.y());
  current_.reset();
}

Point QtSkinHost::CursorPosition() const {
  const QPoint p = current_ ? current_->globalPosition : QCursor::pos();
  return {p.x(), p.y()};
}

bool QtSkinHost::PrimaryButtonDown() const {
  return current_ ? current_->primaryDown : PrimaryButtonIn(QGuiApplication::mouseButtons());
}

bool QtSkinHost::IsForeground() const {
  const QWidget* owner = owner_;
  return owner != nullptr && owner->isVisible() && owner->isActiveWindow();
}

bool QtSkinHost::PointerOverImage() const {
  const QWidget* owner = owner_;
  const QWidget* image = image_;
  if (owner == nullptr || image == nullptr || !owner->isVisible()) return false;
  const QPoint cursor = current_ ? current_->globalPosition : QCursor::pos();
  const QWidget* under = QApplication::widgetAt(cursor);
  return under != nullptr && under == image && under->window() == owner;
}

void QtSkinHost::MoveOwner(int dx, int dy) {
  if (owner_ != nullptr) owner_->move(owner_->pos() + QPoint(dx, dy));
}

void QtSkinHost::PlaceImage(int left, int top) {
  if (image_ != nullptr) image_->move(left, top);
}

double QtSkinHost::DevicePixelRatio() const {
  return owner_ != nullptr ? owner_->devicePixelRatioF() : qApp->devicePixelRatio();
}

void QtSkinHost::ShowPicture(const Bitmap& picture, int scale) {
  if (image_ != nullptr) image_->ShowPicture(picture, scale);
  if (memory_ != nullptr) memory_->Painted();
}

void QtSkinHost::BringImageToFront() {
  if (image_ != nullptr) image_->raise();
}

void QtSkinHost::SetWindowShape(const std::optional<std::vector<Rect>>& rectangles, int scale) {
  if (owner_ == nullptr) return;
  shapeSet_ = true;
  shape_.reset();
  if (rectangles && !rectangles->empty()) shape_ = Shape{*rectangles, scale};
  ApplyShape();
}

void QtSkinHost::ApplyShape() {
  // On X11 the native window is shaped at device pixels, once it exists (the shape is set again
  // when Qt makes it anew, and when it moves to a screen of another ratio). Elsewhere, and on an
  // X server without the shape extension, Qt's mask shapes it in whole logical pixels.
  shapeRatio_ = owner_->devicePixelRatioF();
  if (X11WindowShapeAvailable()) {
    owner_->clearMask();
    const std::vector<Rect> device =
        shape_ ? DeviceShape(shape_->rectangles, shape_->scale, shapeRatio_) : std::vector<Rect>();
    SetX11WindowShape(*owner_, device);
    return;
  }
  if (!shape_) {
    owner_->clearMask();
    return;
  }
  owner_->setMask(LogicalRegion(shape_->rectangles, shape_->scale));
}

bool QtSkinHost::eventFilter(QObject* watched, QEvent* event) {
  if (watched != owner_) return QObject::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::WinIdChange:
      if (shapeSet_) ApplyShape();
      break;
    case QEvent::ScreenChangeInternal:
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
    case QEvent::DevicePixelRatioChange:
#endif
    case QEvent::Show:
      RatioMayHaveChanged();
      break;
    default:
      break;
  }
  return QObject::eventFilter(watched, event);
}

void QtSkinHost::RatioMayHaveChanged() {
  // The picture set was chosen for the ratio the window had when the skin was built. A hidden
  // window keeps what it holds (its pictures may be given back meanwhile) until it is shown.
  // Asked once per scale: a skin without that set keeps the one it shows.
  if (skin_ != nullptr && owner_->isVisible() && PictureScale() != askedScale_) {
    askedScale_ = PictureScale();
    skin_->ChangePictureScale(askedScale_);
  }
  // The same mask falls on other device pixels.
  if (shapeSet_ && owner_->devicePixelRatioF() != shapeRatio_) ApplyShape();
}

void QtSkinHost::StartTimer(int id, int intervalMs) {
  timers_[id].start(intervalMs, this);
}

void QtSkinHost::StopTimer(int id) {
  const auto it = timers_.find(id);
  if (it != timers_.end()) it->second.stop();
}

void QtSkinHost::timerEvent(QTimerEvent* event) {
  for (auto& [id, timer] : timers_) {
    if (timer.timerId() != event->timerId()) continue;
    if (skin_ != nullptr) skin_->TimerTick(id);
    return;
  }
}

}  // namespace korvane
