// Kordiva: word statistics of a DOS Cyrillic text file, on the Windows desktop.
#include <windows.h>

#include <new>

#include "app/Form1.h"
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
  try {
    Win32Screen screen;
    Form1 form(screen);
    RunMessageLoop();
    return form.Outcome();
  } catch (const std::bad_alloc&) {
    // Before the first stage: nothing was read or written.
    return Form1::kOutOfMemory;
  }
}
