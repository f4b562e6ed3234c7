#pragma once

#include <cstddef>
#include <memory>

namespace zeroed_block_detail {

struct Release {
  std::size_t mapped = 0;  // bytes mapped from the kernel; 0 for a block from the heap
  void operator()(std::byte* bytes) const;
};

}  // namespace zeroed_block_detail

// A block of zero bytes that stays where it is until it is freed. A large block is mapped from
// the kernel with all of its pages provided at once: on a virtual machine a page faulted in on
// first touch costs microseconds, and the word table's blocks are touched through and through.
// From 2 MiB on the block starts on a huge-page boundary and is marked for huge pages, which the
// kernel then uses where it backs marked memory with them. Blocks below 128 KiB come from
// the heap, which hands out again what was freed.
class ZeroedBlock {
 public:
  ZeroedBlock() = default;
  // Throws std::bad_alloc when the memory cannot be had.
  explicit ZeroedBlock(std::size_t bytes);

  std::byte* data() const { return bytes_.get(); }

 private:
  std::unique_ptr<std::byte, zeroed_block_detail::Release> bytes_;
};
