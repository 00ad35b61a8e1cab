/*
 * Supplies the event list's view with its rows and their state pictures. The pictures are drawn
 * once per Draw call and then looked up by state, while captions and data are read from the rows
 * whenever the view asks. The model observes the rows and passes each announced change on to Qt as
 * a begin and end pair. It holds rows and pictures by reference, so both must outlive it.
 */
#include "ui/dialogs/macro_event_model.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace korvane {
namespace {

// A key cap or a mouse on the left, and an arrow beside it pointing down (a press) or up (a
// release).
QPixmap DrawPixmap(bool mouse, bool press, QColor colour) {
  QPixmap pixmap(kEventPictureWidth, kEventPictureHeight);
  // A new pixmap has undefined content, so it is cleared before anything is drawn.
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(colour, 1.4));
  p.setBrush(Qt::NoBrush);
  if (mouse) {
    p.drawRoundedRect(QRectF(2.5, 1.5, 8, 13), 4, 4);
    p.drawLine(QPointF(6.5, 1.5), QPointF(6.5, 6));
  } else {
    p.drawRoundedRect(QRectF(1.5, 3.5, 10, 9), 2, 2);
  }
  QPainterPath arrow;
  // The shaft runs from 14.5 to 18.5 and the head from 12 to 21, with the tip at 16.5, which keeps
  // the arrow right of the key cap and inside the width of 22.
  const double x = 14.5;
  if (press) {
    arrow.moveTo(x, 4);
    arrow.lineTo(x + 4, 4);
    arrow.lineTo(x + 4, 8);
    arrow.lineTo(x + 6.5, 8);
    arrow.lineTo(x + 2, 13.5);
    arrow.lineTo(x - 2.5, 8);
    arrow.lineTo(x, 8);
  } else {
    // The same arrow mirrored about y = 8: the shaft's end moves from 4 to 12 and the tip from
    // 13.5 to 2.5.
    arrow.moveTo(x, 12);
    arrow.lineTo(x + 4, 12);
    arrow.lineTo(x + 4, 8);
    arrow.lineTo(x + 6.5, 8);
    arrow.lineTo(x + 2, 2.5);
    arrow.lineTo(x - 2.5, 8);
    arrow.lineTo(x, 8);
  }
  arrow.closeSubpath();
  p.setPen(Qt::NoPen);
  p.setBrush(colour);
  p.drawPath(arrow);
  // Ends the painting before the pixmap is handed out, so that no painter is still active on it.
  p.end();
  return pixmap;
}

// On a selected row, whose ground is the accent, the picture is drawn in white.
QIcon DrawPicture(bool mouse, bool press, QColor colour) {
  QIcon icon(DrawPixmap(mouse, press, colour));
  icon.addPixmap(DrawPixmap(mouse, press, Qt::white), QIcon::Selected);
  return icon;
}

}  // namespace

// The enum's value is the index into the array. Before the first call the icons are empty, and a
// state not drawn here stays so.
void EventStatePictures::Draw(QColor accent, QColor muted) {
  pictures_[static_cast<std::size_t>(EventStatePicture::KeyPress)] = DrawPicture(false, true, accent);
  pictures_[static_cast<std::size_t>(EventStatePicture::KeyRelease)] = DrawPicture(false, false, muted);
  pictures_[static_cast<std::size_t>(EventStatePicture::MouseButtonPress)] = DrawPicture(true, true, accent);
  pictures_[static_cast<std::size_t>(EventStatePicture::MouseButtonRelease)] =
      DrawPicture(true, false, muted);
}

const QIcon& EventStatePictures::Picture(EventStatePicture picture) const {
  // at() throws for a value outside the array.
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
  // A flat list: a valid parent is a row, and rows have no children.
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
  // Qt must hear of the change before the rows alter; RowInserted closes the pair. First and last
  // are the same because one row is announced at a time.
  const int r = static_cast<int>(row);
  beginInsertRows({}, r, r);
}

void MacroEventModel::RowAboutToBeRemoved(std::size_t row) {
  const int r = static_cast<int>(row);
  beginRemoveRows({}, r, r);
}

}  // namespace korvane
