/*
 * Presents the macro table as a flat Qt list, fetching names on demand and turning the table's
 * notifications into the begin and end calls Qt requires around a change. The table must outlive
 * the model, whose destructor unregisters from it.
 */
#include "ui/dialogs/macro_list_model.h"

namespace korvane {

MacroListModel::MacroListModel(MacroTable& table) : table_(table) {
  table_.AddObserver(this);
}

MacroListModel::~MacroListModel() {
  table_.RemoveObserver(this);
}

int MacroListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(table_.Count());
}

QVariant MacroListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount() || role != Qt::DisplayRole) return {};
  return QString::fromStdU16String(table_.MacroName(static_cast<std::size_t>(index.row())));
}

void MacroListModel::MacroAboutToBeInserted(std::size_t index) {
  const int row = static_cast<int>(index);
  beginInsertRows({}, row, row);
}

void MacroListModel::MacroAboutToBeRemoved(std::size_t index) {
  const int row = static_cast<int>(index);
  beginRemoveRows({}, row, row);
}

// The number of rows stays the same, so only this line's text is announced as changed.
void MacroListModel::MacroChanged(std::size_t index) {
  const QModelIndex changed = createIndex(static_cast<int>(index), 0);
  emit dataChanged(changed, changed, {Qt::DisplayRole});
}

}  // namespace korvane
