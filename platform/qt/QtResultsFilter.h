#pragma once

#include <QCollator>
#include <QSortFilterProxyModel>

// The list of Qt's own open dialog without the program's results files (named like their input
// with ".Кордива" appended): they lie beside the inputs and are never an input. Folders all stay,
// and come first, as in Qt's own order; files are ordered by the column sorted on: by name, size or
// time, not by the text shown; names as people read them ("2" before "10", case ignored).
class QtResultsFilter final : public QSortFilterProxyModel {
 public:
  explicit QtResultsFilter(QObject* parent = nullptr);

 protected:
  bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
  bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

 private:
  QCollator names_;
};
