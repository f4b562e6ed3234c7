#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QIcon>
#include <QLocale>
#include <QProcess>
#include <QWidget>
#include <QWindow>

#include "platform/qt/QtDesktopProgram.h"

namespace {

TEST(QtDesktopProgram, NamesTheProgramForTheDesktopAndScreenReaders) {
  const QtDesktopProgram desktop;
  EXPECT_EQ(QApplication::applicationName(), QStringLiteral("Кордива"));
  EXPECT_EQ(QGuiApplication::desktopFileName(), QStringLiteral("ru.kordiva.Kordiva"));
  QAccessibleInterface* program = QAccessible::queryAccessibleInterface(qApp);
  ASSERT_NE(program, nullptr);
  EXPECT_EQ(program->text(QAccessible::Name), QStringLiteral("Кордива"));

  // A window title gets no program name appended.
  QWidget window;
  window.setWindowTitle(QStringLiteral("Работает кордива : "));
  window.winId();
  EXPECT_EQ(window.windowHandle()->title(), QStringLiteral("Работает кордива : "));
}

TEST(QtDesktopProgram, EveryWindowHasTheIconInTheSizesOfTheIconTheme) {
  const QtDesktopProgram desktop;
  const QWidget window;
  const QIcon icon = window.windowIcon();
  const QList<QSize> sizes = icon.availableSizes();
  for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
    EXPECT_TRUE(sizes.contains(QSize(size, size))) << size;
    EXPECT_EQ(icon.pixmap(size).size(), QSize(size, size)) << size;
  }
}

// Docks match the window to the menu entry (StartupWMClass=kordiva) by its class, which must be
// plain ASCII; the title and the name screen readers hear stay Russian. Only on X11, and only
// where this is the process's first window: Qt fixes the class with the first one.
TEST(QtDesktopProgram, X11WindowClassIsKordiva) {
  if (QGuiApplication::platformName() != QStringLiteral("xcb")) GTEST_SKIP() << "not on X11";
  const QtDesktopProgram desktop;
  QWidget window;
  window.setWindowTitle(QStringLiteral("Кордива"));
  window.show();
  QApplication::processEvents();

  QProcess xprop;
  xprop.start(QStringLiteral("xprop"),
              {QStringLiteral("-id"), QString::number(window.winId()), QStringLiteral("WM_CLASS"),
               QStringLiteral("_NET_WM_NAME")});
  ASSERT_TRUE(xprop.waitForFinished(10000));
  const QString seen = QString::fromUtf8(xprop.readAllStandardOutput());
  EXPECT_TRUE(
      seen.contains(QStringLiteral("WM_CLASS(STRING) = \"kordiva_qt_tests\", \"kordiva\"\n")))
      << seen.toStdString();
  EXPECT_TRUE(seen.contains(QStringLiteral("_NET_WM_NAME(UTF8_STRING) = \"Кордива\"\n")))
      << seen.toStdString();
  EXPECT_EQ(QApplication::applicationName(), QStringLiteral("Кордива"));
}

// Qt's own texts follow the user's language where Qt has a translation, and stay English where
// it needs none.
TEST(QtDesktopProgram, QtTextsInTheUsersLanguage) {
  const QLocale before;
  const auto fileName = [] { return QCoreApplication::translate("QFileDialog", "File &name:"); };
  {
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    const QtDesktopProgram desktop;
    EXPECT_EQ(fileName(), QStringLiteral("&Имя файла:"));
  }
  {
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    const QtDesktopProgram desktop;
    EXPECT_EQ(fileName(), QStringLiteral("File &name:"));
  }
  QLocale::setDefault(before);
}

}  // namespace
