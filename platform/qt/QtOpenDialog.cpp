#include "platform/qt/QtOpenDialog.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>

#include "platform/qt/QtOpenDialogKind.h"
#include "platform/qt/QtOpenDialogMemory.h"
#include "platform/qt/QtOwnOpenDialog.h"

std::string ChooseExistingFile(const QString& title) {
  QtOpenDialogMemory memory;
  QFileDialog dialog(nullptr, title);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
  // Without a folder to return to, the dialog starts in the current one.
  const QByteArray startFolder = memory.StartFolder();
  dialog.setDirectory(startFolder.isEmpty() ? QDir::currentPath() : QFile::decodeName(startFolder));
  if (SessionOpenDialogKind() == OpenDialogKind::Own) {
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    FitOwnOpenDialog(dialog);
  }
  if (dialog.exec() != QDialog::Accepted) return {};
  const QStringList chosen = dialog.selectedFiles();
  if (chosen.isEmpty()) return {};
  const QByteArray path = QFile::encodeName(chosen.constFirst());
  memory.RememberFolderOf(path);
  return path.toStdString();
}
