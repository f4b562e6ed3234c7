// Kordiva: word statistics of a DOS Cyrillic text file, on the Windows desktop.
#include <windows.h>
// After windows.h:
#include <shellapi.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/Form1.h"
#include "app/RunWithMemoryReserve.h"
#include "app/RunWithoutWindow.h"
#include "platform/files/win32/WidePath.h"
#include "platform/win32/Win32MessageBox.h"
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

// The arguments after the program's name, as UTF-8.
std::vector<std::string> Arguments() {
  int count = 0;
  LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::string> arguments;
  for (int i = 1; wide != nullptr && i < count; ++i) arguments.push_back(Utf8FromWide(wide[i]));
  LocalFree(wide);
  return arguments;
}

std::string WithCrLf(const std::string& text) {
  std::string crLf;
  for (const char c : text) {
    if (c == '\n') crLf += '\r';
    crLf += c;
  }
  return crLf;
}

bool WriteToConsole(HANDLE console, const std::string& text) {
  const std::wstring wide = WideFromUtf8(WithCrLf(text));
  DWORD written = 0;
  return WriteConsoleW(console, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr) !=
         0;
}

// Tells the answer to --help, --version or a wrong command line where the user sees it: into the
// file or pipe the output goes to, else in the console of the program that started this one
// (a program of the GUI subsystem has none of its own), else in a box. The status to end with.
int Tell(const CommandLineAnswer& answer) {
  HANDLE handle = GetStdHandle(answer.toErrorOutput ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE);
  if (handle != nullptr && handle != INVALID_HANDLE_VALUE) {
    DWORD mode = 0;
    if (GetConsoleMode(handle, &mode)) {
      if (WriteToConsole(handle, answer.text)) return answer.status;
    } else if (GetFileType(handle) != FILE_TYPE_UNKNOWN) {
      DWORD written = 0;
      const bool whole = WriteFile(handle, answer.text.data(),
                                   static_cast<DWORD>(answer.text.size()), &written, nullptr) &&
                         written == answer.text.size();
      return whole ? answer.status : kWrongUsageStatus;
    }
  }
  if (AttachConsole(ATTACH_PARENT_PROCESS)) {
    HANDLE console =
        CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    nullptr, OPEN_EXISTING, 0, nullptr);
    if (console != INVALID_HANDLE_VALUE) {
      const bool written = WriteToConsole(console, answer.text);
      CloseHandle(console);
      if (written) return answer.status;
    }
  }
  ShowTextBox(WideFromUtf8("Кордива"), WideFromUtf8(WithCrLf(answer.text)));
  return answer.status;
}

bool Redirected(DWORD which) {
  HANDLE handle = GetStdHandle(which);
  return handle != nullptr && handle != INVALID_HANDLE_VALUE &&
         GetFileType(handle) != FILE_TYPE_UNKNOWN;
}

// `kordiva.exe --no-window`: its output where it is redirected, else into the console of the
// program that started it (a program of the GUI subsystem has none of its own), as UTF-8, the
// console's code page put back at the end.
int RunInConsole(const CommandLine& commandLine) {
  const bool outRedirected = Redirected(STD_OUTPUT_HANDLE);
  const bool errorsRedirected = Redirected(STD_ERROR_HANDLE);
  UINT earlierCodePage = 0;
  if ((!outRedirected || !errorsRedirected) && AttachConsole(ATTACH_PARENT_PROCESS)) {
    if (!outRedirected) static_cast<void>(std::freopen("CONOUT$", "w", stdout));
    if (!errorsRedirected) static_cast<void>(std::freopen("CONOUT$", "w", stderr));
    earlierCodePage = GetConsoleOutputCP();
    SetConsoleOutputCP(CP_UTF8);
  }
  const int status = RunWithoutWindow(commandLine, stdout, stderr);
  if (earlierCodePage != 0) SetConsoleOutputCP(earlierCodePage);
  return status;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE /*instance*/, HINSTANCE /*previous*/, PWSTR /*commandLine*/,
                    int /*show*/) {
  const bool russian =
      RussianMessagesFromEnvironment(PRIMARYLANGID(GetUserDefaultUILanguage()) == LANG_RUSSIAN);
  const CommandLine commandLine = ParseCommandLine(Arguments(), russian);
  if (const auto answer = AnswerWithoutRun(commandLine, russian)) return Tell(*answer);
  if (commandLine.noWindow) {
    return RunWithMemoryReserve(nullptr, [&commandLine] { return RunInConsole(commandLine); });
  }
  return RunWithMemoryReserve(nullptr, [&commandLine] {
    Win32Screen screen;
    Form1 form(screen, BatchRequest(commandLine.files), commandLine.encoding);
    RunMessageLoop();
    return form.Outcome();
  });
}
