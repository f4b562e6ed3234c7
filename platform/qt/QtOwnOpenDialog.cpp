#include "platform/qt/QtOwnOpenDialog.h"

#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListView>
#include <QScreen>
#include <QSplitter>
#include <QTreeView>

#include "platform/ScreenSizes.h"
#include "platform/qt/QtFolderNames.h"
#include "platform/qt/QtResultsFilter.h"

namespace {

// The list's columns: name, size, type, date modified.
constexpr int kTypeColumn = 2;
constexpr QSize kWantedSize(900, 560);
// Room beside the places' names in the side bar: their icons and the frame.
constexpr int kSideBarRoom = 24;

void FitList(QFileDialog& dialog) {
  auto* list = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
  auto* files = dialog.findChild<QFileSystemModel*>();
  if (list == nullptr || files == nullptr) return;
  list->hideColumn(kTypeColumn);
  list->header()->setStretchLastSection(false);
  QObject::connect(files, &QFileSystemModel::directoryLoaded, list,
                   [list] { list->header()->resizeSections(QHeaderView::ResizeToContents); });
}

void FitSideBar(QFileDialog& dialog) {
  auto* sideBar = dialog.findChild<QListView*>(QStringLiteral("sidebar"));
  auto* splitter = dialog.findChild<QSplitter*>(QStringLiteral("splitter"));
  if (sideBar == nullptr || splitter == nullptr) return;
  const int sideBarWidth = sideBar->sizeHintForColumn(0) + kSideBarRoom;
  splitter->setSizes({sideBarWidth, dialog.width() - sideBarWidth});
}

void AddNamesNotShownNote(QFileDialog& dialog) {
  auto* grid = qobject_cast<QGridLayout*>(dialog.layout());
  if (grid == nullptr) return;
  auto* note = new QLabel(&dialog);
  note->setObjectName(QStringLiteral("namesNotShown"));
  note->setWordWrap(true);
  note->setTextInteractionFlags(Qt::TextSelectableByMouse);
  grid->addWidget(note, grid->rowCount(), 0, 1, grid->columnCount());
  const auto tell = [note](const QString& folder) {
    const QString text = NamesNotShownNote(CountNamesNotUtf8(QFile::encodeName(folder)));
    note->setText(text);
    note->setVisible(!text.isEmpty());
  };
  QObject::connect(&dialog, &QFileDialog::directoryEntered, note, tell);
  tell(dialog.directory().absolutePath());
}

}  // namespace

void FitOwnOpenDialog(QFileDialog& dialog) {
  dialog.setProxyModel(new QtResultsFilter(&dialog));
  const QScreen* screen = dialog.screen();
  const QSize area = screen != nullptr ? screen->availableGeometry().size() : kWantedSize;
  dialog.resize(kWantedSize.boundedTo(area * kLargestScreenShare));
  FitList(dialog);
  FitSideBar(dialog);
  AddNamesNotShownNote(dialog);
}
