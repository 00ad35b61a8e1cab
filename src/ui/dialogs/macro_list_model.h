#pragma once

#include <QAbstractListModel>

#include "macro/macro_table.h"

namespace korvane {

// The macro list as a Qt model: one line per macro of the table, in table order, showing its
// name. It reads the table itself, which tells it of every change.
class MacroListModel final : public QAbstractListModel, private MacroTableObserver {
 public:
  explicit MacroListModel(MacroTable& table);
  ~MacroListModel() override;

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;

 private:
  void MacrosAboutToBeReset() override { beginResetModel(); }
  void MacrosReset() override { endResetModel(); }
  void MacroAboutToBeInserted(std::size_t index) override;
  void MacroInserted(std::size_t) override { endInsertRows(); }
  void MacroAboutToBeRemoved(std::size_t index) override;
  void MacroRemoved(std::size_t) override { endRemoveRows(); }
  void MacroChanged(std::size_t index) override;

  MacroTable& table_;
};

}  // namespace korvane
