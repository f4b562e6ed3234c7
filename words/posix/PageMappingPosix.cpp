#include <sys/mman.h>

#include <cstdint>
#include <new>

#include "words/PageMapping.h"

namespace {

constexpr std::size_t kHugePage = std::size_t{2} << 20;

constexpr std::size_t RoundUp(std::size_t bytes, std::size_t unit) {
  return (bytes + unit - 1) / unit * unit;
}

std::byte* Map(std::size_t bytes, int flags) {
  void* const mapped =
      mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | flags, -1, 0);
  if (mapped == MAP_FAILED) throw std::bad_alloc();
  return static_cast<std::byte*>(mapped);
}

// `bytes` (whole pages) starting on a huge-page boundary: mapped with a huge page to spare, then
// trimmed at both ends.
std::byte* MapOnHugePageBoundary(std::size_t bytes) {
  std::byte* const reserved = Map(bytes + kHugePage, 0);
  const auto address = reinterpret_cast<std::uintptr_t>(reserved);
  std::byte* const start = reserved + (RoundUp(address, kHugePage) - address);
  if (start != reserved) munmap(reserved, static_cast<std::size_t>(start - reserved));
  munmap(start + bytes, static_cast<std::size_t>(reserved + bytes + kHugePage - (start + bytes)));
  // Neither call is needed for correct work: without them the pages come one by one on first touch.
  madvise(start, bytes, MADV_HUGEPAGE);
  madvise(start, bytes, MADV_POPULATE_WRITE);
  return start;
}

}  // namespace

std::byte* MapZeroedPages(std::size_t bytes) {
  return bytes >= kHugePage ? MapOnHugePageBoundary(bytes) : Map(bytes, MAP_POPULATE);
}

void UnmapPages(std::byte* start, std::size_t bytes) {
  munmap(start, bytes);
}
