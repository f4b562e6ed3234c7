#include <windows.h>

#include <cstdint>
#include <new>

#include "words/PageMapping.h"

namespace {

constexpr std::size_t kHugePage = std::size_t{2} << 20;

}  // namespace

std::byte* MapZeroedPages(std::size_t bytes) {
  // From 2 MiB on, the block starts on a huge-page boundary, as on Linux: the address space is
  // reserved with a huge page to spare, and only the block within it is committed. Committed
  // pages read as zeros; Windows provides each on first touch.
  const std::size_t spare = bytes >= kHugePage ? kHugePage : 0;
  void* const reserved = VirtualAlloc(nullptr, bytes + spare, MEM_RESERVE, PAGE_NOACCESS);
  if (reserved == nullptr) throw std::bad_alloc();
  const auto address = reinterpret_cast<std::uintptr_t>(reserved);
  const std::uintptr_t aligned = spare == 0 ? address : (address + spare - 1) / spare * spare;
  void* const start =
      VirtualAlloc(reinterpret_cast<void*>(aligned), bytes, MEM_COMMIT, PAGE_READWRITE);
  if (start == nullptr) {
    VirtualFree(reserved, 0, MEM_RELEASE);
    throw std::bad_alloc();
  }
  return static_cast<std::byte*>(start);
}

void UnmapPages(std::byte* start, std::size_t /*bytes*/) {
  MEMORY_BASIC_INFORMATION region{};
  if (VirtualQuery(start, &region, sizeof region) != 0) {
    VirtualFree(region.AllocationBase, 0, MEM_RELEASE);
  }
}
