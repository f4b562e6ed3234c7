#pragma once

#include <QTranslator>

// What the desktop knows the program by, for the whole run: the name "Кордива" (also what screen
// readers call it), the desktop entry ru.kordiva.Kordiva (on Wayland the compositor finds the
// entry and its icon by it), on X11 the window class "kordiva" (the entry's StartupWMClass; it
// takes effect only when made before the program's first window), one icon for every window,
// and Qt's own texts (the open dialog's labels and buttons) in the user's language when Qt has
// them. Window titles are left as set.
// Needs a QApplication.
class QtDesktopProgram {
 public:
  QtDesktopProgram();
  QtDesktopProgram(const QtDesktopProgram&) = delete;
  QtDesktopProgram& operator=(const QtDesktopProgram&) = delete;
  ~QtDesktopProgram();

 private:
  QTranslator qtTexts_;
};
