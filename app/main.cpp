// Kordiva: word statistics of a DOS Cyrillic text file, on the desktop.
#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/FaultText.h"
#include "app/Form1.h"
#include "app/MemoryReserve.h"
#include "app/RunWithMemoryReserve.h"
#include "app/RunWithoutWindow.h"
#include "platform/qt/QtDesktopProgram.h"
#include "platform/qt/QtOpenDialogKind.h"
#include "platform/qt/QtScreen.h"

namespace {

QtMessageHandler qtsOwnHandler = nullptr;

// Said after Qt's own words when it cannot start at all, most often for want of a display.
void TellNoScreen() {
  std::fputs(RussianMessagesFromEnvironment()
                 ? "kordiva: окно программы некуда показать: не удалось подключиться к "
                   "графическому экрану (DISPLAY, WAYLAND_DISPLAY).\n"
                 : "kordiva: the program's window cannot be shown: no display could be opened "
                   "(DISPLAY, WAYLAND_DISPLAY).\n",
             stderr);
}

// Qt gives up with a fatal error where it cannot load its parts for lack of memory, or cannot
// start at all: told for what it is, with the program's status for it, not as a crash.
void TellFatalEnding(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type != QtFatalMsg) {
    qtsOwnHandler(type, context, message);
    return;
  }
  if (!MemoryReserve::HasRoomFor(kRoomToStartTheScreen)) {
    WriteOutOfMemoryText(stderr, nullptr);
    std::_Exit(Form1::kOutOfMemory);
  }
  qtsOwnHandler(type, context, message);
  if (QCoreApplication::startingUp()) TellNoScreen();
  std::fflush(stderr);
  std::_Exit(Form1::kRunStopped);
}

// Prints the answer to --help, --version or a wrong command line; the status to end with.
int Tell(const CommandLineAnswer& answer) {
  std::FILE* out = answer.toErrorOutput ? stderr : stdout;
  std::fputs(answer.text.c_str(), out);
  return std::fflush(out) == 0 && std::ferror(out) == 0 ? answer.status : kWrongUsageStatus;
}

}  // namespace

int main(int argc, char** argv) {
  // The command line is answered before anything of Qt starts, so that --help and --version
  // need no display.
  const bool russian = RussianMessagesFromEnvironment();
  const CommandLine commandLine =
      ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc), russian);
  if (const auto answer = AnswerWithoutRun(commandLine, russian)) return Tell(*answer);
  if (commandLine.noWindow) {
    return RunWithMemoryReserve(nullptr,
                                [&] { return RunWithoutWindow(commandLine, stdout, stderr); });
  }

  qtsOwnHandler = qInstallMessageHandler(TellFatalEnding);
  return RunWithMemoryReserve(nullptr, [&] {
    // Qt gets the program's name only: every argument is the program's own, already read, and
    // a FILE named like one of Qt's options is still a FILE.
    int qtArgumentCount = 1;
    PreferDesktopOpenDialog();
    QApplication application(qtArgumentCount, argv);
    const QtDesktopProgram desktop;
    QtScreen screen;
    Form1 form(screen, BatchRequest(commandLine.files), commandLine.encoding);
    QApplication::exec();
    if (form.OutOfMemoryUntold()) WriteOutOfMemoryText(stderr, form.ChosenFile().c_str());
    return form.Outcome();
  });
}
