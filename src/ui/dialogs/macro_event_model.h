#pragma once

#include <QAbstractListModel>
#include <QColor>
#include <QIcon>
#include <array>

#include "button_dialog/macro_event_rows.h"

namespace korvane {

constexpr int kEventPictureWidth = 22;
constexpr int kEventPictureHeight = 16;

// The state pictures of the event list, drawn in the skin's colours: a key going down or up, a
// mouse button going down or up.
class EventStatePictures {
 public:
  // Draws the pictures in these colours: the accent for presses, the muted one for releases.
  void Draw(QColor accent, QColor muted);
  const QIcon& Picture(EventStatePicture picture) const;

 private:
  std::array<QIcon, 5> pictures_;
};

// The event list as a Qt model over the rows, each with its name and state picture.
class MacroEventModel final : public QAbstractListModel, private MacroEventRowsObserver {
 public:
  MacroEventModel(MacroEventRows& rows, const EventStatePictures& pictures);
  ~MacroEventModel() override;

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;

 private:
  void RowsAboutToBeReset() override { beginResetModel(); }
  void RowsReset() override { endResetModel(); }
  void RowAboutToBeInserted(std::size_t row) override;
  void RowInserted(std::size_t) override { endInsertRows(); }
  void RowAboutToBeRemoved(std::size_t row) override;
  void RowRemoved(std::size_t) override { endRemoveRows(); }

  MacroEventRows& rows_;
  const EventStatePictures& pictures_;
};

}  // namespace korvane
