/*
 * Runs the whole program inside a MemoryReserve. A std::bad_alloc escaping `run`, or a reserve
 * that could not be held, ends in the out-of-memory text and kOutOfMemory.
 */
#include "app/RunWithMemoryReserve.h"

#include <cstdio>
#include <new>

#include "app/ExitStatus.h"
#include "app/FaultText.h"
#include "app/MemoryReserve.h"

int RunWithMemoryReserve(const char* path, const std::function<int()>& run) {
  const MemoryReserve reserve;
  if (reserve.Held()) {
    try {
      return run();
    } catch (const std::bad_alloc&) {
    }
  }
  WriteOutOfMemoryText(stderr, path);
  return kOutOfMemory;
}
