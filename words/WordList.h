#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "words/ZeroedBlock.h"

// The distinct words of one length, in the order first met. Every word costs its own bytes: they
// lie one after another in blocks that are never moved or copied, the first ones small, then
// doubling up to about 2 MiB each.
class WordList {
 public:
  // A list of words of `length` bytes.
  explicit WordList(std::size_t length = 0);

  // The words and, before them, an empty placeholder: 1 for a list without words.
  std::size_t size() const { return count_ + 1; }
  // Element 0 is the empty placeholder; elements 1.. are the words in the order added.
  std::string_view operator[](std::size_t index) const;

  // Room for one more word at the end of the list, for the caller to write its bytes into.
  char* Append();

 private:
  // The words that the block of an index holds; blocks 0..kept_-1 double, the others are equal.
  std::size_t BlockWords(std::size_t block) const;

  std::size_t length_;
  std::size_t count_ = 0;
  std::size_t firstBlockWords_;     // a power of two
  std::size_t fullBlockWords_;      // the most words a block holds
  std::size_t doublingBlocks_ = 0;  // how many blocks double before they are full size
  std::vector<ZeroedBlock> blocks_;
  char* next_ = nullptr;  // where the next word goes in the last block
  char* end_ = nullptr;   // the last block's end
};
