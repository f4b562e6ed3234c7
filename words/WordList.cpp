/*
 * Stores fixed-length words in blocks that are never moved. The constructor sets the block sizes,
 * Append hands out each next slot and opens a block when the last one is full, and operator[] maps
 * an index back to its block and offset.
 */
#include "words/WordList.h"

#include <algorithm>
#include <bit>

namespace {

constexpr std::size_t kFirstBlockBytes = 256;
constexpr std::size_t kFullBlockBytes = std::size_t{2} << 20;

}  // namespace

// For length 5: 256 / 5 = 51, floored to 32 words in the first block; the full size is 2097152 / 5
// = 419430 words, and 14 blocks double before that, since 32 << 13 is less than 419430.
WordList::WordList(std::size_t length)
    : length_(length),
      firstBlockWords_(std::bit_floor(
          std::max<std::size_t>(1, kFirstBlockBytes / std::max<std::size_t>(length, 1)))),
      fullBlockWords_(
          std::max<std::size_t>(1, kFullBlockBytes / std::max<std::size_t>(length, 1))) {
  while ((firstBlockWords_ << doublingBlocks_) < fullBlockWords_) ++doublingBlocks_;
}

std::size_t WordList::BlockWords(std::size_t block) const {
  return block < doublingBlocks_ ? firstBlockWords_ << block : fullBlockWords_;
}

std::string_view WordList::operator[](std::size_t index) const {
  if (index == 0) return {};
  std::size_t word = index - 1;
  std::size_t block = 0;
  // The doubling blocks hold firstBlockWords_ * (2^k - 1) words before block k.
  const std::size_t doublingWords = firstBlockWords_ * ((std::size_t{1} << doublingBlocks_) - 1);
  if (word < doublingWords) {
    // With 32 words in the first block, word 100 gives 100 / 32 + 1 = 4 and a bit width of 3, so
    // block 2; less the 96 words of blocks 0 and 1, it is word 4 there.
    block = static_cast<std::size_t>(std::bit_width(word / firstBlockWords_ + 1)) - 1;
    word -= firstBlockWords_ * ((std::size_t{1} << block) - 1);
  } else {
    word -= doublingWords;
    block = doublingBlocks_ + word / fullBlockWords_;
    word %= fullBlockWords_;
  }
  return {reinterpret_cast<const char*>(blocks_[block].data()) + word * length_, length_};
}

char* WordList::Append() {
  if (next_ == end_) {
    // blocks_.size() is the index the new block will have.
    const std::size_t bytes = BlockWords(blocks_.size()) * length_;
    next_ = reinterpret_cast<char*>(blocks_.emplace_back(bytes).data());
    end_ = next_ + bytes;
  }
  char* const word = next_;
  next_ += length_;
  ++count_;
  return word;
}
