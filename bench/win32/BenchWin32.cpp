// kordiva-bench on Windows: Unicode arguments, output as bytes (UTF-8, LF line ends, as on
// Linux), and what it asks of the system.
#include <fcntl.h>
#include <io.h>
#include <windows.h>
// Needs what windows.h declares.
#include <psapi.h>

#include <cstdio>
#include <memory>
#include <optional>

#include "app/RunWithMemoryReserve.h"
#include "bench/BenchSystem.h"
#include "bench/KordivaBench.h"
#include "platform/files/win32/WidePath.h"
#include "platform/files/win32/Win32ConsoleEvents.h"

long long PeakResidentKiB() {
  PROCESS_MEMORY_COUNTERS counters{};
  counters.cb = sizeof counters;
  if (!GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters)) return 0;
  return static_cast<long long>(counters.PeakWorkingSetSize / 1024);
}

bool WriteWholeFile(const std::string& path, std::string_view bytes) {
  const std::unique_ptr<FILE, int (*)(FILE*)> file(_wfopen(LongPath(path).c_str(), L"wb"),
                                                   &std::fclose);
  if (!file) return false;
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file.get()) == bytes.size();
  return written && std::fflush(file.get()) == 0;
}

bool IsSameFile(const std::string& first, const std::string& second) {
  const auto identity = IdentityOf(first);
  return identity && identity == IdentityOf(second);
}

int wmain(int argc, wchar_t** argv) {
  EndOnConsoleEvents();
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
  return RunWithMemoryReserve(nullptr, [&] {
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i) arguments.push_back(Utf8FromWide(argv[i]));
    return RunKordivaBench(arguments);
  });
}
