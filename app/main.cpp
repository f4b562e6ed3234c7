// Kordiva: word statistics of a DOS Cyrillic text file, on the desktop.
#include <QApplication>

#include "app/Form1.h"
#include "platform/qt/QtDesktopProgram.h"
#include "platform/qt/QtScreen.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  const QtDesktopProgram desktop;
  QtScreen screen;
  Form1 form(screen);
  QApplication::exec();
  return form.Outcome();
}
