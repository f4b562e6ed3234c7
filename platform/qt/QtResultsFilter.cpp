#include "platform/qt/QtResultsFilter.h"

#include <QFile>
#include <QFileSystemModel>

#include "results/ResultsFile.h"

namespace {

// The columns of Qt's file list: name, size, type, date modified.
constexpr int kSizeColumn = 1;
constexpr int kTimeColumn = 3;

}  // namespace

QtResultsFilter::QtResultsFilter(QObject* parent) : QSortFilterProxyModel(parent) {
  names_.setNumericMode(true);
  names_.setCaseSensitivity(Qt::CaseInsensitive);
}

bool QtResultsFilter::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const {
  const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
  if (files == nullptr) return true;
  const QModelIndex entry = files->index(sourceRow, 0, sourceParent);
  if (files->isDir(entry)) return true;
  return !IsResultsFileName(QFile::encodeName(files->fileName(entry)).toStdString());
}

bool QtResultsFilter::lessThan(const QModelIndex& left, const QModelIndex& right) const {
  const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
  if (files == nullptr) return QSortFilterProxyModel::lessThan(left, right);
  const bool leftIsFolder = files->isDir(left);
  if (leftIsFolder != files->isDir(right))
    return leftIsFolder == (sortOrder() == Qt::AscendingOrder);
  switch (left.column()) {
    case kSizeColumn:
      return files->size(left) < files->size(right);
    case kTimeColumn:
      return files->lastModified(left) < files->lastModified(right);
    default:
      return names_.compare(files->fileName(left), files->fileName(right)) < 0;
  }
}
