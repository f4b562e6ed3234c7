#include "platform/files/win32/Win32ConsoleEvents.h"

#include <windows.h>

#include <mutex>

namespace {

// 128 + the number of the signal that ends a program on Linux in the same case; 0 for an event
// left to the system.
int StatusOnEvent(DWORD event) {
  switch (event) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT:
      return 128 + 2;  // SIGINT
    case CTRL_CLOSE_EVENT:
      return 128 + 1;  // SIGHUP, as when a terminal closes
    case CTRL_LOGOFF_EVENT:
    case CTRL_SHUTDOWN_EVENT:
      return 128 + 15;  // SIGTERM
    default:
      return 0;
  }
}

// Held while the results take their name. The handler, on the system's thread, can reach nothing
// but state like this, so it lives here and only ConsoleEventsHeld takes it.
std::recursive_mutex& Held() {
  static std::recursive_mutex held;
  return held;
}

BOOL WINAPI EndOnEvent(DWORD event) {
  const int status = StatusOnEvent(event);
  if (status == 0) return FALSE;
  const std::lock_guard waitForTheName(Held());
  // At once, as a signal ends a program: nothing of this process runs on.
  TerminateProcess(GetCurrentProcess(), static_cast<UINT>(status));
  return TRUE;
}

}  // namespace

void EndOnConsoleEvents() {
  SetConsoleCtrlHandler(EndOnEvent, TRUE);
}

ConsoleEventsHeld::ConsoleEventsHeld() {
  Held().lock();
}

ConsoleEventsHeld::~ConsoleEventsHeld() {
  Held().unlock();
}
