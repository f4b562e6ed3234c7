#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "words/WordList.h"
#include "words/ZeroedBlock.h"

namespace {

// A word of `length` bytes told apart by its number, which it spells in its first bytes.
std::string Numbered(std::size_t number, std::size_t length) {
  std::string word(length, 'a');
  for (std::size_t at = 0; at < length && number != 0; ++at, number /= 26) {
    word[at] = static_cast<char>('a' + number % 26);
  }
  return word;
}

// Enough words to fill the small first blocks, the doubling ones and several full-size ones:
// every word must read back as written, in order, and stay where it was while more are added.
TEST(WordList, EveryWordReadsBackAcrossBlocksOfEverySize) {
  const std::pair<std::size_t, std::size_t> cases[] = {
      {1, 26}, {11, 600'000}, {300, 30'000}, {5000, 1200}, {3'000'000, 3}};
  for (const auto& [length, count] : cases) {
    SCOPED_TRACE(length);
    WordList words(length);
    const char* first = nullptr;
    for (std::size_t number = 0; number < count; ++number) {
      const std::string word = Numbered(number, length);
      word.copy(words.Append(), length);
      if (number == 0) first = words[1].data();
    }
    ASSERT_EQ(words.size(), count + 1);
    EXPECT_EQ(words[0], "");
    EXPECT_EQ(words[1].data(), first);
    for (std::size_t number = 0; number < count; ++number) {
      if (words[number + 1] != Numbered(number, length)) {
        ADD_FAILURE() << "word " << number + 1 << " of " << count;
        break;
      }
    }
  }
}

TEST(WordList, AListWithoutWordsHasThePlaceholderOnly) {
  const WordList words(7);
  EXPECT_EQ(words.size(), 1u);
  EXPECT_EQ(words[0], "");
}

// Blocks of every kind (from the heap, mapped, mapped for huge pages) start zero-filled, can be
// written through to their last byte, and the large ones start on a huge-page boundary.
TEST(ZeroedBlock, BlocksOfEverySizeAreZeroAndWritable) {
  for (const std::size_t size :
       {std::size_t{1}, std::size_t{200} << 10, (std::size_t{3} << 20) + 5}) {
    SCOPED_TRACE(size);
    const ZeroedBlock block(size);
    std::size_t nonZero = 0;
    for (std::size_t at = 0; at < size; ++at) nonZero += block.data()[at] != std::byte{0};
    EXPECT_EQ(nonZero, 0u);
    block.data()[size - 1] = std::byte{1};
    if (size >= (std::size_t{2} << 20)) {
      EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block.data()) % (std::size_t{2} << 20), 0u);
    }
  }
}

}  // namespace
