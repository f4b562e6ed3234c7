// Runs out of memory on purpose, with the room of app/MemoryReserve held from the first step as
// the program holds it, and writes on stdout what came of the first allocation that failed:
// "h" when the room was held, "t" when the allocation threw, "g" when the room had been given
// back to the system by then ("-" for each that did not happen). A process of its own, since only
// at the start of one is its heap as fresh as the program's.
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <new>

#include "app/MemoryReserve.h"

namespace {

// The bytes of address space the process has mapped, read without taking memory.
long long AddressSpaceInUse() {
  const int statm = ::open("/proc/self/statm", O_RDONLY | O_CLOEXEC);
  char text[64] = {};
  const ssize_t read = ::read(statm, text, sizeof text - 1);
  ::close(statm);
  return read > 0 ? std::atoll(text) * ::sysconf(_SC_PAGESIZE) : -1;
}

}  // namespace

int main() {
  ::alarm(30);  // an allocation that never gives up ends by this signal
  const MemoryReserve reserve;
  // Room for the exception and the rest, far less than the allocation below asks for.
  const auto limit = static_cast<rlim_t>(AddressSpaceInUse() + (16 << 20));
  const rlimit value{limit, limit};
  if (::setrlimit(RLIMIT_AS, &value) != 0) return 2;
  const long long before = AddressSpaceInUse();
  bool threw = false;
  try {
    ::operator delete(::operator new (std::size_t{64} << 20));
  } catch (const std::bad_alloc&) {
    threw = true;
  }
  const long long givenBack = before - AddressSpaceInUse();
  std::printf("%c%c%c", reserve.Held() ? 'h' : '-', threw ? 't' : '-',
              givenBack >= (64 << 10) ? 'g' : '-');
  return 0;
}
