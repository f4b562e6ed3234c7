// Kordiva: word statistics of a DOS Cyrillic text file, on the desktop.
#include <QApplication>
#include <cstdio>
#include <cstdlib>

#include "app/FaultText.h"
#include "app/Form1.h"
#include "app/MemoryReserve.h"
#include "platform/qt/QtDesktopProgram.h"
#include "platform/qt/QtScreen.h"

namespace {

// Room that any start of Qt on a display has to spare.
constexpr std::size_t kRoomToStart = std::size_t{16} << 20;

QtMessageHandler qtsOwnHandler = nullptr;

// Qt gives up with a fatal error where it cannot load its parts for lack of memory: told as the
// lack of memory it is, with the program's status for it, not as a crash.
void TellLackOfMemoryOnFatal(QtMsgType type, const QMessageLogContext& context,
                             const QString& message) {
  if (type == QtFatalMsg && !MemoryReserve::HasRoomFor(kRoomToStart)) {
    WriteOutOfMemoryText(stderr, nullptr);
    std::_Exit(Form1::kOutOfMemory);
  }
  qtsOwnHandler(type, context, message);
}

}  // namespace

int main(int argc, char** argv) {
  qtsOwnHandler = qInstallMessageHandler(TellLackOfMemoryOnFatal);
  return RunWithMemoryReserve(nullptr, [&] {
    QApplication application(argc, argv);
    const QtDesktopProgram desktop;
    QtScreen screen;
    Form1 form(screen);
    QApplication::exec();
    if (form.OutOfMemoryUntold()) WriteOutOfMemoryText(stderr, form.ChosenFile().c_str());
    return form.Outcome();
  });
}
