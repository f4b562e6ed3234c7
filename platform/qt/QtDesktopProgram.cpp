#include "platform/qt/QtDesktopProgram.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>

namespace {

QIcon ProgramIcon() {
  QIcon icon;
  for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
    icon.addFile(QStringLiteral(":/kordiva/%1.png").arg(size), QSize(size, size));
  }
  return icon;
}

}  // namespace

QtDesktopProgram::QtDesktopProgram() {
  // Not the display name: Qt would append that to every window title.
  QApplication::setApplicationName(QStringLiteral("Кордива"));
  QApplication::setDesktopFileName(QStringLiteral("ru.kordiva.Kordiva"));
  QApplication::setWindowIcon(ProgramIcon());
  // qt_ru.qm and the like, from Debian's qt6-translations-l10n; none for English.
  if (qtTexts_.load(QLocale(), QStringLiteral("qt"), QStringLiteral("_"),
                    QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QApplication::installTranslator(&qtTexts_);
  }
}

QtDesktopProgram::~QtDesktopProgram() {
  QApplication::removeTranslator(&qtTexts_);
}
