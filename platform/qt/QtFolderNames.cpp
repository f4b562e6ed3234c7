/*
 * Counts the folder entries whose names are not UTF-8, and builds the Russian note that tells of
 * them under the dialog's list.
 */
#include "platform/qt/QtFolderNames.h"

#include <filesystem>
#include <system_error>

#include "words/Utf8.h"

int CountNamesNotUtf8(const QByteArray& folder) {
  std::error_code error;
  std::filesystem::directory_iterator entry(folder.toStdString(), error);
  int count = 0;
  // A failure to open the folder or to advance ends the loop, and the count so far is returned.
  for (; !error && entry != std::filesystem::directory_iterator(); entry.increment(error)) {
    const std::string name = entry->path().filename().native();
    if (!IsUtf8(name)) ++count;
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
