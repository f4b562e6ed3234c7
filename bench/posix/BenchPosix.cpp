// kordiva-bench on POSIX: the entry point and what it asks of the system.
#include <sys/resource.h>
#include <sys/stat.h>

#include <cstdio>
#include <fstream>

#include "app/RunWithMemoryReserve.h"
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

bool IsSameFile(const std::string& first, const std::string& second) {
  struct stat one {};
  struct stat other {};
  return ::stat(first.c_str(), &one) == 0 && ::stat(second.c_str(), &other) == 0 &&
         one.st_dev == other.st_dev && one.st_ino == other.st_ino;
}

int main(int argc, char** argv) {
  return RunWithMemoryReserve(argc > 1 ? argv[1] : nullptr, [&] {
    return RunKordivaBench({argv + 1, argv + argc});
  });
}
