#include "platform/qt/QtFolderNames.h"

#include <QByteArrayView>
#include <filesystem>
#include <system_error>

int CountNamesNotUtf8(const QByteArray& folder) {
  std::error_code error;
  std::filesystem::directory_iterator entry(folder.toStdString(), error);
  int count = 0;
  for (; !error && entry != std::filesystem::directory_iterator(); entry.increment(error)) {
    const std::string name = entry->path().filename().native();
    if (!QByteArrayView(name.data(), static_cast<qsizetype>(name.size())).isValidUtf8()) ++count;
  }
  return count;
}

QString NamesNotShownNote(int count) {
  if (count == 0) return {};
  return QStringLiteral(
             "Файлов с именами не в UTF-8 (например, в кодировке DOS) здесь не видно: %1. "
             "Чтобы их выбрать, переименуйте их: convmv -f cp866 -t utf8 --notest ИМЯ")
      .arg(count);
}
