// Kordiva: word statistics of a DOS Cyrillic text file, on the Windows desktop.
#include <windows.h>

#include "app/Form1.h"
#include "app/MemoryReserve.h"
#include "platform/win32/Win32Screen.h"

namespace {

// The thread's messages until the window is gone.
void RunMessageLoop() {
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

}  // namespace

int WINAPI wWinMain(HINSTANCE /*instance*/, HINSTANCE /*previous*/, PWSTR /*commandLine*/,
                    int /*show*/) {
  return RunWithMemoryReserve(nullptr, [] {
    Win32Screen screen;
    Form1 form(screen);
    RunMessageLoop();
    return form.Outcome();
  });
}
