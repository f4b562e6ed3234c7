// The console's events while the results are written (Ctrl+C, Ctrl+Break, the console closed,
// logging off, shutting down): the program ends as on Linux on the signal each stands for, the
// temporary file goes, and earlier results stay as they were unless the new ones already had
// their name. Each case runs in a copy of the writer (ConsoleEventWriterWin32.cpp), which raises
// the event in itself as the system does.
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <set>
#include <string>

#include "platform/files/win32/WidePath.h"
#include "platform/files/win32/Win32Handle.h"
#include "tests/support/TempDir.h"

namespace {

const std::string kNewResults(1 << 20, 'x');

// Runs the writer beside this program on `target` and returns its exit status.
DWORD RunWriter(const std::string& target, DWORD event, const std::wstring& moment,
                DWORD creationFlags = 0) {
  std::wstring writer(MAX_PATH, L'\0');
  writer.resize(GetModuleFileNameW(nullptr, writer.data(), MAX_PATH));
  writer = writer.substr(0, writer.rfind(L'\\') + 1) + L"kordiva_console_event_writer_win.exe";
  std::wstring commandLine = L"\"" + writer + L"\" \"" + WideFromUtf8(target) + L"\" " +
                             std::to_wstring(event) + L" " + moment;
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION started{};
  if (!CreateProcessW(writer.c_str(), commandLine.data(), nullptr, nullptr, FALSE, creationFlags,
                      nullptr, nullptr, &startup, &started)) {
    ADD_FAILURE() << "the writer did not start: error " << GetLastError();
    return 0;
  }
  const Win32Handle process(started.hProcess);
  const Win32Handle thread(started.hThread);
  WaitForSingleObject(process.Get(), INFINITE);
  DWORD status = 0;
  GetExitCodeProcess(process.Get(), &status);
  return status;
}

struct EventCase {
  const char* name;
  DWORD event;
  // 128 + the number of the signal it stands for on Linux.
  DWORD status;
};

void PrintTo(const EventCase& c, std::ostream* out) {
  *out << c.name;
}

class ConsoleEventWhileWriting : public testing::TestWithParam<EventCase> {};

TEST_P(ConsoleEventWhileWriting, LeavesNothingButWhatWasThere) {
  TempDir dir;
  const std::string results = dir.Write("tale.txt.Кордива", "earlier results");

  EXPECT_EQ(RunWriter(results, GetParam().event, L"while-writing"), GetParam().status);

  EXPECT_EQ(ReadFileBytes(results), "earlier results");
  EXPECT_EQ(FolderNames(dir.Path()), std::set<std::string>{"tale.txt.Кордива"});
}

// One that comes while the results take their name waits until they have it: the new results
// are then in place, whole, and the program still ends as the event ends it.
TEST_P(ConsoleEventWhileWriting, WhileTheResultsTakeTheirNameComesAfter) {
  TempDir dir;
  const std::string results = dir.Write("tale.txt.Кордива", "earlier results");

  EXPECT_EQ(RunWriter(results, GetParam().event, L"while-naming"), GetParam().status);

  EXPECT_EQ(ReadFileBytes(results), kNewResults);
  EXPECT_EQ(FolderNames(dir.Path()), std::set<std::string>{"tale.txt.Кордива"});
}

INSTANTIATE_TEST_SUITE_P(Faults, ConsoleEventWhileWriting,
                         testing::Values(EventCase{"CtrlC", CTRL_C_EVENT, 130},
                                         EventCase{"CtrlBreak", CTRL_BREAK_EVENT, 130},
                                         EventCase{"ConsoleClosed", CTRL_CLOSE_EVENT, 129},
                                         EventCase{"LogOff", CTRL_LOGOFF_EVENT, 143},
                                         EventCase{"ShutDown", CTRL_SHUTDOWN_EVENT, 143}),
                         [](const testing::TestParamInfo<EventCase>& info) {
                           return std::string(info.param.name);
                         });

// A program started with Ctrl+C ignored, as in a new process group, keeps ignoring it: the
// results are written.
TEST(ConsoleEventWhileWriting, CtrlCIgnoredAtStartStaysIgnored) {
  TempDir dir;
  const std::string results = dir.Write("tale.txt.Кордива", "earlier results");

  EXPECT_EQ(RunWriter(results, CTRL_C_EVENT, L"while-writing", CREATE_NEW_PROCESS_GROUP), 0U);

  EXPECT_EQ(ReadFileBytes(results), kNewResults);
  EXPECT_EQ(FolderNames(dir.Path()), std::set<std::string>{"tale.txt.Кордива"});
}

// Ended from outside (Task Manager, TerminateProcess, a Unix signal under Wine), which nothing
// in the program sees: the system deletes the temporary file all the same.
TEST(ConsoleEventWhileWriting, EndedFromOutsideLeavesNoTemporaryFile) {
  TempDir dir;
  const std::string results = dir.Write("tale.txt.Кордива", "earlier results");

  EXPECT_EQ(RunWriter(results, 0, L"killed"), 9U);

  EXPECT_EQ(ReadFileBytes(results), "earlier results");
  EXPECT_EQ(FolderNames(dir.Path()), std::set<std::string>{"tale.txt.Кордива"});
}

}  // namespace
