#include "words/ZeroedBlock.h"

#include <sys/mman.h>

#include <cstdint>
#include <cstdlib>
#include <new>

namespace {

constexpr std::size_t kPage = std::size_t{4} << 10;
constexpr std::size_t kHugePage = std::size_t{2} << 20;
// Below this, the heap, which hands out again what was freed, with its pages already provided:
// on a virtual machine a fresh page costs microseconds whether it is faulted in, provided at
// mapping or given back. (The C library's own threshold for mapping an allocation.)
constexpr std::size_t kMapFrom = std::size_t{128} << 10;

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

ZeroedBlock::ZeroedBlock(std::size_t bytes) {
  if (bytes < kMapFrom) {
    void* const heap = std::calloc(bytes == 0 ? 1 : bytes, 1);
    if (heap == nullptr) throw std::bad_alloc();
    bytes_ = {static_cast<std::byte*>(heap), zeroed_block_detail::Release{}};
    return;
  }
  const std::size_t mapped = RoundUp(bytes, kPage);
  std::byte* const start =
      mapped >= kHugePage ? MapOnHugePageBoundary(mapped) : Map(mapped, MAP_POPULATE);
  bytes_ = {start, zeroed_block_detail::Release{mapped}};
}

void zeroed_block_detail::Release::operator()(std::byte* bytes) const {
  if (mapped == 0) {
    std::free(bytes);
  } else {
    munmap(bytes, mapped);
  }
}
