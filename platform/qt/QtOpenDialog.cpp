#include "platform/qt/QtOpenDialog.h"

#include <QFile>
#include <QFileDialog>

std::string ChooseExistingFile(const QString& title) {
  QFileDialog dialog(nullptr, title);
  // Qt's own dialog behaves the same under every desktop, and its answers can be scripted.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
  if (dialog.exec() != QDialog::Accepted) return {};
  const QStringList chosen = dialog.selectedFiles();
  if (chosen.isEmpty()) return {};
  return QFile::encodeName(chosen.constFirst()).toStdString();
}
