#include "platform/qt/QtOpenDialogMemory.h"

#include <QVariant>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

const QString kLastFolder = QStringLiteral("OpenDialog/lastFolder");

std::filesystem::path PathOf(const QByteArray& bytes) {
  return {bytes.toStdString()};
}

}  // namespace

QtOpenDialogMemory::QtOpenDialogMemory()
    : settings_(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("kordiva"),
                QStringLiteral("kordiva")) {}

QByteArray QtOpenDialogMemory::StartFolder() const {
  QByteArray folder = settings_.value(kLastFolder).toByteArray();
  std::error_code error;
  if (folder.isEmpty() || !std::filesystem::is_directory(PathOf(folder), error)) return {};
  return folder;
}

void QtOpenDialogMemory::RememberFolderOf(const QByteArray& chosenFile) {
  const std::string folder = PathOf(chosenFile).parent_path().native();
  if (folder.empty()) return;
  settings_.setValue(kLastFolder, QByteArray::fromStdString(folder));
  settings_.sync();
}
