#include "platform/qt/QtDesktopProgram.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QWindow>

namespace {

// Every size built into the program; each file's own size is read from it.
QIcon ProgramIcon() {
  QIcon icon;
  for (const QFileInfo& file : QDir(QStringLiteral(":/kordiva")).entryInfoList(QDir::Files)) {
    icon.addFile(file.filePath());
  }
  return icon;
}

// Docks and task bars match a window to its menu entry by the class (WM_CLASS) the entry names,
// plain ASCII "kordiva". Qt's X11 code takes the class from the application name when it makes
// its first window and keeps it for every later one, so a first, never shown window is made under
// that name.
void SetX11WindowClass() {
  if (QGuiApplication::platformName() != QStringLiteral("xcb")) return;
  QApplication::setApplicationName(QStringLiteral("kordiva"));
  QWindow first;
  first.create();
}

}  // namespace

QtDesktopProgram::QtDesktopProgram() {
  SetX11WindowClass();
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
