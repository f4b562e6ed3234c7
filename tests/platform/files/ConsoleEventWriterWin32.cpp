// A copy of the program's writing of results, for ConsoleEventsWin32Test: it writes a megabyte
// to TARGET through the results' writer and raises a console event in itself as the system does,
// at a given moment:
//
//   writer TARGET EVENT while-writing   the event comes before the results take their name
//   writer TARGET EVENT while-naming    it comes while they take it
//   writer TARGET 0 killed              the process is ended from outside instead (status 9)
//
// It ends with the status the event gives, or 0 when it lives on and the results were written.
#include <windows.h>

#include <cstdlib>
#include <string>

#include "platform/files/ReplacingFile.h"
#include "platform/files/win32/WidePath.h"
#include "platform/files/win32/Win32ConsoleEvents.h"
#include "platform/files/win32/Win32Handle.h"

namespace {

// As the console sends an event to a process: a thread of its own runs the process's handlers
// in order (kernelbase's CtrlRoutine).
Win32Handle RaiseConsoleEvent(DWORD event) {
  const auto routine = reinterpret_cast<LPTHREAD_START_ROUTINE>(
      GetProcAddress(GetModuleHandleW(L"kernelbase.dll"), "CtrlRoutine"));
  if (routine == nullptr) std::exit(90);
  HANDLE thread = CreateThread(nullptr, 0, routine,
                               reinterpret_cast<void*>(static_cast<ULONG_PTR>(event)), 0, nullptr);
  if (thread == nullptr) std::exit(91);
  return Win32Handle(thread);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 4) return 92;
  const std::wstring moment = argv[3];
  const auto event = static_cast<DWORD>(std::wcstoul(argv[2], nullptr, 10));
  EndOnConsoleEvents();
  ReplacingFile file(Utf8FromWide(argv[1]), "");
  if (!file.Open().Ok()) return 93;
  file.Write(std::string(1 << 20, 'x'));
  if (moment == L"killed") TerminateProcess(GetCurrentProcess(), 9);
  if (moment == L"while-writing") WaitForSingleObject(RaiseConsoleEvent(event).Get(), INFINITE);
  if (moment == L"while-naming") {
    Win32Handle handlers;
    bool committed = false;
    {
      // Held as the results take their name; an event that does not wait for it ends the
      // program with the earlier results still in place.
      const ConsoleEventsHeld naming;
      handlers = RaiseConsoleEvent(event);
      WaitForSingleObject(handlers.Get(), 500);
      committed = file.Commit().Ok();
    }
    // The event, let through now, ends the program on the handlers' thread: waited for, so that
    // this thread does not end the program first with status 0.
    WaitForSingleObject(handlers.Get(), INFINITE);
    return committed ? 0 : 94;
  }
  return file.Commit().Ok() ? 0 : 94;
}
