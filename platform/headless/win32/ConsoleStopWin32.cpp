#include <windows.h>

#include <atomic>

#include "platform/headless/ConsoleStop.h"

namespace {

std::atomic<bool> interrupted{false};

BOOL WINAPI MarkInterrupt(DWORD event) {
  if (event != CTRL_C_EVENT) return FALSE;
  interrupted = true;
  return TRUE;
}

}  // namespace

// Only Ctrl+C is taken; Ctrl+Break, the console closed and logging off still end the program as
// before (Win32ConsoleEvents.h).
ConsoleStop::ConsoleStop() {
  interrupted = false;
  SetConsoleCtrlHandler(MarkInterrupt, TRUE);
}

ConsoleStop::~ConsoleStop() {
  SetConsoleCtrlHandler(MarkInterrupt, FALSE);
}

bool ConsoleStop::Requested() {
  requested_ = requested_ || interrupted.load();
  return requested_;
}
