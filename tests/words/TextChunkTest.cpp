#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "words/CharClass.h"
#include "words/LetterCase.h"
#include "words/LineRule.h"
#include "words/TextChunk.h"

namespace {

// What the plain tables say of bytes[0..size), where the chunk's masks or letters differ.
std::string Disagreement(const TextChunk& chunk, const unsigned char* bytes, std::size_t size) {
  const auto bit = [](std::uint64_t mask, std::size_t at) { return ((mask >> at) & 1) != 0; };
  const bool dos = chunk.kind == TextKind::kDos;
  for (std::size_t at = 0; at < TextChunk::kSize; ++at) {
    const bool inside = at < size;
    const unsigned char byte = inside ? bytes[at] : 0;
    const unsigned char code = dos ? RecodeChar(byte) : byte;
    const bool letter = inside && (dos ? IsWordChar(code) : IsCp1251Letter(code));
    if (bit(chunk.letters, at) != letter || bit(chunk.hyphens, at) != (inside && byte == kHyphen) ||
        bit(chunk.carriageReturns, at) != (inside && byte == kCarriageReturn) ||
        bit(chunk.lineFeeds, at) != (inside && byte == kLineFeed) ||
        (letter && static_cast<unsigned char>(chunk.lower[at]) != kToLower[code])) {
      return "byte " + std::to_string(byte) + " at " + std::to_string(at);
    }
  }
  return {};
}

std::vector<std::pair<ChunkKernel, TextKind>> KernelsAndKinds() {
  std::vector<std::pair<ChunkKernel, TextKind>> pairs;
  for (const ChunkKernel kernel : RunnableKernels()) {
    for (const TextKind kind : {TextKind::kDos, TextKind::kWindows1251}) {
      pairs.emplace_back(kernel, kind);
    }
  }
  return pairs;
}

// Every byte value at every position of a full chunk, through every kernel this processor can
// run, and of a shorter one, read byte by byte through the tables; the other bytes are checked
// each time too. DOS text and the Windows-1251 bytes of every other encoding alike.
TEST(TextChunk, KernelsAgreeWithThePlainTablesForEveryByteAtEveryPosition) {
  for (const auto& [kernel, kind] : KernelsAndKinds()) {
    SCOPED_TRACE("kernel " + std::to_string(static_cast<int>(kernel)) +
                 (kind == TextKind::kDos ? ", DOS" : ", Windows-1251"));
    for (const std::size_t size : {TextChunk::kSize, std::size_t{45}}) {
      for (std::size_t at = 0; at < size; ++at) {
        for (int value = 0; value < 256; ++value) {
          unsigned char bytes[TextChunk::kSize];
          for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<unsigned char>(i * 37 + 11);
          bytes[at] = static_cast<unsigned char>(value);
          TextChunk chunk;
          chunk.kernel = kernel;
          chunk.kind = kind;
          chunk.Classify(bytes, size);
          const std::string problem = Disagreement(chunk, bytes, size);
          if (problem.empty()) continue;
          ADD_FAILURE() << "byte " << value << " put at " << at << " of " << size << ": "
                        << problem;
          return;
        }
      }
    }
  }
}

// The fastest kernel is the one chosen, and SSE2, which every x86-64 processor has, is always
// among them, so a processor without AVX2 still classifies 16 bytes at a time.
TEST(TextChunk, TheFastestRunnableKernelIsChosen) {
  const std::vector<ChunkKernel> kernels = RunnableKernels();
  EXPECT_EQ(TextChunk().kernel, kernels.back());
  EXPECT_EQ(kernels.front(), ChunkKernel::kTables);
#ifdef __x86_64__
  EXPECT_EQ(kernels.at(1), ChunkKernel::kSse2);
  EXPECT_EQ(kernels.back() == ChunkKernel::kAvx2, __builtin_cpu_supports("avx2") != 0);
#endif
}

}  // namespace
