// kordiva-bench on POSIX: the entry point and what it asks of the system.
#include <sys/resource.h>

#include <cstdio>
#include <fstream>

#include "app/MemoryReserve.h"
#include "bench/BenchSystem.h"
#include "bench/KordivaBench.h"

long long PeakResidentKiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

bool WriteWholeFile(const std::string& path, std::string_view bytes) {
  std::ofstream file(path, std::ios::binary);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(file.flush());
}

int main(int argc, char** argv) {
  return RunWithMemoryReserve(argc > 1 ? argv[1] : nullptr, [&] {
    return RunKordivaBench({argv + 1, argv + argc});
  });
}
