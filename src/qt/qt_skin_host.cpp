#include "qt/qt_skin_host.h"

#include <QApplication>
#include <QCursor>
#include <QRegion>
#include <QTimerEvent>

#include "qt/skin_accessible.h"
#include "skin/skin.h"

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
  }
}

void QtSkinHost::Attach(TSkin* skin) {
  skin_ = skin;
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
  if (!rectangles || rectangles->empty()) {
    owner_->clearMask();
    return;
  }
  owner_->setMask(LogicalRegion(*rectangles, scale));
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
