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
#include <tuple>

#include "app/RunWithMemoryReserve.h"
#include "bench/BenchSystem.h"
#include "bench/KordivaBench.h"
#include "platform/files/win32/WidePath.h"
#include "platform/files/win32/Win32ConsoleEvents.h"
#include "platform/files/win32/Win32Handle.h"

namespace {

// The volume and the number that tell a file apart from every other, under whatever name.
using FileIdentity = std::tuple<DWORD, DWORD, DWORD>;

std::optional<FileIdentity> IdentityOf(const std::string& path) {
  const Win32Handle file(CreateFileW(LongPath(path).c_str(), FILE_READ_ATTRIBUTES,
                                     FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                     nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  BY_HANDLE_FILE_INFORMATION information{};
  if (!file.IsOpen() || !GetFileInformationByHandle(file.Get(), &information)) return {};
  return FileIdentity{information.dwVolumeSerialNumber, information.nFileIndexHigh,
                      information.nFileIndexLow};
}

}  // namespace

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

bool IsFolder(const std::string& path) {
  const DWORD attributes = GetFileAttributesW(LongPath(path).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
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
