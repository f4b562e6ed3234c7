#pragma once

#include <QSortFilterProxyModel>

// The list of Qt's own open dialog without the program's results files (named like their input
// with ".Кордива" appended): they lie beside the inputs and are never an input. Folders all stay,
// and come first, as in Qt's own order; files are ordered by the column sorted on: by name, size or
// time, not by the text shown.
class QtResultsFilter final : public QSortFilterProxyModel {
 public:
  using QSortFilterProxyModel::QSortFilterProxyModel;

 protected:
  bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
  bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;
};
