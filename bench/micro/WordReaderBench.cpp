// The word reader on a block of DOS text, and the line count of the same block.
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "words/LineRule.h"
#include "words/WordReader.h"
#include "words/WordTable.h"

namespace {

// Pseudo-prose in CP866: words of 1 to 12 letters from a vocabulary of `vocabulary` words,
// spaces, some punctuation and hyphens, CR LF every 60 bytes or so.
std::string DosText(std::size_t bytes, std::size_t vocabulary) {
  std::mt19937 random(42);
  std::vector<std::string> words(vocabulary);
  for (auto& word : words) {
    word.resize(1 + random() % 12);
    for (char& letter : word)
      letter = static_cast<char>(random() % 2 ? 0xA0 + random() % 16 : 0xE0 + random() % 16);
  }
  std::string text;
  std::size_t lineLength = 0;
  while (text.size() < bytes) {
    // A skewed choice, so some words are much more frequent than others.
    const std::size_t index = (random() % vocabulary) * (random() % vocabulary) / vocabulary;
    text += words[index];
    lineLength += words[index].size() + 1;
    text += random() % 10 == 0 ? ", " : (random() % 40 == 0 ? "-" : " ");
    if (lineLength > 60) {
      text += "\r\n";
      lineLength = 0;
    }
  }
  return text;
}

void ReadBlockOfProse(benchmark::State& state) {
  const std::string text = DosText(std::size_t{1} << 20, static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores): the library's idiom
    WordTable table;
    std::int64_t lines = 0;
    WordReader reader(table, [&lines](std::int64_t started) { lines += started; });
    reader.ReadBlock(text);
    reader.EndText();
    benchmark::DoNotOptimize(lines);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(ReadBlockOfProse)->Arg(1000)->Arg(100000);

void CountLinesOfProse(benchmark::State& state) {
  const std::string text = DosText(std::size_t{1} << 20, 1000);
  for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores): the library's idiom
    LineCounter lines;
    lines.Read(text);
    benchmark::DoNotOptimize(lines.Lines());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(CountLinesOfProse);

}  // namespace
