// The choice between the heap and whole pages from the system; the pages come from
// PageMappingPosix.cpp or PageMappingWin32.cpp.
#include "words/ZeroedBlock.h"

#include <cstdlib>
#include <new>

#include "words/PageMapping.h"

namespace {

// Below this, the heap, which hands out again what was freed, with its pages already provided:
// on a virtual machine a fresh page costs microseconds whether it is faulted in, provided at
// mapping or given back. (The C library's own threshold for mapping an allocation.)
constexpr std::size_t kMapFrom = std::size_t{128} << 10;

constexpr std::size_t RoundUp(std::size_t bytes, std::size_t unit) {
  return (bytes + unit - 1) / unit * unit;
}

}  // namespace

ZeroedBlock::ZeroedBlock(std::size_t bytes) {
  if (bytes < kMapFrom) {
    void* const heap = std::calloc(bytes == 0 ? 1 : bytes, 1);
    if (heap == nullptr) throw std::bad_alloc();
    bytes_ = {static_cast<std::byte*>(heap), zeroed_block_detail::Release{}};
    return;
  }
  const std::size_t mapped = RoundUp(bytes, kPageBytes);
  bytes_ = {MapZeroedPages(mapped), zeroed_block_detail::Release{mapped}};
}

void zeroed_block_detail::Release::operator()(std::byte* bytes) const {
  if (mapped == 0) {
    std::free(bytes);
  } else {
    UnmapPages(bytes, mapped);
  }
}
