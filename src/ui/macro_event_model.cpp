/*
 * Presents the rows of a MacroEventRows to Qt views and draws the small pictures shown beside
 * them. The model keeps no copy: rowCount and data read rows_ on every call, and as an observer it
 * announces coming insertions and removals to the views. It holds references, so both the rows and
 * the pictures must outlive it.
 */
#include "ui/macro_event_model.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace korvane {
namespace {

constexpr int kPictureSide = 16;

// An arrow pointing down (a press) or up (a release), in a small key cap or a mouse outline.
QIcon DrawPicture(bool mouse, bool press, QColor colour) {
  QPixmap pixmap(kPictureSide, kPictureSide);
  // A new QPixmap has undefined content, so it is cleared before drawing.
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(colour, 1.2));
  p.setBrush(Qt::NoBrush);
  if (mouse) {
    p.drawRoundedRect(QRectF(1.5, 1.5, 7, 13), 3.5, 3.5);
    p.drawLine(QPointF(5, 1.5), QPointF(5, 6));
  } else {
    // The cap ends at x 9.5, and half the 1.2 pen takes it to 10.1, just clear of the arrow
    // starting at 10.5.
    p.drawRoundedRect(QRectF(1.5, 3.5, 8, 9), 2, 2);
  }
  QPainterPath arrow;
  // y grows downwards: a tip at 13 under a base at 9 points down.
  if (press) {
    arrow.moveTo(10.5, 9);
    arrow.lineTo(15.5, 9);
    arrow.lineTo(13, 13);
  } else {
    arrow.moveTo(10.5, 7);
    arrow.lineTo(15.5, 7);
    arrow.lineTo(13, 3);
  }
  arrow.closeSubpath();
  p.setPen(Qt::NoPen);
  p.setBrush(colour);
  p.drawPath(arrow);
  return QIcon(pixmap);
}

}  // namespace

void EventStatePictures::Draw(QColor accent, QColor muted) {
  pictures_[static_cast<std::size_t>(EventStatePicture::KeyPress)] = DrawPicture(false, true, accent);
  pictures_[static_cast<std::size_t>(EventStatePicture::KeyRelease)] = DrawPicture(false, false, muted);
  pictures_[static_cast<std::size_t>(EventStatePicture::MouseButtonPress)] = DrawPicture(true, true, accent);
  pictures_[static_cast<std::size_t>(EventStatePicture::MouseButtonRelease)] =
      DrawPicture(true, false, muted);
}

const QIcon& EventStatePictures::Picture(EventStatePicture picture) const {
  // at() throws std::out_of_range for a value outside the array.
  return pictures_.at(static_cast<std::size_t>(picture));
}

MacroEventModel::MacroEventModel(MacroEventRows& rows, const EventStatePictures& pictures)
    : rows_(rows), pictures_(pictures) {
  rows_.AddObserver(this);
}

MacroEventModel::~MacroEventModel() {
  rows_.RemoveObserver(this);
}

int MacroEventModel::rowCount(const QModelIndex& parent) const {
  // A flat list: rows have no children, so a valid parent must report 0.
  return parent.isValid() ? 0 : static_cast<int>(rows_.Count());
}

QVariant MacroEventModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  const MacroEventRow& row = rows_.Row(static_cast<std::size_t>(index.row()));
  switch (role) {
    case Qt::DisplayRole:
      return QString::fromStdString(row.caption);
    case Qt::DecorationRole:
      return pictures_.Picture(row.picture);
    case Qt::UserRole:
      return row.data;
    default:
      return {};
  }
}

void MacroEventModel::RowAboutToBeInserted(std::size_t row) {
  const int r = static_cast<int>(row);
  // Qt requires this call before the data changes and endInsertRows after it. First and last are
  // equal because one row comes at a time.
  beginInsertRows({}, r, r);
}

void MacroEventModel::RowAboutToBeRemoved(std::size_t row) {
  const int r = static_cast<int>(row);
  beginRemoveRows({}, r, r);
}

}  // namespace korvane
