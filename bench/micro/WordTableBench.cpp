// The word table on streams of known and of new words, as the reader hands them over.
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "words/WordTable.h"

namespace {

struct PaddedWord {
  std::string bytes;  // the word, then the padding the table's fast way in may read
  std::size_t length = 0;
};

std::vector<PaddedWord> LowerCaseWords(std::size_t count, unsigned seed) {
  std::mt19937 random(seed);
  std::vector<PaddedWord> words(count);
  for (auto& word : words) {
    word.length = 3 + random() % 10;
    word.bytes.assign(word.length + WordTable::kWordPadding, '\0');
    for (std::size_t i = 0; i < word.length; ++i)
      word.bytes[i] = static_cast<char>(0xE0 + random() % 32);
  }
  return words;
}

void AddKnownWords(benchmark::State& state) {
  const auto words = LowerCaseWords(static_cast<std::size_t>(state.range(0)), 1);
  WordTable table;
  for (const auto& word : words) table.AddLowerCaseWord(word.bytes.data(), word.length);
  std::size_t next = 0;
  for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores): the library's idiom
    table.AddLowerCaseWord(words[next].bytes.data(), words[next].length);
    next = next + 1 == words.size() ? 0 : next + 1;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(AddKnownWords)->Arg(1000)->Arg(30000)->Arg(150000);

void AddNewWords(benchmark::State& state) {
  const auto words = LowerCaseWords(150000, 2);
  for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores): the library's idiom
    WordTable table;
    for (const auto& word : words) table.AddLowerCaseWord(word.bytes.data(), word.length);
    benchmark::DoNotOptimize(table.CountDistinctWords());
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * words.size()));
}
BENCHMARK(AddNewWords);

}  // namespace
