#include "platform/qt/QtOpenDialog.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>

#include "platform/qt/QtOpenDialogKind.h"
#include "platform/qt/QtOpenDialogMemory.h"
#include "platform/qt/QtOwnOpenDialog.h"

namespace {

std::vector<std::string> ChooseInDialog(const QString& title, QFileDialog::FileMode mode) {
  QtOpenDialogMemory memory;
  QFileDialog dialog(nullptr, title);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(mode);
  // Without a folder to return to, the dialog starts in the current one.
  const QByteArray startFolder = memory.StartFolder();
  dialog.setDirectory(startFolder.isEmpty() ? QDir::currentPath() : QFile::decodeName(startFolder));
  if (SessionOpenDialogKind() == OpenDialogKind::Own) {
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    FitOwnOpenDialog(dialog);
  }
  if (dialog.exec() != QDialog::Accepted) return {};
  std::vector<std::string> paths;
  for (const QString& chosen : dialog.selectedFiles()) {
    paths.push_back(QFile::encodeName(chosen).toStdString());
  }
  if (!paths.empty()) memory.RememberFolderOf(QByteArray::fromStdString(paths.front()));
  return paths;
}

}  // namespace

std::string ChooseExistingFile(const QString& title) {
  const std::vector<std::string> chosen = ChooseInDialog(title, QFileDialog::ExistingFile);
  return chosen.empty() ? std::string() : chosen.front();
}

std::vector<std::string> ChooseExistingFiles(const QString& title) {
  return ChooseInDialog(title, QFileDialog::ExistingFiles);
}
